// SPDX-License-Identifier: MIT
// What the Windows tests need to use the real program as a person would:
// a fresh folder with real files, the program started there as its own
// process, its window and message boxes found and read, the screen read
// back, and real mouse input (SendInput, through the same hardware input
// queue a mouse uses).
#ifndef KUVELA_WIN32_TESTS_WINE_SESSION_HPP
#define KUVELA_WIN32_TESTS_WINE_SESSION_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "support/play_collection.hpp"
#include "win32/win_api.hpp"

namespace kuvela::wintest {

// The folder of the running test program, with a trailing backslash; the
// programs under test are built beside it.
std::wstring HereFolder();

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::wstring& path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

bool WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
bool Exists(const std::wstring& path);
void RemoveTree(const std::wstring& path);

// The Linux window tests' collection: `count` problems "No.k[A]" with
// White at (7, 8) and Black at (8, 8), (9, 8) and (8, 9).
using kuvela::testing::SmallCollection;

// A window's text (a caption, a label's text), through WM_GETTEXT.
std::wstring TextOf(HWND hwnd);
// Client-area rectangle of `child` in its parent's client pixels.
RECT ChildRect(HWND child);

// A bitmap of 32-bit pixels, 0x00RRGGBB, top row first, for `dc` to draw
// into and the caller to read at `bits`.
HBITMAP PixelBitmap(HDC dc, int width, int height, void** bits);

// The pixels of a screen rectangle, read back from the display.
class Shot {
 public:
  Shot() = default;
  Shot(int left, int top, int width, int height);
  // 0xRRGGBB at (x, y) relative to the rectangle's top left corner.
  std::uint32_t at(int x, int y) const;
  int width() const { return w_; }
  int height() const { return h_; }
  bool SaveBmp(const std::wstring& path) const;
  // Every `step`th pixel across and down from the top left corner: a
  // screenshot of a window at `step` device pixels per layout pixel, read
  // at the top left device pixel of every layout pixel.
  Shot Sampled(int step) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<std::uint32_t> px_;
};

// The screen's dots per inch for the programs started while it lives, as
// Wine reads them from the user's desktop settings when a process starts;
// the value before is put back.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi);
  ~ScreenDpi();
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

 private:
  DWORD old_ = 0;
  bool had_ = false;
};

// The text's ink in a screenshot: the box of its dark pixels (blue below
// 100) inside `inside`; empty (right < left) when there is none.
RECT InkBox(const Shot& shot, const RECT& inside);

enum class Button { left, right, middle };
// A press and release at a screen position.
void ClickAt(int x, int y, Button b = Button::left);

// A key pressed and released (a virtual-key code), through the keyboard's
// input queue: it reaches the control that has the focus.
void PressKey(WORD vk);
// The window of `window`'s thread that has the keyboard focus.
HWND FocusOf(HWND window);

// Waits up to `ms` milliseconds for `ready`, polling; true when it came.
template <class F>
bool WaitFor(F ready, int ms = 10000) {
  for (int waited = 0; waited <= ms; waited += 20) {
    if (ready()) return true;
    Sleep(20);
  }
  return false;
}

// The program, started in `folder` as a user starts it there.
class Game {
 public:
  explicit Game(const std::wstring& folder, const std::wstring& exe = HereFolder() + L"kuvela.exe");
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool started() const { return process_ != nullptr; }
  // The main window once it is on screen; nullptr after the timeout.
  HWND Window(int ms = 20000);
  // The main window once the first paint has set up the first problem (the
  // title line no longer shows its design caption "Label1").
  HWND WindowWithProblem(int ms = 20000);
  // A message box of this process, once one is open.
  HWND Box(int ms = 20000);
  // The client area's top left corner on the screen.
  POINT ClientOrigin();
  Shot ShotOfClient();
  // A control of the main window by its Control index.
  HWND ControlWindow(int index);
  std::wstring LabelText(int index) { return TextOf(ControlWindow(index)); }
  // Whether the process is still running.
  bool Running();
  // The exit status, or -1 when the process is still running after `ms`.
  int Wait(int ms = 20000);
  // The main window closed as by its close box, then Wait.
  int Close(int ms = 20000);

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  HWND window_ = nullptr;
};

// The text of a message box (its static text control) and its caption.
std::wstring BoxText(HWND box);
// A real click in the middle of the box's button `id` (IDOK, IDYES, ...).
bool ClickBoxButton(HWND box, int id);

}  // namespace kuvela::wintest

#endif  // KUVELA_WIN32_TESTS_WINE_SESSION_HPP
