// SPDX-License-Identifier: MIT
#include "win32/tests/wine_session.hpp"

#include <algorithm>
#include <cstdio>

namespace kuvela::wintest {

// Drives a program from outside its process and reports what it shows. Game starts the executable
// and owns its handle, and its window calls go through Window(), which polls for a visible
// top-level window of that process id and keeps the handle. Text comes back by messages and pixels
// by Shot, which copies the screen into its own memory, so InkBox, Sampled and SaveBmp still work
// after the display changes. ScreenDpi has to be constructed before the Game it should affect.
// Most failures return marker values, such as "<missing>", null or a negative number, instead of
// throwing.
std::wstring HereFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring p(path, n);
  return p.substr(0, p.find_last_of(L"\\/") + 1);
}

// Tick count and process id give the first number tried, and a taken name moves on to the next
// one. On any other error path_ stays empty.
TempDir::TempDir() {
  wchar_t base[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, base);
  for (unsigned n = GetTickCount() ^ GetCurrentProcessId();; ++n) {
    wchar_t name[MAX_PATH + 32];
    std::swprintf(name, std::size(name), L"%lskuvela-win-%08x", base, n);
    if (CreateDirectoryW(name, nullptr)) {
      path_ = name;
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return;
  }
}

TempDir::~TempDir() {
  // With an empty path RemoveTree would search "\*", the root of the current drive.
  if (!path_.empty()) RemoveTree(path_);
}

// Works depth first, because RemoveDirectoryW takes only an empty folder. Errors are ignored, so a
// file that cannot be deleted stays behind together with the folders above it.
void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = fd.cFileName;
      // These two entries name the folder itself and its parent; following them would recurse
      // without end or climb out of the tree.
      if (name == L"." || name == L"..") continue;
      const std::wstring full = path + L"\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(h, &fd));
    // The open search holds the folder, so it is closed before the folder is removed.
    FindClose(h);
  }
  RemoveDirectoryW(path.c_str());
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == bytes.size();
}

// Any failure to open gives "<missing>", not just an absent file, while an empty file gives an
// empty string. A read error ends the loop as the end of the file does.
std::string ReadBytes(const std::wstring& path) {
  // Sharing for writing lets this open a file that the program still has open for writing,
  // provided the program shares it for reading.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string out;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
  CloseHandle(h);
  return out;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring TextOf(HWND hwnd) {
  if (!hwnd) return L"<no window>";
  wchar_t buffer[512] = {};
  DWORD_PTR n = 0;
  // The window belongs to another process, so a plain SendMessage could block the test for good if
  // that process hangs. `n` receives the number of characters copied; longer texts are cut to fit
  // the buffer.
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, 5000, &n))
    return L"<no answer>";
  return std::wstring(buffer, n);
}

RECT ChildRect(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // The count of 2 converts the RECT as two corner points. With the parent's client area at (100,
  // 50), a child at screen (110, 70) gets left 10, top 20.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HBITMAP PixelBitmap(HDC dc, int width, int height, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  // A negative height stores the top row first, which lets Shot index pixels as y * width + x.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // The memory at `bits` belongs to the bitmap and goes with it when the caller deletes it.
  return CreateDIBSection(dc, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

Shot::Shot(int left, int top, int width, int height) : w_(width), h_(height) {
  px_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bmp = PixelBitmap(mem, width, height, &bits);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, width, height, screen, left, top, SRCCOPY);
  // GDI may batch the copy; the bits can be read directly only after a flush.
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  // The top byte carries no colour and is cleared, so pixels compare equal to plain 0xRRGGBB
  // values.
  for (std::size_t i = 0; i < px_.size(); ++i) px_[i] = p[i] & 0xFFFFFF;
  // A bitmap cannot be deleted while it is selected into a DC.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

std::uint32_t Shot::at(int x, int y) const {
  // Stored pixels have a zero top byte, so this value cannot be mistaken for one of them.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0xFF000000u;
  return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + x];
}

Shot Shot::Sampled(int step) const {
  Shot out;
  // Rounds up so a partial last cell is kept: width 5 at step 2 gives 3 columns, read at x = 0, 2
  // and 4. `step` must be at least 1.
  out.w_ = (w_ + step - 1) / step;
  out.h_ = (h_ + step - 1) / step;
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) out.px_.push_back(at(x * step, y * step));
  return out;
}

bool Shot::SaveBmp(const std::wstring& path) const {
  std::string b;
  auto put32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&b](std::uint32_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  const std::uint32_t row = static_cast<std::uint32_t>(w_) * 3;
  // BMP rows end on a 4-byte boundary: width 5 has 15 bytes and needs 1 more, width 4 has 12 and
  // needs none.
  const std::uint32_t pad = (4 - row % 4) % 4;
  const std::uint32_t size = (row + pad) * static_cast<std::uint32_t>(h_);
  b += "BM";
  // The pixels follow a 14-byte file header and a 40-byte info header, hence 54. The order of the
  // calls below is the layout of those headers.
  put32(54 + size);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(w_));
  put32(static_cast<std::uint32_t>(h_));
  put16(1);
  put16(24);
  put32(0);
  put32(size);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  // A positive height in the header means the bottom row comes first.
  for (int y = h_ - 1; y >= 0; --y) {
    for (int x = 0; x < w_; ++x) {
      const std::uint32_t c = at(x, y);
      b.push_back(static_cast<char>(c));
      b.push_back(static_cast<char>(c >> 8));
      b.push_back(static_cast<char>(c >> 16));
    }
    b.append(pad, '\0');
  }
  return WriteBytes(path, b);
}

namespace {
constexpr const wchar_t* kDesktopKey = L"Control Panel\\Desktop";
constexpr const wchar_t* kLogPixels = L"LogPixels";
}  // namespace

ScreenDpi::ScreenDpi(DWORD dpi) {
  DWORD size = sizeof old_;
  // The old value is read before it is overwritten. had_ stays false when there was none, and the
  // destructor then deletes the value instead of writing a zero.
  had_ = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &old_,
                      &size) == ERROR_SUCCESS;
  RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &dpi, sizeof dpi);
}

ScreenDpi::~ScreenDpi() {
  if (had_) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &old_, sizeof old_);
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
  }
}

RECT InkBox(const Shot& shot, const RECT& inside) {
  // Starts inside out, so the first dark pixel sets all four sides: for {0, 0, 10, 10} it starts
  // as {10, 10, -1, -1}, and a pixel at (3, 4) makes it {3, 4, 3, 4}. Right and bottom are
  // therefore the last dark pixel itself, not one past it.
  RECT ink{inside.right, inside.bottom, inside.left - 1, inside.top - 1};
  // Clamped to the screenshot because at() returns a blue of 0 outside it, which would count as
  // ink.
  for (int y = std::max(0L, inside.top); y < std::min<LONG>(inside.bottom, shot.height()); ++y)
    for (int x = std::max(0L, inside.left); x < std::min<LONG>(inside.right, shot.width()); ++x)
      if ((shot.at(x, y) & 0xFF) < 100) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.right = std::max<LONG>(ink.right, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.bottom = std::max<LONG>(ink.bottom, y);
      }
  return ink;
}

void ClickAt(int x, int y, Button b) {
  SetCursorPos(x, y);
  INPUT in[3] = {};
  const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int vw = GetSystemMetrics(SM_CXVIRTUALSCREEN), vh = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  in[0].type = INPUT_MOUSE;
  // Absolute moves run from 0 to 65535 across all monitors: on a desktop 1920 wide starting at 0,
  // x = 0 gives 0 and x = 1919 gives 65535. Subtracting vx handles monitors left of the main one,
  // where x is negative.
  in[0].mi.dx = static_cast<LONG>(((x - vx) * 65535LL + vw / 2) / (vw - 1));
  in[0].mi.dy = static_cast<LONG>(((y - vy) * 65535LL + vh / 2) / (vh - 1));
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  const DWORD down = b == Button::left    ? MOUSEEVENTF_LEFTDOWN
                     : b == Button::right ? MOUSEEVENTF_RIGHTDOWN
                                          : MOUSEEVENTF_MIDDLEDOWN;
  const DWORD up = b == Button::left    ? MOUSEEVENTF_LEFTUP
                   : b == Button::right ? MOUSEEVENTF_RIGHTUP
                                        : MOUSEEVENTF_MIDDLEUP;
  in[1].type = INPUT_MOUSE;
  in[1].mi.dwFlags = down;
  in[2].type = INPUT_MOUSE;
  in[2].mi.dwFlags = up;
  // Sent one at a time with pauses, so the program has time to handle the move before the press
  // and the press before the release.
  SendInput(1, &in[0], sizeof(INPUT));
  Sleep(30);
  SendInput(1, &in[1], sizeof(INPUT));
  Sleep(30);
  SendInput(1, &in[2], sizeof(INPUT));
  Sleep(30);
}

void PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = INPUT_KEYBOARD;
  in[0].ki.wVk = vk;
  in[1] = in[0];
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in[0], sizeof(INPUT));
  Sleep(30);
  SendInput(1, &in[1], sizeof(INPUT));
  Sleep(30);
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GetFocus would see only the calling thread's focus; this query works across processes.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

Game::Game(const std::wstring& folder, const std::wstring& exe) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write to the
  // command line, so it gets a modifiable string.
  std::wstring command = L"\"" + exe + L"\"";
  if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     folder.c_str(), &si, &pi)) {
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
  }
}

Game::~Game() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 99);
    // Termination is asynchronous. Waiting lets the process release its files before a TempDir
    // declared ahead of the Game removes its folder.
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

namespace {

struct FindArgs {
  DWORD pid;
  const wchar_t* cls;
  HWND found;
};

BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM lp) {
  auto* a = reinterpret_cast<FindArgs*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // Returning TRUE goes on to the next window; FALSE, on a match, ends the enumeration.
  if (pid != a->pid || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (lstrcmpW(cls, a->cls) != 0) return TRUE;
  a->found = hwnd;
  return FALSE;
}

HWND FindOf(DWORD pid, const wchar_t* cls) {
  FindArgs a{pid, cls, nullptr};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&a));
  return a.found;
}

}  // namespace

HWND Game::Window(int ms) {
  // Once found, the handle is kept and later calls return at once, even after the window has
  // closed.
  if (!window_) WaitFor([&] { return (window_ = FindOf(pid_, L"TForm1")) != nullptr; }, ms);
  return window_;
}

// `ms` applies separately to finding the window and to the title changing, so the whole wait can
// be about twice as long.
HWND Game::WindowWithProblem(int ms) {
  HWND w = Window(ms);
  if (!w) return nullptr;
  const bool ok = WaitFor(
      [&] {
        const std::wstring t = LabelText(0);
        // The second test rejects TextOf's markers, "<no window>" and "<no answer>", which would
        // otherwise pass as a changed title.
        return t != L"Label1" && t.rfind(L"<", 0) != 0;
      },
      ms);
  Sleep(300);  // the paint that follows settles on the display
  return ok ? w : nullptr;
}

HWND Game::Box(int ms) {
  HWND box = nullptr;
  // Searched anew on each call, since one run can open several boxes in turn.
  WaitFor([&] { return (box = FindOf(pid_, L"#32770")) != nullptr; }, ms);
  // The program relabels and moves the buttons while the box opens; the pause lets that finish
  // before their positions are read.
  if (box) Sleep(300);
  return box;
}

POINT Game::ClientOrigin() {
  POINT p{0, 0};
  ClientToScreen(Window(), &p);
  return p;
}

Shot Game::ShotOfClient() {
  RECT r;
  GetClientRect(Window(), &r);
  const POINT o = ClientOrigin();
  return Shot(o.x, o.y, r.right, r.bottom);
}

// The same 1000 + index that BuildControls gives its child windows, so the two must change
// together. Pictures have no window of their own and give null.
HWND Game::ControlWindow(int index) { return GetDlgItem(Window(), 1000 + index); }

bool Game::Running() { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

int Game::Wait(int ms) {
  // -2 marks a process that never started, apart from -1 for one still running.
  if (!process_) return -2;
  if (WaitForSingleObject(process_, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<int>(code);
}

int Game::Close(int ms) {
  // Posted, not sent, so a message box opened in answer to the close cannot block the caller; Wait
  // then returns -1 while the box stays open.
  PostMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  return Wait(ms);
}

std::wstring BoxText(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }

// False means the box has no such button. True means only that the input was sent: the click lands
// on whatever window is on top at that point.
bool ClickBoxButton(HWND box, int id) {
  HWND b = GetDlgItem(box, id);
  if (!b) return false;
  RECT r;
  GetWindowRect(b, &r);
  ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return true;
}

}  // namespace kuvela::wintest
