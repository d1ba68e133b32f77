// SPDX-License-Identifier: MIT
// The main window on the Win32 API: window messages become the Form's
// events, and what the Form tells changed becomes calls on child windows.
// No toolkit lies between: the labels are STATIC controls, the buttons
// BUTTON controls, the list a LISTBOX, the menu a Win32 menu, the timer
// SetTimer's.
//
// The pictures are no windows of their own: like the toolkit's picture
// controls they are painted by the window over its surface, so a mouse press
// on one reaches the window's own press handler.
//
// The window is drawn at its monitor's scale (the manifest declares it
// aware of each monitor's dots per inch): the play logic works in layout
// pixels, the 96-dpi pixels of the window as it has always been, and the
// window shows them at dpi / 96 device pixels each. The board image is
// drawn at that scale, the controls stand at their layout places times it,
// the fonts are made at their sizes times it, and a press is taken back to
// layout pixels; a move to a monitor of another scale makes it all again.
#ifndef KUVELA_WIN32_TFORM1_HPP
#define KUVELA_WIN32_TFORM1_HPP

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "play/desktop_front_end.hpp"
#include "play/form.hpp"
#include "play/raster.hpp"
#include "win32/win_api.hpp"

namespace kuvela {

inline constexpr const wchar_t* kWindowClass = L"TForm1";
// Runs what FrontEnd::Later was given.
inline constexpr UINT kLaterMessage = WM_APP + 1;

// Menu command identifiers (WM_COMMAND), in the order of MenuCommand.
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

// The dots per inch a window is shown at (96 is 100 %): the window's own
// where Windows tells it (Windows 10 1607 and later), else the screen's.
int DpiOf(HWND hwnd);

// Device pixels per pixel of the layout at `dpi`: 1 at 96, 1.5 at 144, 2
// at 192. The board image is drawn at it, and the controls' edges fall
// where the board's would (play/layout.hpp's ScaledBounds).
double DeviceScale(int dpi);
// The layout pixel a device pixel lies in.
int ToLayout(int devicePixels, double scale);

// MessageBoxW with its buttons labelled in Japanese and its text and buttons
// in `font` (when not null); returns the button pressed.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                   unsigned flags, HFONT font);

class TForm1 : public DesktopFrontEnd {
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
  bool TimerEnabled() const { return timerOn_; }
  int dpi() const { return dpi_; }

  // Tab and Enter among the buttons and the list; true when the message
  // was taken. Called by the message loop before TranslateMessage.
  bool PreTranslate(MSG& msg);

  // --- kuvela::FrontEnd: each change set on its control
  void OnCaption(Control label, const std::string& text) override;
  void OnBounds(Control control, const ControlBounds& bounds) override;
  void OnVisible(Control control, bool visible) override;
  void OnTimer(bool enabled) override;
  void OnChecked(MenuItem item, bool checked) override;
  void OnListClear() override;
  void OnListAppend(const std::string& entry) override;
  void OnListSelect(int index) override;
  void OnFocus(Control control) override;
  void OnBoard(const PixelBox& dirty, bool now) override;
  Canvas& canvas() override { return raster_; }
  void Later(std::function<void()> run) override;
  void ShowHelp() override;
  std::optional<BoxAnswer> MessageBox(const std::string& text, const std::string& caption,
                                      const BoxKind& kind) override;
  void ShowError(const std::string& message) override;

 private:
  void PlayWaveToEnd(const std::string& file) override;
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleChild(int index, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // The list's frame takes in what lies below its last whole row.
  void ListRows(UINT msg, WPARAM wp, LPARAM lp);

  void BuildControls();
  void BuildMenu();
  // The menu's items are drawn by the window, in its Japanese face: the
  // menu font of a Windows in another language may have no Japanese glyph
  // and show each character as a box.
  LRESULT MeasureMenuItem(MEASUREITEMSTRUCT& item);
  LRESULT DrawMenuItem(const DRAWITEMSTRUCT& item);
  LRESULT MenuChar(wchar_t key, HMENU menu);
  // Each item measured anew, after the font changed with the scale.
  void RemeasureMenu();
  // The fonts, the pictures and the list's rows for the window at `dpi`.
  void SetDpi(int dpi);
  void LoadPictures();
  // The client area in device pixels made width x height (the window grows
  // or shrinks round it), and the whole window then moved onto its
  // monitor's work area where it stands out past an edge.
  void FixClientSize(int width, int height);
  void KeepOnWorkArea();
  // The board image and the layout for the client area's size now.
  void Relayout();
  // Pixels at 96 dpi as device pixels at the window's scale.
  int ForDpi(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  // A label's text as wide as it is in the label's font.
  int MeasureLabel(int index) const;
  // The surface and the visible picture on screen now.
  void ShowNow();
  HWND Child(Control c) const { return children_[Index(c)]; }
  // The control whose window has the focus, if one has.
  std::optional<Control> Focused() const;

  std::unique_ptr<Form> form_;
  HINSTANCE instance_ = nullptr;
  HWND hwnd_ = nullptr;
  HMENU menuBar_ = nullptr, gameMenu_ = nullptr;
  // The menu items' texts, by their place in kMenu (each item's data).
  std::vector<std::wstring> menuTexts_;
  std::vector<std::pair<HMENU, UINT>> menuItems_;  // each item's menu and place in it
  HFONT windowFont_ = nullptr, labelFont_ = nullptr;
  // The message boxes' font, at 96 dpi: a box scales it to its own.
  HFONT boxFont_ = nullptr;
  int dpi_ = 96;
  double scale_ = 1;  // device pixels per layout pixel, DeviceScale(dpi_)
  HBRUSH white_ = nullptr;
  Raster raster_{1, 1};  // the board image, the client area's size at scale_
  std::array<HWND, kControlCount> children_{};
  std::array<WNDPROC, kControlCount> childProcs_{};
  // A picture is a control the window paints itself, with no window of
  // its own: its bitmap (at the nearest size above the scale), its place in
  // device pixels and whether it shows.
  struct Picture {
    HBITMAP bitmap = nullptr;
    RECT rect{};
    bool visible = false;
  };
  std::array<Picture, kControlCount> pictures_{};
  bool labelsChanged_ = false;  // in the batch of changes under way
  std::deque<std::function<void()>> later_;
  HWND lastFocus_ = nullptr;
  bool timerOn_ = false;
  bool listKeyPick_ = false;
  int listSpare_ = 0;  // device pixels below the list's last whole row
};

}  // namespace kuvela

#endif  // KUVELA_WIN32_TFORM1_HPP
