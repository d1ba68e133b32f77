// SPDX-License-Identifier: MIT
// kuvela.exe: opens its files in the working directory (the program's own
// folder when started from the zip, where each set's folder has a copy of
// the program; a set's own play folder under %APPDATA%\Kuvela when started
// from that set's Start menu entry, which the start brings up to date).
#include <algorithm>
#include <exception>

#include "play/start_up.hpp"
#include "play/texts.hpp"
#include "win32/start_folder.hpp"
#include "win32/tform1.hpp"
#include "win32/win_text.hpp"

namespace {

// The application's default title, before the window names it: the
// program's file name without its extension.
std::wstring DefaultTitle() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring name(path, n);
  const std::size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

int AlreadyRunning() {
  HFONT font = kuvela::CreateGothicFont(12);
  // The plain dialog: no icon, OK only.
  kuvela::ShowMessageBox(nullptr, kuvela::FromCp932(kuvela::texts::kAlreadyRunning), DefaultTitle(),
                         MB_OK, font);
  DeleteObject(font);
  // The user started the game to play it: the copy that runs comes to the
  // front, out of the taskbar if it was minimized. The box just closed was
  // the foreground window, so Windows lets this process hand that on. The
  // title as well as the class: other programs name their window TForm1.
  // Whichever set it plays, its title begins with the program's.
  const std::wstring title = kuvela::FromCp932(kuvela::kAppTitle);
  for (HWND running = nullptr;
       (running = FindWindowExW(nullptr, running, kuvela::kWindowClass, nullptr)) != nullptr;) {
    wchar_t text[256] = {};
    const int n = GetWindowTextW(running, text, static_cast<int>(std::size(text)));
    const std::wstring seen(text, static_cast<std::size_t>(std::max(n, 0)));
    if (seen != title && seen.rfind(title + L" ", 0) != 0) continue;
    if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
    break;
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  const kuvela::BundledSet* set = nullptr;
  switch (kuvela::StartHere(set)) {
    case kuvela::StartResult::kRunning:
      return AlreadyRunning();
    case kuvela::StartResult::kStop:
      return 0;
    case kuvela::StartResult::kPlay:
      break;
  }

  try {
    kuvela::TForm1 window;
    if (!window.Create(instance)) return 0;
    SetWindowTextW(window.hwnd(), kuvela::FromCp932(kuvela::WindowCaption(*set)).c_str());
    ShowWindow(window.hwnd(), show == SW_HIDE ? SW_SHOWNORMAL : show);
    UpdateWindow(window.hwnd());
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (window.PreTranslate(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  } catch (const std::exception& e) {
    HFONT font = kuvela::CreateGothicFont(12);
    kuvela::ShowMessageBox(nullptr, kuvela::FromCp932(e.what()),
                           kuvela::FromCp932(kuvela::kAppTitle), MB_OK | MB_ICONERROR, font);
    DeleteObject(font);
  }
  return 0;
}
