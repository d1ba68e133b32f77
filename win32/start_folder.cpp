// SPDX-License-Identifier: MIT
#include "win32/start_folder.hpp"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/play_folder.hpp"
#include "play/texts.hpp"
// Windows' own header through the window's, which keeps its macros off the
// shared names.
#include "win32/tform1.hpp"
#include "win32/win_text.hpp"

namespace kuvela {
namespace {

std::wstring FromUtf8(const std::string& text) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// The narrow name the C library's fopen takes, in the ANSI code page; a
// folder whose name that page cannot spell goes by its short name. Empty
// when neither serves.
std::string Narrow(const std::wstring& text) {
  const auto convert = [](const std::wstring& wide, std::string& out) {
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                      static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
    out.assign(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        out.data(), n, nullptr, &lossy);
    return !lossy;
  };
  std::string out;
  if (convert(text, out)) return out;
  wchar_t short_name[MAX_PATH * 4] = {};
  const DWORD n =
      GetShortPathNameW(text.c_str(), short_name, static_cast<DWORD>(std::size(short_name)));
  if (n > 0 && n < std::size(short_name) && convert(short_name, out)) return out;
  return "";
}

// The installer's data folder, %APPDATA%\Kuvela, the working folder of its
// Start menu entry.
std::wstring InstalledDataFolder() {
  wchar_t appdata[MAX_PATH * 4] = {};
  const DWORD n =
      GetEnvironmentVariableW(L"APPDATA", appdata, static_cast<DWORD>(std::size(appdata)));
  if (n == 0 || n >= std::size(appdata)) return L"";
  return std::wstring(appdata, n) + L"\\Kuvela";
}

}  // namespace

bool PrepareStartFolder() {
  namespace fs = std::filesystem;
  // Only the installed game's data folder: a copy started anywhere else (the
  // zip's folder, a folder of the user's own) finds its files as they are.
  const std::wstring data = InstalledDataFolder();
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (data.empty() || ec || !fs::equivalent(here, fs::path(data), ec) || ec) return true;
  const std::wstring program = ProgramFolder();  // with its final backslash
  if (fs::equivalent(fs::path(program), here, ec) || ec) return true;
  const std::string from = Narrow(program);
  if (from.empty()) return true;

  Bundle bundle;
  bundle.folder = from;
  bundle.sound = bundle.folder + kSoundFileName;
  bundle.earlier = ReadDigestList(bundle.folder + "bundled-collections.sha256");
  // The working folder by its relative name: no code page can spoil it.
  const PlayFolderReport report = PreparePlayFolder(".", bundle);
  if (report.error.empty()) return true;
  HFONT font = CreateGothicFont(12);
  ShowMessageBox(nullptr, FromUtf8(JapaneseWords(report) + "\n\n" + report.error),
                 FromCp932(kAppTitle), MB_OK | MB_ICONERROR, font);
  DeleteObject(font);
  return false;
}

}  // namespace kuvela
