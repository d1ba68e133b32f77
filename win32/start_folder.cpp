// SPDX-License-Identifier: MIT
#include "win32/start_folder.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "files/bundled_sets.hpp"
#include "files/play_folder.hpp"
#include "play/start_up.hpp"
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

// The installer's data folder, %APPDATA%\Kuvela: the working folder of the
// first set's Start menu entry, and the parent of every other set's.
std::wstring InstalledDataFolder() {
  wchar_t appdata[MAX_PATH * 4] = {};
  const DWORD n =
      GetEnvironmentVariableW(L"APPDATA", appdata, static_cast<DWORD>(std::size(appdata)));
  if (n == 0 || n >= std::size(appdata)) return L"";
  return std::wstring(appdata, n) + L"\\Kuvela";
}

// A box of the start, before the window is there; what was pressed.
int StartBox(const std::wstring& text, UINT flags) {
  HFONT font = CreateGothicFont(12);
  const int answer = ShowMessageBox(nullptr, text, FromCp932(kAppTitle), flags, font);
  DeleteObject(font);
  return answer;
}

class WinStart : public StartPlatform {
 public:
  void Failed(const std::string& japanese, const std::string& english) override {
    StartBox(FromUtf8(japanese + "\n\n" + english), MB_OK | MB_ICONERROR);
  }
  // The player may start the set afresh, the damaged file kept aside,
  // instead of deleting it by hand.
  bool AskToStartAfresh(const std::string&, const BundledSet&) override {
    std::error_code ec;
    const std::wstring file =
        std::filesystem::current_path(ec).wstring() + L"\\" + FromUtf8(kProgressFileName);
    const std::wstring text =
        FromUtf8("データファイルが異常です\n") + file + L"\n" +
        FromUtf8(
            "新しく始めますか？ このファイルは別の名前で残ります。\n\nThe progress file is "
            "damaged and no backup holds its marks. Yes starts the set afresh and keeps "
            "the file beside the new one as kuvela31.DAT.damaged-YYYYMMDD-HHMMSS; No ends.");
    return StartBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
  }
};

}  // namespace

StartResult StartHere(const BundledSet*& played) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  const std::wstring program = ProgramFolder();  // with its final backslash
  // Folders by names without a final backslash: MinGW's equivalent() finds
  // no folder by such a name.
  const fs::path folder = fs::path(program).parent_path();
  const BundledSet* set = ec ? nullptr : SetOfPlayFolder(here, InstalledDataFolder(), true);
  played = set ? set : &SetOfProgramCopy(here, folder, L"kuvela.exe");
  StartPlan plan;
  plan.set = played;
  // The working folder by its relative name: no code page can spoil it.
  plan.play = ".";
  WinStart platform;
  // Only the installed game's play folders are prepared: a copy started
  // anywhere else (the zip's folders, a folder of the user's own) finds its
  // files as they are. The set's own bundle beside the program: its
  // collection, its first progress file and the digests of its own
  // editions, so that an upgrade only ever brings a later edition of the
  // same set. The sound is the program's, one for every set. A program with
  // no such bundle beside it (the zip's copies, unpacked there) leaves the
  // folder as it is.
  const fs::path own =
      set && !set->folder.empty() ? (folder / fs::path(set->folder)).make_preferred() : folder;
  if (set && !program.empty() && !(fs::equivalent(own, here, ec) || ec)) {
    const std::string from = Narrow(own.wstring() + L"\\");
    const std::string sound = Narrow(program);
    if (!from.empty() && !sound.empty()) {
      plan.bundle.folder = from;
      plan.bundle.sound = sound + kSoundFileName;
      plan.bundle.earlier = ReadDigestList(from + "bundled-collections.sha256");
    }
  }
  return PrepareStart(plan, platform);
}

}  // namespace kuvela
