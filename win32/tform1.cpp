// SPDX-License-Identifier: MIT
#include "win32/tform1.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "win32/resource.h"
#include "win32/win_text.hpp"

namespace kuvela {

namespace {

constexpr UINT_PTR kTimer1 = 1;
// The window's own font, the buttons' and the list's; the two text lines'.
constexpr int kWindowFontPixels = FontPixels(Control::Button1);
constexpr int kLabelFontPixels = FontPixels(Control::Label1);
constexpr int kListItemHeight = 12;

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

// The shared order of faces, as far as the font mapper knows them in the
// Shift-JIS character set, which keeps it on a Japanese face even when none
// of them is found.
std::wstring WindowFace() {
  static const std::wstring face = FromCp932(kuvela::GothicFace(
      [](const std::string& f) { return HasShiftJisFace(FromCp932(f).c_str()); }));
  return face;
}

// A function of a system DLL that only some runs need, or that only newer
// Windows versions have, loaded on its first use: the shell, COM and the
// sound library take a good part of a start-up to load, and most runs never
// open the help.
void (*LateBound(const wchar_t* dll, const char* name))() {
  HMODULE module = LoadLibraryW(dll);
  // The usual route from FARPROC to a function pointer of another type.
  return module ? reinterpret_cast<void (*)()>(GetProcAddress(module, name)) : nullptr;
}

// The four pictures, by their size: 1x, 2x and 3x.
constexpr int kPictureIds[3][4] = {{IDB_WAIT_A, IDB_WAIT_B, IDB_FAILURE, IDB_SUCCESS},
                                   {IDB_WAIT_A_2X, IDB_WAIT_B_2X, IDB_FAILURE_2X, IDB_SUCCESS_2X},
                                   {IDB_WAIT_A_3X, IDB_WAIT_B_3X, IDB_FAILURE_3X, IDB_SUCCESS_3X}};

}  // namespace

int DpiOf(HWND hwnd) {
  using DpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto forWindow =
      reinterpret_cast<DpiForWindowFn>(LateBound(L"user32.dll", "GetDpiForWindow"));
  if (forWindow && hwnd) {
    if (const UINT dpi = forWindow(hwnd)) return static_cast<int>(dpi);
  }
  HDC dc = GetDC(hwnd);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(hwnd, dc);
  return dpi > 0 ? dpi : 96;
}

double DeviceScale(int dpi) { return std::max(1.0, dpi / 96.0); }

int ToLayout(int devicePixels, double scale) {
  return static_cast<int>(std::floor(devicePixels / scale));
}

HFONT CreateGothicFont(int pixels) {
  LOGFONTW lf{};
  lf.lfHeight = -pixels;  // character height, without the internal leading
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  lstrcpynW(lf.lfFaceName, WindowFace().c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

namespace {

// The midend's answers as MessageBoxW's button identifiers.
constexpr std::pair<int, BoxAnswer> kBoxAnswers[] = {{IDOK, BoxAnswer::ok},
                                                     {IDYES, BoxAnswer::yes},
                                                     {IDNO, BoxAnswer::no},
                                                     {IDCANCEL, BoxAnswer::cancel}};

// A kind of box of the midend's as MessageBoxW's flags.
unsigned BoxFlags(const BoxKind& kind) {
  static constexpr unsigned kButtons[] = {MB_OK, MB_YESNO, MB_YESNOCANCEL};
  static constexpr unsigned kDefaults[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};
  static constexpr unsigned kIcons[] = {0, MB_ICONQUESTION, MB_ICONERROR};
  return kButtons[static_cast<int>(kind.buttons)] | kDefaults[BoxButtonsOf(kind).defaultIndex] |
         kIcons[static_cast<int>(kind.icon)];
}

// While a message box of ours opens: its buttons in Japanese, as the Linux
// window labels them whatever the locale, and its text and buttons in the
// window's Japanese font, so the box reads right on a Windows whose
// message font has no Japanese glyphs.
HHOOK gBoxHook = nullptr;
HFONT gBoxFont = nullptr;
// The font of the box open now when it is made for the screen's scale.
HFONT gScaledBoxFont = nullptr;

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

// The box sized its buttons for the system's English labels; the Japanese
// ones are wider ("いいえ(&N)" ran past its button into the next). All
// buttons take the width of the widest label with a margin on both sides
// for the edges and the focus rectangle, keep the box's gap between them
// (or more), stay in one row, and the row grows about the point the box put
// it at (its middle for a centred row, its right end for one on the right).
// The box widens when the row would not fit, and deepens for taller
// buttons.
void FitBoxButtons(HWND box, HFONT font, int dpi) {
  struct Placed {
    HWND hwnd;
    RECT rect;
  };
  std::vector<Placed> buttons;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (lstrcmpiW(cls, L"Button") != 0 || !(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE))
      continue;
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&r), 2);
    buttons.push_back({child, r});
  }
  if (buttons.empty()) return;
  std::sort(buttons.begin(), buttons.end(),
            [](const Placed& a, const Placed& b) { return a.rect.left < b.rect.left; });

  const auto scaled = [dpi](int px) { return MulDiv(px, dpi, 96); };
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, font);
  int width = 0, height = 0, top = buttons[0].rect.top;
  for (const Placed& b : buttons) {
    const int n = GetWindowTextLengthW(b.hwnd);
    std::wstring label(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(b.hwnd, label.data(), n + 1);
    RECT need{0, 0, 0, 0};
    DrawTextW(dc, label.c_str(), n, &need, DT_CALCRECT | DT_SINGLELINE);
    width = std::max({width, static_cast<int>(b.rect.right - b.rect.left),
                      static_cast<int>(need.right) + 2 * scaled(10)});
    height = std::max({height, static_cast<int>(b.rect.bottom - b.rect.top),
                       static_cast<int>(need.bottom) + 2 * scaled(4)});
    top = std::min(top, static_cast<int>(b.rect.top));
  }
  SelectObject(dc, old);
  ReleaseDC(box, dc);

  const int count = static_cast<int>(buttons.size());
  int gap = scaled(6);
  for (int i = 1; i < count; ++i)
    gap = std::max(gap, static_cast<int>(buttons[i].rect.left - buttons[i - 1].rect.right));
  const int row = count * width + (count - 1) * gap;

  RECT client;
  GetClientRect(box, &client);
  const int oldLeft = buttons.front().rect.left;
  const int oldRow = buttons.back().rect.right - oldLeft;
  const int leftSpace = std::max(0, oldLeft);
  const int rightSpace = std::max(0, static_cast<int>(client.right) - oldLeft - oldRow);
  const int grow = row - oldRow;
  int left = oldLeft - (leftSpace + rightSpace > 0 ? MulDiv(grow, leftSpace, leftSpace + rightSpace)
                                                   : grow / 2);
  const int margin = scaled(8);
  int wider = 0;
  if (left < margin || left + row > client.right - margin) {
    wider = std::max(0, row + 2 * margin - static_cast<int>(client.right));
    left = (static_cast<int>(client.right) + wider - row) / 2;
  }
  // Taller buttons keep the box's room below them.
  int bottom = top;
  for (const Placed& b : buttons) bottom = std::max(bottom, static_cast<int>(b.rect.bottom));
  const int deeper = std::max(0, top + height - bottom);
  if (wider > 0 || deeper > 0) {
    RECT r;
    GetWindowRect(box, &r);
    SetWindowPos(box, nullptr, r.left - wider / 2, r.top - deeper / 2, r.right - r.left + wider,
                 r.bottom - r.top + deeper, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (int i = 0; i < count; ++i)
    SetWindowPos(buttons[i].hwnd, nullptr, left + i * (width + gap), top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box in Japanese and in the window's font, at the screen's scale.
void FitBox(HWND box) {
  // The box is laid out for its own dots per inch; the font it is given is
  // in pixels at 96, and grows with the box.
  const int dpi = std::max(96, DpiOf(box));
  if (gBoxFont && dpi != 96) {
    LOGFONTW lf{};
    if (GetObjectW(gBoxFont, sizeof lf, &lf) == static_cast<int>(sizeof lf)) {
      lf.lfHeight = MulDiv(lf.lfHeight, dpi, 96);
      if (HFONT font = CreateFontIndirectW(&lf)) gBoxFont = gScaledBoxFont = font;
    }
  }
  for (const auto& [id, answer] : kBoxAnswers) {
    if (HWND b = GetDlgItem(box, id)) {
      SetWindowTextW(b, FromCp932(BoxButtonLabel(answer)).c_str());
      if (gBoxFont) SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(gBoxFont), TRUE);
    }
  }
  // The text's static control carries the identifier 0xFFFF.
  if (HWND text = GetDlgItem(box, 0xFFFF); text && gBoxFont) FitBoxText(box, text);
  FitBoxButtons(
      box, gBoxFont ? gBoxFont : reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), dpi);
}

// Windows activates a box once it is laid out and shown; Wine activates it
// before it lays it out, and fitting it then is undone. A box not yet shown
// is fitted when it is, which comes after its layout everywhere.
WNDPROC gBoxProc = nullptr;

LRESULT CALLBACK BoxShowing(HWND box, UINT msg, WPARAM wp, LPARAM lp) {
  const WNDPROC base = gBoxProc;
  if (msg == WM_SHOWWINDOW && wp) {
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
    gBoxProc = nullptr;
    FitBox(box);
  }
  return CallWindowProcW(base, box, msg, wp, lp);
}

LRESULT CALLBACK BoxHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wp);
    wchar_t cls[16] = {};
    GetClassNameW(box, cls, 16);
    if (lstrcmpW(cls, L"#32770") == 0) {
      UnhookWindowsHookEx(gBoxHook);
      gBoxHook = nullptr;
      if (IsWindowVisible(box)) {
        FitBox(box);
      } else {
        gBoxProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxShowing)));
      }
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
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
  gBoxFont = nullptr;
  if (gScaledBoxFont) {
    DeleteObject(gScaledBoxFont);
    gScaledBoxFont = nullptr;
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
    for (int i = 0; i < kControlCount; ++i)
      if (children_[i])
        SetWindowLongPtrW(children_[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(childProcs_[i]));
    DestroyWindow(hwnd_);
  }
  for (const Picture& p : pictures_)
    if (p.bitmap) DeleteObject(p.bitmap);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(windowFont_), static_cast<HGDIOBJ>(labelFont_),
                    static_cast<HGDIOBJ>(boxFont_), static_cast<HGDIOBJ>(white_)})
    if (o) DeleteObject(o);
}

bool TForm1::Create(HINSTANCE instance) {
  instance_ = instance;
  white_ = CreateSolidBrush(RGB(255, 255, 255));
  boxFont_ = CreateGothicFont(kWindowFontPixels);
  // The themed buttons and list (Common Controls 6, which the manifest
  // asks for) register their classes here.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  // The screen's scale until the window has its own: a window opens on the
  // main monitor, at the system's scale.
  SetDpi(DpiOf(nullptr));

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
  RECT frame{0, 0, ForDpi(kInitialClientWidth), ForDpi(kInitialClientHeight)};
  AdjustWindowRectEx(&frame, style, TRUE, 0);
  hwnd_ = CreateWindowExW(0, kWindowClass, FromCp932(kAppTitle).c_str(), style,
                          ForDpi(kInitialLeft), ForDpi(kInitialTop), frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, menuBar_, instance, this);
  if (!hwnd_) return false;
  // Windows gives a window the scale of the monitor it opens on.
  if (const int dpi = DpiOf(hwnd_); dpi != dpi_) {
    SetDpi(dpi);
    Relayout();
  }
  FixClientSize(ForDpi(kInitialClientWidth), ForDpi(kInitialClientHeight));
  KeepOnWorkArea();
  return true;
}

// A menu bar that wraps onto a second line takes the client area's height;
// the window grows until the client area is the size asked for.
void TForm1::FixClientSize(int width, int height) {
  for (int tries = 0; tries < 3; ++tries) {
    RECT client, window;
    GetClientRect(hwnd_, &client);
    const int dw = width - client.right;
    const int dh = height - client.bottom;
    if (dw == 0 && dh == 0) return;
    GetWindowRect(hwnd_, &window);
    SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left + dw,
                 window.bottom - window.top + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The first place is for a screen at 96 dpi; scaled up, the window can run
// past the right or bottom edge and is moved in just far enough (and never
// past the left or top edge).
void TForm1::KeepOnWorkArea() {
  RECT window;
  GetWindowRect(hwnd_, &window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const PixelPoint at = PlaceInside({window.left, window.top, window.right, window.bottom},
                                    {work.left, work.top, work.right, work.bottom});
  if (at.x != window.left || at.y != window.top)
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::SetDpi(int dpi) {
  dpi_ = dpi > 0 ? dpi : 96;
  scale_ = DeviceScale(dpi_);
  // The new fonts reach the controls before the old ones go.
  HFONT oldWindow = windowFont_, oldLabel = labelFont_;
  windowFont_ = CreateGothicFont(ForDpi(kWindowFontPixels));
  labelFont_ = CreateGothicFont(ForDpi(kLabelFontPixels));
  for (int i = 0; i < kControlCount; ++i) {
    if (!children_[i] || IsPicture(static_cast<Control>(i))) continue;
    HFONT font =
        i == Index(Control::Label1) || i == Index(Control::Label2) ? labelFont_ : windowFont_;
    SendMessageW(children_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (HWND list = children_[Index(Control::ListBox1)]) {
    SendMessageW(list, LB_SETITEMHEIGHT, 0, ForDpi(kListItemHeight));
    SetWindowPos(list, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  if (oldWindow) DeleteObject(oldWindow);
  if (oldLabel) DeleteObject(oldLabel);
  if (hwnd_) {
    LoadPictures();
    // Every control is placed again at the new scale.
    form_->TellAllAgain();
    RemeasureMenu();
  }
}

// The pictures at the nearest size at or above the window's scale (the
// largest above 3x), drawn down to their place when the scale lies between.
void TForm1::LoadPictures() {
  const int size = PictureScaleFor(dpi_ / 96.0) - 1;
  for (int i = 0; i < 4; ++i) {
    HBITMAP& picture = pictures_[Index(Control::Image2) + i].bitmap;
    if (picture) DeleteObject(picture);
    picture = static_cast<HBITMAP>(
        LoadImageW(instance_, MAKEINTRESOURCEW(kPictureIds[size][i]), IMAGE_BITMAP, 0, 0, 0));
  }
}

void TForm1::Relayout() {
  RECT r;
  GetClientRect(hwnd_, &r);
  // The layout pixels that cover the client area; the board image covers it
  // too (and may stand out past it by less than a device pixel, clipped).
  const auto cover = [s = scale_](LONG device) {
    return std::max(1, static_cast<int>(std::ceil(device / s - 1e-9)));
  };
  raster_.Resize(cover(r.right), cover(r.bottom), scale_);
  form_->Resized(cover(r.right), cover(r.bottom));
}

void TForm1::BuildMenu() {
  HMENU menus[3] = {CreateMenu()};
  menuTexts_.clear();
  menuItems_.clear();
  for (std::size_t i = 0; i < std::size(kMenu); ++i) {
    const MenuEntry& e = kMenu[i];
    menuTexts_.push_back(FromCp932(e.text));
    if (e.opens) menus[e.depth + 1] = CreatePopupMenu();
    // The text stays with the item for the mnemonic and for screen
    // readers; the window draws it.
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA | MIIM_ID | (e.opens ? MIIM_SUBMENU : 0u);
    mii.fType = MFT_OWNERDRAW;
    mii.dwTypeData = menuTexts_.back().data();
    mii.dwItemData = i;
    mii.wID = e.opens ? 0 : kIdSentaku + static_cast<UINT>(e.command);
    mii.hSubMenu = e.opens ? menus[e.depth + 1] : nullptr;
    HMENU into = menus[e.depth];
    const UINT place = static_cast<UINT>(GetMenuItemCount(into));
    InsertMenuItemW(into, place, TRUE, &mii);
    menuItems_.emplace_back(into, place);
  }
  menuBar_ = menus[0];
  gameMenu_ = menus[1];
}

void TForm1::RemeasureMenu() {
  // Setting an item's type again drops the size the menu keeps for it.
  for (const auto& [menu, place] : menuItems_) {
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    mii.fType = MFT_OWNERDRAW;
    SetMenuItemInfoW(menu, place, TRUE, &mii);
  }
  if (hwnd_) DrawMenuBar(hwnd_);
}

namespace {

// A menu text's size in `font`, the mnemonic's "&" taken out.
SIZE MenuTextSize(HWND hwnd, HFONT font, const std::wstring& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

LRESULT TForm1::MeasureMenuItem(MEASUREITEMSTRUCT& item) {
  if (item.itemData >= menuTexts_.size()) return FALSE;
  const MenuEntry& e = kMenu[item.itemData];
  const SIZE text = MenuTextSize(hwnd_, windowFont_, menuTexts_[item.itemData]);
  if (e.depth == 0) {
    item.itemWidth = static_cast<UINT>(text.cx + 2 * ForDpi(3));
    item.itemHeight = static_cast<UINT>(text.cy + 2 * ForDpi(3));
  } else {
    // A column for the check mark before the text, one for a submenu's
    // arrow after it (Windows draws the arrow).
    item.itemWidth = static_cast<UINT>(ForDpi(18) + text.cx + ForDpi(22));
    item.itemHeight = static_cast<UINT>(text.cy + 2 * ForDpi(4));
  }
  return TRUE;
}

LRESULT TForm1::DrawMenuItem(const DRAWITEMSTRUCT& item) {
  if (item.itemData >= menuTexts_.size()) return FALSE;
  const MenuEntry& e = kMenu[item.itemData];
  const std::wstring& text = menuTexts_[item.itemData];
  const bool bar = e.depth == 0;
  BOOL flat = FALSE;
  SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
  const bool lit = (item.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
  const bool grey = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const int back = lit           ? (flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT)
                   : bar && flat ? COLOR_MENUBAR
                                 : COLOR_MENU;
  const int ink = grey ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  FillRect(dc, &r, GetSysColorBrush(back));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, GetSysColor(ink));
  HGDIOBJ oldFont = SelectObject(dc, windowFont_);
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
  if (bar) {
    format |= DT_CENTER;
  } else {
    if (item.itemState & ODS_CHECKED) {
      // A tick in the check column, drawn at the window's scale.
      const int s = ForDpi(10);
      const int x = r.left + (ForDpi(18) - s) / 2, y = (r.top + r.bottom - s) / 2;
      const POINT tick[] = {{x, y + s / 2}, {x + s * 2 / 5, y + s * 9 / 10}, {x + s, y}};
      HPEN pen = CreatePen(PS_SOLID, std::max(1, ForDpi(2)), GetSysColor(ink));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      Polyline(dc, tick, 3);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
    r.left += ForDpi(18);
  }
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  return TRUE;
}

// Alt and a letter, or the letter in an open menu: the item whose text
// marks it with "&" (Windows knows no text of an item the window draws).
LRESULT TForm1::MenuChar(wchar_t key, HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int place = 0; place < count; ++place) {
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(place), TRUE, &mii) ||
        mii.dwItemData >= menuTexts_.size())
      continue;
    const std::wstring& text = menuTexts_[mii.dwItemData];
    const std::size_t amp = text.find(L'&');
    if (amp + 1 < text.size() &&
        CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(text[amp + 1]))) ==
            CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(key))))
      return MAKELRESULT(place, MNC_EXECUTE);
  }
  return MAKELRESULT(0, MNC_IGNORE);
}

void TForm1::BuildControls() {
  auto make = [this](Control c, const wchar_t* cls, const std::wstring& caption, DWORD style,
                     DWORD exStyle, HFONT font) {
    HWND h = CreateWindowExW(exStyle, cls, caption.c_str(), WS_CHILD | style, 0, 0, 0, 0, hwnd_,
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
  // A label lies under the buttons, as a text drawn on the window would:
  // the hint's line runs two pixels into the top of the buttons below it,
  // and painting it must leave their edges be.
  for (Control c : {Control::Label1, Control::Label2, Control::Label3}) {
    make(c, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_NOTIFY | WS_CLIPSIBLINGS, 0,
         c == Control::Label3 ? windowFont_ : labelFont_);
  }
  // Created in the tab order, which is also the order the dialog manager
  // would walk.
  for (Control c : kTabOrder) {
    if (const char* caption = ButtonCaption(c)) {
      make(c, L"BUTTON", FromCp932(caption), BS_PUSHBUTTON | WS_TABSTOP, 0, windowFont_);
      continue;
    }
    make(c, L"LISTBOX", L"", WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
         WS_EX_CLIENTEDGE, windowFont_);
    // The font sets the item height; the list's own height comes after it.
    SendMessageW(Child(c), LB_SETITEMHEIGHT, 0, ForDpi(kListItemHeight));
  }

  // A window made later lies under the ones before it.
  for (Control c : {Control::Label1, Control::Label2, Control::Label3})
    SetWindowPos(Child(c), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  LoadPictures();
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
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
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
  for (int i = 0; i < kControlCount; ++i)
    if (self->children_[i] == hwnd) return self->HandleChild(i, hwnd, msg, wp, lp);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT TForm1::HandleChild(int index, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const WNDPROC base = childProcs_[index];
  const Control c = static_cast<Control>(index);
  if (msg == WM_SETFOCUS) lastFocus_ = hwnd;
  // A selection change that a key makes in the list is the user's pick.
  listKeyPick_ = c == Control::ListBox1 && msg == WM_KEYDOWN;
  const LRESULT r = CallWindowProcW(base, hwnd, msg, wp, lp);
  listKeyPick_ = false;
  if (c == Control::ListBox1 && (msg == WM_NCCALCSIZE || msg == WM_NCPAINT)) {
    ListRows(msg, wp, lp);
    return r;
  }
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      form_->Pressed(c, MouseButton::mbLeft);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      form_->Pressed(c, MouseButton::mbRight);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      form_->Pressed(c, MouseButton::mbMiddle);
      break;
    case WM_LBUTTONUP:
      if (c == Control::ListBox1) {
        const LRESULT hit = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lp);
        form_->ListClicked(HIWORD(hit) == 0 ? LOWORD(hit) : -1);
      }
      break;
    default:
      break;
  }
  return r;
}

// The list shows whole rows only: the layout's height holds a whole number
// of rows at no scale but by chance (at 192 dpi the last one was cut in
// half), so what is left below the last whole row becomes part of the
// list's frame, painted in the list's colour, and the list scrolls by whole
// rows into what remains.
void TForm1::ListRows(UINT msg, WPARAM wp, LPARAM lp) {
  HWND list = Child(Control::ListBox1);
  if (msg == WM_NCCALCSIZE) {
    RECT& client =
        wp ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : *reinterpret_cast<RECT*>(lp);
    const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int height = client.bottom - client.top;
    listSpare_ = row > 0 && height > row ? height % row : 0;
    client.bottom -= listSpare_;
    return;
  }
  if (listSpare_ <= 0) return;
  RECT window, client;
  GetWindowRect(list, &window);
  GetClientRect(list, &client);
  MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  // The strip below the rows, as wide as the frame's inside (the scroll
  // bar's column too).
  const int inset = client.left - window.left;
  RECT spare{inset, client.bottom - window.top, window.right - window.left - inset,
             client.bottom - window.top + listSpare_};
  HDC dc = GetWindowDC(list);
  FillRect(dc, &spare, GetSysColorBrush(COLOR_WINDOW));
  ReleaseDC(list, dc);
}

std::optional<Control> TForm1::Focused() const {
  HWND focus = GetFocus();
  for (int i = 0; i < kControlCount; ++i)
    if (children_[i] && children_[i] == focus) return static_cast<Control>(i);
  return std::nullopt;
}

bool TForm1::PreTranslate(MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  if (msg.hwnd != hwnd_ && GetParent(msg.hwnd) != hwnd_) return false;
  if (msg.wParam == VK_TAB) {
    // The board's stop is the main window itself holding the focus.
    const std::optional<Control> to = form_->TabTarget(Focused(), GetKeyState(VK_SHIFT) < 0);
    lastFocus_ = to ? Child(*to) : hwnd_;
    SetFocus(lastFocus_);
    return true;
  }
  if (msg.hwnd == hwnd_ && GetFocus() == hwnd_ && GetKeyState(VK_CONTROL) >= 0) {
    static constexpr BoardKeyCode kKeys[] = {
        {VK_LEFT, BoardKey::left}, {VK_RIGHT, BoardKey::right}, {VK_UP, BoardKey::up},
        {VK_DOWN, BoardKey::down}, {VK_SPACE, BoardKey::place}, {VK_RETURN, BoardKey::place}};
    const std::optional<BoardKey> key = BoardKeyFor(static_cast<int>(msg.wParam), kKeys);
    if (key) return form_->BoardKeyPressed(*key);
  }
  if (msg.wParam == VK_RETURN) return form_->EnterPressed(Focused());
  return false;
}

LRESULT TForm1::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      BuildControls();
      form_->Create();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd_, &ps);
      EndPaint(hwnd_, &ps);
      form_->Paint();
      ShowNow();
      return 0;
    }
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) Relayout();
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale, or the scale changed: the
      // window takes the place and size Windows suggests for it, and
      // everything in it is made again at the new scale.
      SetDpi(LOWORD(wp));
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Relayout();
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // The play logic works in layout pixels.
      const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      form_->MouseDown(msg == WM_LBUTTONDOWN   ? MouseButton::mbLeft
                       : msg == WM_RBUTTONDOWN ? MouseButton::mbRight
                                               : MouseButton::mbMiddle,
                       ToLayout(x, scale_), ToLayout(y, scale_));
      return 0;
    }
    case WM_TIMER:
      if (wp == kTimer1) form_->Tick();
      return 0;
    case kLaterMessage:
      while (!later_.empty()) {
        const std::function<void()> run = std::move(later_.front());
        later_.pop_front();
        run();
      }
      return 0;
    case WM_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (item.CtlType == ODT_MENU) return MeasureMenuItem(item);
      return DefWindowProcW(hwnd_, msg, wp, lp);
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item.CtlType == ODT_MENU) return DrawMenuItem(item);
      return DefWindowProcW(hwnd_, msg, wp, lp);
    }
    case WM_MENUCHAR:
      if (!(HIWORD(wp) & MF_SYSMENU)) return MenuChar(LOWORD(wp), reinterpret_cast<HMENU>(lp));
      return DefWindowProcW(hwnd_, msg, wp, lp);
    case WM_INITMENUPOPUP:
      if (reinterpret_cast<HMENU>(wp) == gameMenu_) form_->GameMenuOpening();
      return 0;
    case WM_COMMAND: {
      const UINT id = LOWORD(wp);
      if (lp == 0) {  // a menu item
        if (id >= kIdSentaku && id <= kIdHerupu)
          form_->MenuChosen(static_cast<MenuCommand>(id - kIdSentaku));
        return 0;
      }
      const HWND from = reinterpret_cast<HWND>(lp);
      for (int i = 0; i < kControlCount; ++i) {
        if (children_[i] != from) continue;
        if (HIWORD(wp) == BN_CLICKED) form_->Clicked(static_cast<Control>(i));
        if (HIWORD(wp) == LBN_SELCHANGE && listKeyPick_)
          form_->ListKeyMoved(static_cast<int>(SendMessageW(from, LB_GETCURSEL, 0, 0)));
      }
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
      // Given back to the control that had it, unless that was the board.
      if (lastFocus_ && lastFocus_ != hwnd_ &&
          (GetWindowLongPtrW(lastFocus_, GWL_STYLE) & WS_VISIBLE)) {
        SetFocus(lastFocus_);
      } else {
        lastFocus_ = hwnd_;
        form_->BoardFocusChanged(true);
      }
      return 0;
    case WM_KILLFOCUS:
      form_->BoardFocusChanged(false);
      return 0;
    case WM_CLOSE:
      form_->CloseRequested();
      return 0;
    case WM_QUERYENDSESSION:
      // Logging off or shutting down is a close request too. The game ends
      // inside it; back here, the close was cancelled (the save failed and
      // the game stays open), so Windows is asked to wait.
      form_->CloseRequested();
      return FALSE;
    case WM_ENDSESSION:
      if (wp) form_->CloseRequested();
      return 0;
    default:
      return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

void TForm1::OnCaption(Control label, const std::string& text) {
  SetWindowTextW(Child(label), FromCp932(text).c_str());
  labelsChanged_ = true;
}

// In device pixels: the layout's bounds at the window's scale, a label as
// wide as its text in its font at that scale.
void TForm1::OnBounds(Control control, const ControlBounds& bounds) {
  const int i = Index(control);
  const ControlBounds b = ScaledBounds(bounds, scale_);
  const int width = b.width == kAutoWidth && IsLabel(control) ? MeasureLabel(i) : b.width;
  const RECT want{b.left, b.top, b.left + std::max(width, 0), b.top + std::max(b.height, 0)};
  if (IsPicture(control)) {
    pictures_[i].rect = want;
    return;
  }
  HWND h = children_[i];
  RECT now;
  GetWindowRect(h, &now);
  MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&now), 2);
  // Old pixels are never carried over: the bits a resize copies are the
  // text painted at once at the old width, and they landed as strokes in
  // the neighbouring line and holes in this one.
  if (EqualRect(&want, &now)) return;
  SetWindowPos(h, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  labelsChanged_ = labelsChanged_ || IsLabel(control);
}

void TForm1::OnVisible(Control control, bool visible) {
  if (IsPicture(control)) {
    pictures_[Index(control)].visible = visible;
    return;
  }
  HWND h = Child(control);
  if (!visible && GetFocus() == h) SetFocus(hwnd_);
  ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
  labelsChanged_ = labelsChanged_ || IsLabel(control);
}

void TForm1::OnTimer(bool enabled) {
  timerOn_ = enabled;
  enabled ? SetTimer(hwnd_, kTimer1, kTimer1Interval, nullptr) : KillTimer(hwnd_, kTimer1);
}

void TForm1::OnChecked(MenuItem item, bool checked) {
  CheckMenuItem(menuBar_, item == MenuItem::son ? kIdSon : kIdSoff,
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::OnListClear() { SendMessageW(Child(Control::ListBox1), LB_RESETCONTENT, 0, 0); }

void TForm1::OnListAppend(const std::string& entry) {
  const std::wstring text = FromCp932(entry);
  SendMessageW(Child(Control::ListBox1), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TForm1::OnListSelect(int index) {
  SendMessageW(Child(Control::ListBox1), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TForm1::OnFocus(Control control) {
  lastFocus_ = Child(control);
  SetFocus(lastFocus_);
}

void TForm1::OnBoard(const PixelBox& /*dirty*/, bool /*now*/) {
  ShowNow();
  // A label whose text, place or visibility changed is painted wholly, and
  // so are the others, after the surface: the two text lines lie 19 pixels
  // apart and none may keep a part of another's earlier paint.
  if (!labelsChanged_) return;
  labelsChanged_ = false;
  for (int i = 0; i < kLabelCount; ++i)
    if (IsWindowVisible(children_[i]))
      RedrawWindow(children_[i], nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TForm1::Later(std::function<void()> run) {
  later_.push_back(std::move(run));
  PostMessageW(hwnd_, kLaterMessage, 0, 0);
}

void TForm1::ShowNow() {
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
  HDC dc = GetDC(hwnd_);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = raster_.width();
  bi.bmiHeader.biHeight = -raster_.height();  // rows top down, as the raster keeps them
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(raster_.width()),
                    static_cast<DWORD>(raster_.height()), 0, 0, 0,
                    static_cast<UINT>(raster_.height()), raster_.pixels(), &bi, DIB_RGB_COLORS);
  // The picture on show, stretched to its control: pixels repeated, never
  // blended, as the toolkit's stretched picture control shows them. A
  // larger picture drawn down, between two of its sizes, is averaged.
  HDC mem = CreateCompatibleDC(dc);
  for (const Picture& p : pictures_) {
    if (!p.visible || !p.bitmap) continue;
    BITMAP bm{};
    GetObjectW(p.bitmap, sizeof bm, &bm);
    const RECT& r = p.rect;
    const bool down = bm.bmWidth > r.right - r.left || bm.bmHeight > r.bottom - r.top;
    SetStretchBltMode(dc, down ? HALFTONE : COLORONCOLOR);
    if (down) SetBrushOrgEx(dc, 0, 0, nullptr);
    HGDIOBJ old = SelectObject(mem, p.bitmap);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, 0, 0, bm.bmWidth,
               bm.bmHeight, SRCCOPY);
    SelectObject(mem, old);
  }
  DeleteDC(mem);
  ReleaseDC(hwnd_, dc);
}

void TForm1::PlayWaveToEnd(const std::string& file) {
  // Synchronous; a sound still playing is not cut off (SND_NOSTOP), and
  // without SND_NODEFAULT a missing or unplayable file gives the system's
  // default sound.
  using PlayFn = BOOL(WINAPI*)(LPCWSTR, UINT);
  static const auto play = reinterpret_cast<PlayFn>(LateBound(L"winmm.dll", "sndPlaySoundW"));
  if (play) play(FromCp932(file).c_str(), SND_SYNC | SND_NOSTOP);
}

void TForm1::ShowHelp() {
  const std::wstring folder = ProgramFolder();
  const std::wstring path = folder + FromCp932(kHelpFileName);
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ShowMessageBox(hwnd_, FromCp932(texts::kHelpMissing) + L"\n" + path,
                   FromCp932(texts::kHelpTitle), MB_OK, boxFont_);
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

std::optional<BoxAnswer> TForm1::MessageBox(const std::string& text, const std::string& caption,
                                            const BoxKind& kind) {
  const int pressed = ShowMessageBox(hwnd_, FromCp932(text), FromCp932(caption),
                                     BoxFlags(kind) | MB_APPLMODAL, boxFont_);
  for (const auto& [id, answer] : kBoxAnswers)
    if (pressed == id) return answer;
  return BoxButtonsOf(kind).dismissed;
}

void TForm1::ShowError(const std::string& message) {
  ShowMessageBox(hwnd_, FromCp932(message), FromCp932(kAppTitle), MB_OK | MB_ICONERROR, boxFont_);
}

}  // namespace kuvela
