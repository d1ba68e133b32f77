// SPDX-License-Identifier: MIT
#include "win32/tform1.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "ui/ui_texts.hpp"
#include "win32/resource.h"
#include "win32/win_text.hpp"

namespace kuvela {

namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr int kTimer1Interval = 600;
constexpr int kWindowFontPixels = 12;
constexpr int kLabelFontPixels = 13;
constexpr int kListItemHeight = 12;

constexpr int Index(Control c) { return static_cast<int>(c); }

bool IsPicture(int i) { return i >= Index(Control::Image1) && i <= Index(Control::Image5); }
bool IsLabel(int i) { return i <= Index(Control::Label3); }

// The handlers of the menu commands, by MenuId from kIdSentaku on.
constexpr void (Form::*kMenuHandlers[])() = {&Form::sentakuClick, &Form::sonClick,
                                             &Form::soffClick,    &Form::R1Click,
                                             &Form::owariClick,   &Form::herupuClick};
static_assert(std::size(kMenuHandlers) == kIdHerupu - kIdSentaku + 1);

// The focus moves among these with Tab, in the toolkit's tab order 0 to 5.
constexpr Control kTabOrder[] = {Control::Button2, Control::Button1,  Control::Button3,
                                 Control::Button4, Control::ListBox1, Control::Button5};

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool HasShiftJisFace(const wchar_t* face) {
  LOGFONTW lf{};
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

// "ＭＳ Ｐゴシック" where it exists: every Japanese Windows, every Windows
// 7 and 8.x, and Windows 10 and 11 with the Japanese supplemental fonts.
// Otherwise "Yu Gothic UI", the proportional Japanese UI face that Windows
// 10 and 11 install in every language (it is the face their own Japanese UI
// text falls back to), then "Meiryo UI" (Windows 7 and 8.x), and IPA P
// Gothic, which Wine finds on a Linux desktop as the Linux window uses it.
// The Shift-JIS character set keeps the font mapper on a Japanese face
// even when none of these is found.
std::wstring GothicFace() {
  static const std::wstring face = [] {
    const std::wstring ms = FromCp932(texts::kGothicFamily);
    const wchar_t* const fallbacks[] = {L"MS PGothic", L"Yu Gothic UI", L"Meiryo UI",
                                        L"IPAPGothic"};
    if (HasShiftJisFace(ms.c_str())) return ms;
    for (const wchar_t* f : fallbacks)
      if (HasShiftJisFace(f)) return std::wstring(f);
    return ms;
  }();
  return face;
}

}  // namespace

HFONT CreateGothicFont(int pixels) {
  LOGFONTW lf{};
  lf.lfHeight = -pixels;  // character height, without the internal leading
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  lstrcpynW(lf.lfFaceName, GothicFace().c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

namespace {

// While a message box of ours opens: its buttons in Japanese, as the Linux
// window labels them whatever the locale, and its text and buttons in the
// window's Japanese font, so the box reads right on a Windows whose
// message font has no Japanese glyphs.
HHOOK gBoxHook = nullptr;
HFONT gBoxFont = nullptr;

// The box was laid out for its own font: the text in ours gets the room it
// needs, the box grows round it, and the buttons keep their place below.
void FitBoxText(HWND box, HWND text) {
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(gBoxFont), TRUE);
  const int n = GetWindowTextLengthW(text);
  std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
  GetWindowTextW(text, s.data(), n + 1);
  HDC dc = GetDC(text);
  HGDIOBJ old = SelectObject(dc, gBoxFont);
  RECT need{0, 0, 0, 0};
  DrawTextW(dc, s.c_str(), n, &need, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(text, dc);
  RECT now;
  GetWindowRect(text, &now);
  MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&now), 2);
  const int dx = std::max(0, static_cast<int>(need.right - (now.right - now.left)) + 2);
  const int dy = std::max(0, static_cast<int>(need.bottom - (now.bottom - now.top)));
  SetWindowPos(text, nullptr, 0, 0, now.right - now.left + dx, now.bottom - now.top + dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (dx == 0 && dy == 0) return;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (lstrcmpiW(cls, L"Button") != 0) continue;
    RECT b;
    GetWindowRect(child, &b);
    MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&b), 2);
    SetWindowPos(child, nullptr, b.left + dx / 2, b.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT r;
  GetWindowRect(box, &r);
  SetWindowPos(box, nullptr, r.left - dx / 2, r.top - dy / 2, r.right - r.left + dx,
               r.bottom - r.top + dy, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK BoxHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wp);
    wchar_t cls[16] = {};
    GetClassNameW(box, cls, 16);
    if (lstrcmpW(cls, L"#32770") == 0) {
      const std::pair<int, const char*> labels[] = {{IDOK, texts::kBoxOk},
                                                    {IDYES, texts::kBoxYes},
                                                    {IDNO, texts::kBoxNo},
                                                    {IDCANCEL, texts::kBoxCancel}};
      for (const auto& [id, label] : labels) {
        if (HWND b = GetDlgItem(box, id)) {
          SetWindowTextW(b, FromCp932(label).c_str());
          if (gBoxFont) SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(gBoxFont), TRUE);
        }
      }
      // The text's static control carries the identifier 0xFFFF.
      if (HWND text = GetDlgItem(box, 0xFFFF); text && gBoxFont) FitBoxText(box, text);
      UnhookWindowsHookEx(gBoxHook);
      gBoxHook = nullptr;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// A function of a system DLL that only some runs need, loaded on its first
// use: the shell, COM and the sound library take a good part of a start-up
// to load, and most runs never open the help.
void (*LateBound(const wchar_t* dll, const char* name))() {
  HMODULE module = LoadLibraryW(dll);
  // The usual route from FARPROC to a function pointer of another type.
  return module ? reinterpret_cast<void (*)()>(GetProcAddress(module, name)) : nullptr;
}

}  // namespace

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring p(path, n);
  const std::size_t slash = p.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1);
}

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                   unsigned flags, HFONT font) {
  gBoxFont = font;
  gBoxHook = SetWindowsHookExW(WH_CBT, BoxHook, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
  if (gBoxHook) {
    UnhookWindowsHookEx(gBoxHook);
    gBoxHook = nullptr;
  }
  return answer;
}

TForm1::TForm1() : form_(std::make_unique<Form>(*this)) {}

TForm1::~TForm1() {
  // Only a test ends a window this way; the program ends its process from
  // inside a handler with the window still up.
  if (hwnd_) {
    if (timerOn_) KillTimer(hwnd_, kTimer1);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    for (int i = 0; i < kControls; ++i)
      if (children_[i])
        SetWindowLongPtrW(children_[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(childProcs_[i]));
    DestroyWindow(hwnd_);
  }
  for (HBITMAP b : pictures_)
    if (b) DeleteObject(b);
  if (windowFont_) DeleteObject(windowFont_);
  if (labelFont_) DeleteObject(labelFont_);
  if (white_) DeleteObject(white_);
}

bool TForm1::Create(HINSTANCE instance) {
  instance_ = instance;
  white_ = CreateSolidBrush(RGB(255, 255, 255));
  windowFont_ = CreateGothicFont(kWindowFontPixels);
  labelFont_ = CreateGothicFont(kLabelFontPixels);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // No CS_DBLCLKS: a quick second press on the board is a press like the
  // first, as the toolkit's mouse-down event gives it.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KUVELA));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_KUVELA), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = white_;
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  BuildMenu();
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT frame{0, 0, kInitialClientWidth, kInitialClientHeight};
  AdjustWindowRectEx(&frame, style, TRUE, 0);
  hwnd_ = CreateWindowExW(0, kWindowClass, FromCp932(kAppTitle).c_str(), style, kInitialLeft,
                          kInitialTop, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                          menuBar_, instance, this);
  if (!hwnd_) return false;
  FixClientSize();
  return true;
}

// A menu bar that wraps onto a second line takes the client area's height;
// the window grows until the client area is the size asked for.
void TForm1::FixClientSize() {
  for (int tries = 0; tries < 3; ++tries) {
    RECT client, window;
    GetClientRect(hwnd_, &client);
    const int dw = kInitialClientWidth - client.right;
    const int dh = kInitialClientHeight - client.bottom;
    if (dw == 0 && dh == 0) return;
    GetWindowRect(hwnd_, &window);
    SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left + dw,
                 window.bottom - window.top + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TForm1::BuildMenu() {
  auto text = [](const char* cp932) { return FromCp932(cp932); };
  menuBar_ = CreateMenu();
  gameMenu_ = CreatePopupMenu();
  soundMenu_ = CreatePopupMenu();
  AppendMenuW(gameMenu_, MF_STRING, kIdSentaku, text(texts::kMenuSelect).c_str());
  AppendMenuW(soundMenu_, MF_STRING | MF_CHECKED, kIdSon, text(texts::kMenuSoundOn).c_str());
  AppendMenuW(soundMenu_, MF_STRING | MF_UNCHECKED, kIdSoff, text(texts::kMenuSoundOff).c_str());
  AppendMenuW(gameMenu_, MF_POPUP, reinterpret_cast<UINT_PTR>(soundMenu_),
              text(texts::kMenuSound).c_str());
  AppendMenuW(gameMenu_, MF_STRING, kIdR1, text(texts::kMenuReset).c_str());
  AppendMenuW(gameMenu_, MF_STRING, kIdOwari, text(texts::kMenuQuit).c_str());
  AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(gameMenu_),
              text(texts::kMenuGame).c_str());
  // A command of the menu bar itself, with no drop-down.
  AppendMenuW(menuBar_, MF_STRING, kIdHerupu, text(texts::kMenuHelp).c_str());
  checked_ = {true, false};
}

void TForm1::BuildControls() {
  for (const ControlDesign& d : kControlDesign) {
    bounds_[Index(d.control)] = d.bounds;
    visible_[Index(d.control)] = d.visible;
  }

  auto make = [this](Control c, const wchar_t* cls, const std::wstring& caption, DWORD style,
                     DWORD exStyle, HFONT font) {
    const Bounds& b = bounds_[Index(c)];
    HWND h = CreateWindowExW(exStyle, cls, caption.c_str(), WS_CHILD | style, b.left, b.top,
                             b.width < 0 ? 0 : b.width, b.height, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + Index(c))),
                             instance_, nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    children_[Index(c)] = h;
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    childProcs_[Index(c)] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChildProc)));
  };

  // Labels take the presses that land on them (SS_NOTIFY), so those never
  // reach the board beneath; "&" in a text is shown as it is.
  const DWORD label = SS_LEFT | SS_NOPREFIX | SS_NOTIFY;
  make(Control::Label1, L"STATIC", L"Label1", label, 0, labelFont_);
  make(Control::Label2, L"STATIC", L"Label2", label, 0, labelFont_);
  make(Control::Label3, L"STATIC", L"Label3", label, 0, windowFont_);

  // Created in the tab order, which is also the order Tab walks.
  const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  make(Control::Button2, L"BUTTON", FromCp932(texts::kButtonNext), button, 0, windowFont_);
  make(Control::Button1, L"BUTTON", FromCp932(texts::kButtonPrevious), button, 0, windowFont_);
  make(Control::Button3, L"BUTTON", FromCp932(texts::kButtonRetry), button, 0, windowFont_);
  make(Control::Button4, L"BUTTON", FromCp932(texts::kButtonQuit), button, 0, windowFont_);
  make(Control::ListBox1, L"LISTBOX", L"",
       WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, windowFont_);
  // The font sets the item height; the list's own height comes after it.
  SendMessageW(Child(Control::ListBox1), LB_SETITEMHEIGHT, 0, kListItemHeight);
  make(Control::Button5, L"BUTTON", FromCp932(texts::kButtonHint), button, 0, windowFont_);

  const int pictureIds[] = {IDB_WAIT_A, IDB_WAIT_B, IDB_FAILURE, IDB_SUCCESS};
  for (int i = 0; i < 4; ++i) {
    pictures_[Index(Control::Image2) + i] = static_cast<HBITMAP>(
        LoadImageW(instance_, MAKEINTRESOURCEW(pictureIds[i]), IMAGE_BITMAP, 0, 0, 0));
  }

  labelWidth_[0] = MeasureLabel(0);
  labelWidth_[1] = MeasureLabel(1);
  labelWidth_[2] = MeasureLabel(2);
  Sync();
  SetFocus(Child(Control::Button2));
  lastFocus_ = Child(Control::Button2);
}

int TForm1::MeasureLabel(int i) const {
  HWND h = children_[i];
  const int n = GetWindowTextLengthW(h);
  if (n <= 0) return 0;
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  GetWindowTextW(h, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, i == Index(Control::Label3) ? windowFont_ : labelFont_);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), n, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return r.right - r.left;
}

LRESULT CALLBACK TForm1::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    auto* self = static_cast<TForm1*>(cs->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->Handle(msg, wp, lp);
}

LRESULT CALLBACK TForm1::ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  for (int i = 0; i < kControls; ++i)
    if (self->children_[i] == hwnd) return self->HandleChild(i, hwnd, msg, wp, lp);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT TForm1::HandleChild(int index, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const WNDPROC base = childProcs_[index];
  const Control c = static_cast<Control>(index);
  if (msg == WM_SETFOCUS) lastFocus_ = hwnd;

  // Previous and next answer the press of any mouse button, and nothing
  // else: their keyboard clicks (Space) are not handled.
  if (c == Control::Button1 || c == Control::Button2) {
    MouseButton b;
    bool press = true;
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        b = MouseButton::mbLeft;
        break;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
        b = MouseButton::mbRight;
        break;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONDBLCLK:
        b = MouseButton::mbMiddle;
        break;
      default:
        press = false;
        b = MouseButton::mbLeft;
        break;
    }
    if (press) {
      const LRESULT r = CallWindowProcW(base, hwnd, msg, wp, lp);
      if (c == Control::Button1) {
        Run([b](Form& f) { f.Button1MouseDown(b); });
      } else {
        Run([b](Form& f) { f.Button2MouseDown(b); });
      }
      return r;
    }
  }

  if (c == Control::ListBox1) {
    // The user picks an entry with the mouse or moves the selection with
    // the keyboard; selecting from code is not a pick.
    if (msg == WM_KEYDOWN) {
      listKeyPick_ = true;
      const LRESULT r = CallWindowProcW(base, hwnd, msg, wp, lp);
      listKeyPick_ = false;
      return r;
    }
    if (msg == WM_LBUTTONUP) {
      const LRESULT r = CallWindowProcW(base, hwnd, msg, wp, lp);
      const LRESULT hit = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lp);
      if (HIWORD(hit) == 0 && IsVisible(Control::ListBox1)) Run([](Form& f) { f.ListBox1Click(); });
      return r;
    }
  }
  return CallWindowProcW(base, hwnd, msg, wp, lp);
}

bool TForm1::PreTranslate(MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  if (msg.hwnd != hwnd_ && GetParent(msg.hwnd) != hwnd_) return false;
  if (msg.wParam == VK_TAB) {
    const bool back = GetKeyState(VK_SHIFT) < 0;
    constexpr int n = static_cast<int>(std::size(kTabOrder));
    int at = -1;
    for (int i = 0; i < n; ++i)
      if (Child(kTabOrder[i]) == GetFocus()) at = i;
    for (int step = 1; step <= n; ++step) {
      const int i = ((at < 0 ? (back ? 0 : n - 1) : at) + (back ? n - step : step)) % n;
      HWND h = Child(kTabOrder[i]);
      if (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) {
        SetFocus(h);
        break;
      }
    }
    return true;
  }
  if (msg.wParam == VK_RETURN) {
    // Enter clicks the focused retry, quit or hint button as Space does;
    // previous and next have no click to run.
    HWND focus = GetFocus();
    for (Control c : {Control::Button3, Control::Button4, Control::Button5})
      if (focus == Child(c)) SendMessageW(focus, BM_CLICK, 0, 0);
    return focus == Child(Control::Button1) || focus == Child(Control::Button2) ||
           focus == Child(Control::Button3) || focus == Child(Control::Button4) ||
           focus == Child(Control::Button5);
  }
  return false;
}

LRESULT TForm1::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      BuildControls();
      Run([](Form& f) { f.FormCreate(); });
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) OnSize();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const MouseButton b = msg == WM_LBUTTONDOWN   ? MouseButton::mbLeft
                            : msg == WM_RBUTTONDOWN ? MouseButton::mbRight
                                                    : MouseButton::mbMiddle;
      const int x = GET_X_LPARAM(lp);
      const int y = GET_Y_LPARAM(lp);
      Run([=](Form& f) { f.FormMouseDown(b, x, y); });
      return 0;
    }
    case WM_TIMER:
      if (wp == kTimer1 && timerOn_) Run([](Form& f) { f.Timer1Timer(); });
      return 0;
    case WM_INITMENUPOPUP:
      if (reinterpret_cast<HMENU>(wp) == gameMenu_) Run([](Form& f) { f.gameClick(); });
      return 0;
    case WM_COMMAND: {
      const UINT id = LOWORD(wp);
      const UINT code = HIWORD(wp);
      if (lp == 0) {  // a menu item
        if (id >= kIdSentaku && id <= kIdHerupu) {
          const auto handler = kMenuHandlers[id - kIdSentaku];
          Run([handler](Form& f) { (f.*handler)(); });
        }
        return 0;
      }
      const HWND from = reinterpret_cast<HWND>(lp);
      if (code == BN_CLICKED) {
        if (from == Child(Control::Button3)) Run([](Form& f) { f.Button3Click(); });
        if (from == Child(Control::Button4)) Run([](Form& f) { f.Button4Click(); });
        if (from == Child(Control::Button5)) Run([](Form& f) { f.Button5Click(); });
      }
      if (code == LBN_SELCHANGE && from == Child(Control::ListBox1) && listKeyPick_)
        Run([](Form& f) { f.ListBox1Click(); });
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      // Labels: opaque white, in the system's window text colour.
      HDC dc = reinterpret_cast<HDC>(wp);
      SetBkColor(dc, RGB(255, 255, 255));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(white_);
    }
    case WM_SETFOCUS:
      if (lastFocus_ && (GetWindowLongPtrW(lastFocus_, GWL_STYLE) & WS_VISIBLE))
        SetFocus(lastFocus_);
      return 0;
    case WM_CLOSE:
      Run([](Form& f) { f.FormCloseQuery(); });
      return 0;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
      // Logging off or shutting down is a close request too.
      if (msg == WM_QUERYENDSESSION || wp) Run([](Form& f) { f.FormCloseQuery(); });
      return TRUE;
    default:
      return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

void TForm1::OnPaint() {
  PAINTSTRUCT ps;
  BeginPaint(hwnd_, &ps);
  EndPaint(hwnd_, &ps);
  // A paint that arrives while the first paint's load report is open only
  // shows the surface: the report must not open a second time over itself.
  if (!inFormPaint_) {
    inFormPaint_ = true;
    Run([](Form& f) { f.FormPaint(); });
    inFormPaint_ = false;
  }
  ShowNow();
}

void TForm1::OnSize() {
  RECT r;
  GetClientRect(hwnd_, &r);
  canvas_.Resize(r.right, r.bottom);
  Run([](Form& f) { f.FormResize(); });
}

void TForm1::Run(const std::function<void(Form&)>& handler) {
  ++batch_;
  try {
    handler(*form_);
  } catch (const std::exception& e) {
    Sync();
    const int saved = batch_;
    batch_ = 0;
    ShowNow();
    ShowMessageBox(hwnd_, FromCp932(e.what()), FromCp932(kAppTitle), MB_OK | MB_ICONERROR,
                   windowFont_);
    batch_ = saved;
  }
  if (--batch_ == 0) {
    Sync();
    ShowNow();
  }
}

RECT TForm1::TargetRect(int i) const {
  const Bounds& b = bounds_[i];
  const int width = b.width == kAutoWidth && IsLabel(i) ? labelWidth_[i] : b.width;
  return RECT{b.left, b.top, b.left + (width < 0 ? 0 : width),
              b.top + (b.height < 0 ? 0 : b.height)};
}

void TForm1::Sync() {
  for (int i = 0; i < kControls; ++i) {
    HWND h = children_[i];
    if (!h) continue;
    const RECT want = TargetRect(i);
    RECT now;
    GetWindowRect(h, &now);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&now), 2);
    if (!EqualRect(&want, &now))
      SetWindowPos(h, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    const bool shown = (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != visible_[i]) {
      if (!visible_[i] && GetFocus() == h) SetFocus(hwnd_);
      ShowWindow(h, visible_[i] ? SW_SHOWNA : SW_HIDE);
    }
  }
}

void TForm1::ShowNow() {
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
  HDC dc = GetDC(hwnd_);
  ShowOn(dc);
  ReleaseDC(hwnd_, dc);
}

void TForm1::ShowOn(HDC dc) {
  BitBlt(dc, 0, 0, canvas_.width(), canvas_.height(), canvas_.dc(), 0, 0, SRCCOPY);
  // The picture on show, stretched to its control: pixels repeated, never
  // blended, as the toolkit's stretched picture control shows them.
  HDC mem = CreateCompatibleDC(dc);
  SetStretchBltMode(dc, COLORONCOLOR);
  for (int i = 0; i < kControls; ++i) {
    if (!IsPicture(i) || !visible_[i] || !pictures_[i]) continue;
    BITMAP bm{};
    GetObjectW(pictures_[i], sizeof bm, &bm);
    const RECT r = TargetRect(i);
    HGDIOBJ old = SelectObject(mem, pictures_[i]);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, 0, 0, bm.bmWidth,
               bm.bmHeight, SRCCOPY);
    SelectObject(mem, old);
  }
  DeleteDC(mem);
}

// --- kuvela::Window

void TForm1::SetCaption(Control label, const std::string& text) {
  const int i = Index(label);
  if (!IsLabel(i)) return;
  SetWindowTextW(children_[i], FromCp932(text).c_str());
  labelWidth_[i] = MeasureLabel(i);
  if (batch_ == 0) Sync();
}

void TForm1::SetVisible(Control control, bool visible) {
  visible_[Index(control)] = visible;
  if (batch_ == 0) {
    Sync();
    ShowNow();
  }
}

bool TForm1::IsVisible(Control control) const { return visible_[Index(control)]; }

void TForm1::SetBounds(Control control, int left, int top, int width, int height) {
  bounds_[Index(control)] = {left, top, width, height};
  if (batch_ == 0) {
    Sync();
    ShowNow();
  }
}

void TForm1::SetTimerEnabled(bool enabled) {
  if (enabled == timerOn_) return;  // enabling a running timer does not restart it
  if (enabled) {
    SetTimer(hwnd_, kTimer1, kTimer1Interval, nullptr);
  } else {
    KillTimer(hwnd_, kTimer1);
  }
  timerOn_ = enabled;
}

bool TForm1::IsChecked(MenuItem item) const { return checked_[item == MenuItem::son ? 0 : 1]; }

void TForm1::SetChecked(MenuItem item, bool checked) {
  checked_[item == MenuItem::son ? 0 : 1] = checked;
  CheckMenuItem(soundMenu_, item == MenuItem::son ? kIdSon : kIdSoff,
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::ListClear() { SendMessageW(Child(Control::ListBox1), LB_RESETCONTENT, 0, 0); }

void TForm1::ListAppend(const std::string& entry) {
  const std::wstring text = FromCp932(entry);
  SendMessageW(Child(Control::ListBox1), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TForm1::ListSetSelected(int index) {
  SendMessageW(Child(Control::ListBox1), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TForm1::ListSelected() const {
  return static_cast<int>(SendMessageW(Child(Control::ListBox1), LB_GETCURSEL, 0, 0));
}

int TForm1::ClientWidth() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return r.right;
}

int TForm1::ClientHeight() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return r.bottom;
}

void TForm1::PlayWave(const std::string& file) {
  // The stone just drawn must be on screen while the sound plays.
  Sync();
  ShowNow();
  // Synchronous; a sound still playing is not cut off (SND_NOSTOP), and
  // without SND_NODEFAULT a missing or unplayable file gives the system's
  // default sound.
  using PlayFn = BOOL(WINAPI*)(LPCWSTR, UINT);
  static const auto play = reinterpret_cast<PlayFn>(LateBound(L"winmm.dll", "sndPlaySoundW"));
  if (play) play(FromCp932(file).c_str(), SND_SYNC | SND_NOSTOP);
}

void TForm1::ShowHelp() {
  const std::wstring folder = ProgramFolder();
  const std::wstring path = folder + kHelpFileName;
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ShowMessageBox(hwnd_, FromCp932(texts::kHelpMissing) + L"\n" + path,
                   FromCp932(texts::kHelpTitle), MB_OK, windowFont_);
    return;
  }
  // The user's browser, as the desktop opens an .html file. The shell wants
  // COM on this thread.
  using CoInitFn = HRESULT(WINAPI*)(LPVOID, DWORD);
  using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  static const auto coInit = reinterpret_cast<CoInitFn>(LateBound(L"ole32.dll", "CoInitializeEx"));
  static const auto shellExecute =
      reinterpret_cast<ShellExecuteFn>(LateBound(L"shell32.dll", "ShellExecuteW"));
  static const bool com =
      coInit && SUCCEEDED(coInit(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  (void)com;
  if (shellExecute)
    shellExecute(hwnd_, L"open", path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}

int TForm1::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  Sync();
  ShowNow();
  // Handlers that run while the box is open (a timer tick) act at once.
  const int saved = batch_;
  batch_ = 0;
  const int answer =
      ShowMessageBox(hwnd_, FromCp932(text), FromCp932(caption), flags | MB_APPLMODAL, windowFont_);
  batch_ = saved;
  return answer;
}

void TForm1::EndProcess() {
  std::fflush(nullptr);
  std::exit(0);
}

}  // namespace kuvela
