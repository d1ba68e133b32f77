// SPDX-License-Identifier: MIT
// The main window on the Win32 API: the Windows side of kuvela::Window,
// holding the one Form. Window messages become calls of the Form's handlers;
// window operations become calls on child windows. No toolkit lies between:
// the labels are STATIC controls, the buttons BUTTON controls, the list a
// LISTBOX, the menu a Win32 menu, the timer SetTimer's.
//
// The pictures are no windows of their own: like the toolkit's picture
// controls they are painted by the window over its surface, so a mouse press
// on one reaches the window's own press handler.
#ifndef KUVELA_WIN32_TFORM1_HPP
#define KUVELA_WIN32_TFORM1_HPP

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "play/form.hpp"
#include "win32/gdi_canvas.hpp"
#include "win32/win_api.hpp"

namespace kuvela {

inline constexpr const wchar_t* kWindowClass = L"TForm1";
inline constexpr const char* kAppTitle = "KuvelaVer3.1";
inline constexpr const wchar_t* kHelpFileName = L"Kuvela31.html";
inline constexpr int kInitialClientWidth = 553;
inline constexpr int kInitialClientHeight = 333;
inline constexpr int kInitialLeft = 102;
inline constexpr int kInitialTop = 76;

// Menu command identifiers (WM_COMMAND).
enum MenuId : UINT {
  kIdSentaku = 101,
  kIdSon = 102,
  kIdSoff = 103,
  kIdR1 = 104,
  kIdOwari = 105,
  kIdHerupu = 106,
};

// The folder the program was started from, with a trailing backslash.
std::wstring ProgramFolder();

// A font of the window's Japanese Gothic face, `pixels` high.
HFONT CreateGothicFont(int pixels);

// MessageBoxW with its buttons labelled in Japanese and its text and buttons
// in `font` (when not null); returns the button pressed.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                   unsigned flags, HFONT font);

class TForm1 : public Window {
 public:
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Registers the window class and creates the window and its controls
  // hidden; false when Windows refuses.
  bool Create(HINSTANCE instance);
  HWND hwnd() const { return hwnd_; }
  Form& form() { return *form_; }

  // Tab and Enter among the buttons and the list; true when the message
  // was taken. Called by the message loop before TranslateMessage.
  bool PreTranslate(MSG& msg);

  // Runs a handler of the Form. A std::exception escaping it is shown in the
  // standard error box and the program goes on. Visibility and bounds set by
  // the handler reach the child windows as their net effect when it returns.
  void Run(const std::function<void(Form&)>& handler);

  // --- kuvela::Window
  void SetCaption(Control label, const std::string& text) override;
  void SetVisible(Control control, bool visible) override;
  bool IsVisible(Control control) const override;
  void SetBounds(Control control, int left, int top, int width, int height) override;
  void SetTimerEnabled(bool enabled) override;
  bool TimerEnabled() const override { return timerOn_; }
  bool IsChecked(MenuItem item) const override;
  void SetChecked(MenuItem item, bool checked) override;
  void ListClear() override;
  void ListAppend(const std::string& entry) override;
  void ListSetSelected(int index) override;
  int ListSelected() const override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  Canvas& canvas() override { return canvas_; }
  void PlayWave(const std::string& file) override;
  void ShowHelp() override;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  [[noreturn]] void EndProcess() override;

 private:
  using Bounds = ControlBounds;
  static constexpr int kControls = kControlCount;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleChild(int index, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  void BuildControls();
  void BuildMenu();
  void FixClientSize();
  void OnPaint();
  void OnSize();
  // Brings the child windows in line with the logical visibility and
  // bounds; a child already in line is not touched, so an unchanged layout
  // causes no further paint.
  void Sync();
  int MeasureLabel(int index) const;
  RECT TargetRect(int index) const;
  // The surface and the visible picture on screen now.
  void ShowNow();
  void ShowOn(HDC dc);
  HWND Child(Control c) const { return children_[static_cast<int>(c)]; }

  std::unique_ptr<Form> form_;
  HINSTANCE instance_ = nullptr;
  HWND hwnd_ = nullptr;
  HMENU menuBar_ = nullptr, gameMenu_ = nullptr, soundMenu_ = nullptr;
  HFONT windowFont_ = nullptr, labelFont_ = nullptr;
  HBRUSH white_ = nullptr;
  GdiCanvas canvas_;
  std::array<HWND, kControls> children_{};
  std::array<WNDPROC, kControls> childProcs_{};
  std::array<bool, kControls> visible_{};
  std::array<Bounds, kControls> bounds_{};
  std::array<HBITMAP, kControls> pictures_{};
  std::array<int, 3> labelWidth_{};
  std::array<bool, 2> checked_{};
  HWND lastFocus_ = nullptr;
  bool timerOn_ = false;
  bool listKeyPick_ = false;
  int batch_ = 0;
  bool inFormPaint_ = false;
};

}  // namespace kuvela

#endif  // KUVELA_WIN32_TFORM1_HPP
