// SPDX-License-Identifier: MIT
// The installer as a user meets it, run silently (/S) under Wine: it puts
// the game into the per-user program folder without asking for rights,
// seeds the data folder without overwriting progress, makes a Start menu
// entry that starts the game in that folder, and its uninstaller takes the
// program away and leaves the progress file. The licence travels with both
// ways to ship, and the installer and uninstaller speak the system's
// language (the locales come from scripts/windows-test.sh). Every bundled
// set has an entry, a bundle and a play folder of its own, and a folder of
// its own in the zip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/cp932_literal.hpp"
#include "core/game_state.hpp"
#include "files/bundled_sets.hpp"
#include "files/problem_file.hpp"
#include "files/sha256.hpp"
#include "play/view.hpp"
#include "win32/tests/wine_session.hpp"
#include "win32/tform1.hpp"
#include "win32/win_text.hpp"

namespace kuvela {
namespace {

using kuvela::operator""_cp932;
using wintest::Exists;
using wintest::Game;

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) out = path;
  CoTaskMemFree(path);
  return out;
}

// The installer, and where it puts the program, the user's data folder and
// the Start-menu entry.
struct InstallPlaces {
  std::wstring setup = wintest::HereFolder() + L"..\\dist\\kuvela-setup.exe";
  std::wstring programs = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Kuvela";
  std::wstring data = KnownFolder(FOLDERID_RoamingAppData) + L"\\Kuvela";
  std::wstring lnk = KnownFolder(FOLDERID_Programs) + L"\\Kuvela\\Kuvela.lnk";
};

// Runs a program with its arguments and waits for it; its exit status.
int RunAndWait(const std::wstring& exe, const std::wstring& args, int ms = 120000) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring command = L"\"" + exe + L"\" " + args;
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi))
    return -2;
  CloseHandle(pi.hThread);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(pi.hProcess, static_cast<DWORD>(ms)) == WAIT_OBJECT_0)
    GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

struct Shortcut {
  std::wstring target, workingFolder;
};

// What the shell reads from a .lnk file when the user picks the entry.
bool ReadShortcut(const std::wstring& lnk, Shortcut& out) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return false;
  bool ok = false;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(lnk.c_str(), STGM_READ))) {
      wchar_t buffer[MAX_PATH * 2] = {};
      ok = SUCCEEDED(link->GetPath(buffer, MAX_PATH * 2, nullptr, 0));
      out.target = buffer;
      buffer[0] = 0;
      ok = ok && SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH * 2));
      out.workingFolder = buffer;
    }
    file->Release();
  }
  link->Release();
  return ok;
}

std::wstring Widen(const std::string& s) {
  std::wstring out(s.size(), L'\0');
  out.resize(static_cast<std::size_t>(MultiByteToWideChar(
      CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), static_cast<int>(out.size()))));
  return out;
}

// The root LICENSE as shipped: LICENSE.txt, with the line ends Notepad
// expects.
std::string ShippedLicence() {
  std::string out;
  for (char c : wintest::ReadBytes(Widen(KUVELA_SOURCE_LICENSE))) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The licence's copyright line, which the version information repeats.
std::wstring CopyrightLine() {
  const std::string licence = wintest::ReadBytes(Widen(KUVELA_SOURCE_LICENSE));
  const std::size_t at = licence.find("Copyright");
  return at == std::string::npos ? L"<no copyright line>"
                                 : Widen(licence.substr(at, licence.find('\n', at) - at));
}

// A string of a program's version information, in its first translation,
// as Explorer's Details tab reads it.
std::wstring VersionString(const std::wstring& exe, const std::wstring& name) {
  DWORD handle = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(exe.c_str(), &handle));
  if (info.empty() ||
      !GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()))
    return L"<no version information>";
  WORD* translation = nullptr;
  UINT n = 0;
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &n) ||
      n < 2 * sizeof(WORD))
    return L"<no translation>";
  wchar_t key[128];
  swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1],
           name.c_str());
  wchar_t* value = nullptr;
  if (!VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&value), &n) || n == 0)
    return L"<no " + name + L">";
  return value;
}

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kuvela";

std::wstring UninstallText(const wchar_t* name) {
  wchar_t buffer[1024] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return L"<no " + std::wstring(name) + L">";
  return buffer;
}

// The DWORD, or -1 when there is none.
long long UninstallNumber(const wchar_t* name) {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS)
    return -1;
  return value;
}

// The files of a folder and its subfolders: their count and bytes.
void Measure(const std::wstring& folder, long long& files, long long& bytes) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Measure(folder + L"\\" + name, files, bytes);
    } else {
      ++files;
      bytes += (static_cast<long long>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
    }
  } while (FindNextFileW(h, &fd));
  FindClose(h);
}

bool SameFolder(std::wstring a, std::wstring b) {
  while (!a.empty() && (a.back() == L'\\' || a.back() == L'/')) a.pop_back();
  while (!b.empty() && (b.back() == L'\\' || b.back() == L'/')) b.pop_back();
  return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

// The bundled sets' places: the bundle the installer puts in the program
// folder, the play folder, the Start menu entry in the installer's language
// and the one of the other language (none for the first set, whose entry
// keeps its name), and the set's folder in the unpacked zip.
struct SetPlaces {
  std::wstring bundle, data, lnk, other_lnk, zip;
};

// A collection's bytes as a failure shows them: its digest and size.
std::string Summary(const std::string& bytes) {
  if (bytes == "<missing>") return bytes;
  return Sha256Hex(bytes) + " (" + std::to_string(bytes.size()) + " bytes)";
}

std::wstring Piece(std::string_view name) {
  std::wstring out = Widen(std::string(name));
  for (wchar_t& c : out) {
    if (c == L'/') c = L'\\';
  }
  return out;
}

bool JapaneseSystem() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

// The zip's one folder, as unpacked by scripts/windows-test.sh
// (KUVELA_UNZIPPED), else the folder the zip is packed from.
std::wstring ZipFolder() {
  wchar_t env[MAX_PATH * 2] = {};
  return GetEnvironmentVariableW(L"KUVELA_UNZIPPED", env, MAX_PATH * 2) > 0
             ? std::wstring(env)
             : wintest::HereFolder() + L"..\\dist\\stage\\Kuvela";
}

SetPlaces PlacesOf(const BundledSet& set, bool japanese = JapaneseSystem()) {
  const InstallPlaces places;
  const std::wstring entries = places.lnk.substr(0, places.lnk.find_last_of(L'\\') + 1);
  SetPlaces out;
  const std::wstring folder = set.folder.empty() ? L"" : L"\\" + Piece(set.folder);
  const std::wstring play = set.play.empty() ? L"" : L"\\" + Piece(set.play);
  out.bundle = places.programs + folder;
  out.data = places.data + play;
  out.zip = ZipFolder() + play;
  if (set.play.empty()) {
    out.lnk = places.lnk;
  } else {
    const std::wstring ja = entries + L"Kuvela " + Widen(std::string(set.title_ja)) + L".lnk";
    const std::wstring en = entries + L"Kuvela " + Widen(std::string(set.title_en)) + L".lnk";
    out.lnk = japanese ? ja : en;
    out.other_lnk = japanese ? en : ja;
  }
  return out;
}

// A set's folder in the source tree, through Wine's Z: drive.
std::wstring SourceFolder(const BundledSet& set) {
  return Widen(KUVELA_SOURCE_ASSETS) +
         (set.folder.empty() ? L"" : L"/" + Widen(std::string(set.folder)));
}

// A progress file for 109 problems with the first `solved` solved, the sound
// on: the game opens on the next problem.
std::string ProgressSolvingFirst(int solved) {
  std::string out = "00000000\r\n";
  for (int n = 1; n <= 109; ++n) out += n <= solved ? "正解済み\r\n"_cp932 : "--------\r\n";
  return out;
}

// The note of problem `n` of a collection, as the window shows it.
std::wstring NoteOf(const std::wstring& collection, int n) {
  auto gs = std::make_unique<GameState>();
  std::string path(collection.begin(), collection.end());
  if (!ReadProblemFile(*gs, path)) return L"<unreadable " + collection + L">";
  return FromCp932(gs->Notes[n]);
}

// The game started in `folder` opens problem `n` of the collection there,
// and keeps its lock in that folder while it runs; closed, it exits cleanly.
void ExpectPlays(const std::wstring& folder, const std::wstring& exe, int n,
                 const BundledSet& set) {
  Game game(folder, exe);
  ASSERT_NE(game.WindowWithProblem(), nullptr);
  // Every set's window but the basic one's says which set it is.
  EXPECT_EQ(wintest::TextOf(game.WindowWithProblem()),
            &set == &kDefaultSet ? std::wstring(L"KuvelaVer3.1")
                                 : L"KuvelaVer3.1 " + Widen(std::string(set.title_ja)));
  EXPECT_EQ(game.LabelText(Index(Control::Label1)).rfind(L"第" + std::to_wstring(n) + L"問:", 0),
            0u)
      << ::testing::PrintToString(game.LabelText(Index(Control::Label1)));
  EXPECT_EQ(game.LabelText(Index(Control::Label3)), NoteOf(folder + L"\\kuvela31.PZL", n));
  EXPECT_TRUE(Exists(folder + L"\\kuvela31.lock")) << "the play folder is the working folder";
  EXPECT_EQ(game.Close(), 0);
}

// The Start menu entries of the Kuvela folder.
int EntryCount() {
  const InstallPlaces places;
  const std::wstring entries = places.lnk.substr(0, places.lnk.find_last_of(L'\\'));
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((entries + L"\\*.lnk").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do ++n;
  while (FindNextFileW(h, &fd));
  FindClose(h);
  return n;
}

// The zip's one folder, as unpacked by scripts/windows-test.sh
// (KUVELA_UNZIPPED), else the folder the zip is packed from: started there,
// as a double click in Explorer starts it, the game finds everything beside
// itself.
TEST(Zip, TheUnpackedFolderRunsAsItIs) {
  wchar_t env[MAX_PATH * 2] = {};
  std::wstring folder = GetEnvironmentVariableW(L"KUVELA_UNZIPPED", env, MAX_PATH * 2) > 0
                            ? std::wstring(env)
                            : wintest::HereFolder() + L"..\\dist\\stage\\Kuvela";
  ASSERT_TRUE(Exists(folder + L"\\kuvela.exe")) << "no unpacked zip";
  for (const wchar_t* f :
       {L"kuvela-tool.exe", L"kuvela31.PZL", L"kuvela31.DAT", L"kuvela31.wav", L"Kuvela31.html"})
    EXPECT_TRUE(Exists(folder + L"\\" + f)) << f;
  EXPECT_EQ(wintest::ReadBytes(folder + L"\\LICENSE.txt"), ShippedLicence());
  EXPECT_EQ(VersionString(folder + L"\\kuvela.exe", L"LegalCopyright"), CopyrightLine());
  const std::string progress = wintest::ReadBytes(folder + L"\\kuvela31.DAT");
  {
    Game game(folder, folder + L"\\kuvela.exe");
    HWND w = game.WindowWithProblem();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(game.LabelText(0).rfind(L"第1問:", 0), 0u) << "the bundled collection loaded";
    EXPECT_EQ(game.Close(), 0);
  }
  EXPECT_EQ(wintest::ReadBytes(folder + L"\\kuvela31.DAT"), progress);
  EXPECT_FALSE(Exists(folder + L"\\kuvela31.lock")) << "the lock goes with the process";
}

TEST(Installer, SilentPerUserInstallStartMenuEntryAndUninstallKeepingProgress) {
  const auto [setup, programs, data, lnk] = InstallPlaces();
  ASSERT_TRUE(Exists(setup)) << "no kuvela-setup.exe";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));

  ASSERT_FALSE(Exists(programs + L"\\kuvela.exe")) << "a fresh prefix";
  wintest::RemoveTree(data);

  ASSERT_EQ(RunAndWait(setup, L"/S"), 0);
  for (const wchar_t* f : {L"kuvela.exe", L"kuvela-tool.exe", L"Kuvela31.html", L"uninstall.exe"})
    EXPECT_TRUE(Exists(programs + L"\\" + f)) << "program folder: " << f;
  const std::string seed = wintest::ReadBytes(programs + L"\\kuvela31.DAT");
  for (const wchar_t* f : {L"kuvela31.PZL", L"kuvela31.DAT", L"kuvela31.wav"})
    EXPECT_TRUE(Exists(data + L"\\" + f)) << "data folder: " << f;
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), seed);

  // The licence beside the program, its copyright in the version
  // information of the game and of the installer, and what Apps & features
  // shows: the size on disk in KiB, and a help link that opens the help.
  EXPECT_EQ(wintest::ReadBytes(programs + L"\\LICENSE.txt"), ShippedLicence());
  for (const std::wstring& exe : {programs + L"\\kuvela.exe", setup})
    EXPECT_EQ(VersionString(exe, L"LegalCopyright"), CopyrightLine()) << exe;
  long long files = 0, bytes = 0;
  Measure(programs, files, bytes);
  const long long kib = UninstallNumber(L"EstimatedSize");
  EXPECT_GT(bytes, 0);
  EXPECT_LE(bytes / 1024 - files, kib);
  EXPECT_LE(kib, bytes / 1024 + files);
  EXPECT_TRUE(SameFolder(UninstallText(L"HelpLink"), programs + L"\\Kuvela31.html"));

  // The user's own progress, then the installer once more: it stays.
  // The sound switched: the first token flipped.
  const std::string rest = seed.substr(seed.find("\r\n"));
  const std::string mine = (seed.rfind("--------", 0) == 0 ? "00000000" : "--------") + rest;
  ASSERT_TRUE(wintest::WriteBytes(data + L"\\kuvela31.DAT", mine));
  ASSERT_EQ(RunAndWait(setup, L"/S"), 0);
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), mine) << "never overwritten";

  // The Start menu entry starts the installed game in the data folder.
  Shortcut entry;
  ASSERT_TRUE(ReadShortcut(lnk, entry)) << "no Start menu entry";
  EXPECT_TRUE(SameFolder(entry.target, programs + L"\\kuvela.exe"));
  EXPECT_TRUE(SameFolder(entry.workingFolder, data));
  {
    Game game(entry.workingFolder, entry.target);
    HWND w = game.WindowWithProblem();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(game.LabelText(0).rfind(L"第1問:", 0), 0u) << "the bundled collection loaded";
    EXPECT_TRUE(Exists(data + L"\\kuvela31.lock")) << "the play folder is the data folder";
    EXPECT_EQ(game.Close(), 0);
  }

  // The uninstaller runs from a copy of itself and returns at once; the
  // program goes, the progress stays.
  ASSERT_EQ(RunAndWait(programs + L"\\uninstall.exe", L"/S"), 0);
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(programs + L"\\kuvela.exe"); }, 60000));
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(lnk); }, 60000));
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), mine);
  EXPECT_TRUE(Exists(data + L"\\kuvela31.PZL"));
  CoUninitialize();
}

struct Found {
  const wchar_t* caption;
  HWND hwnd = nullptr;
};

BOOL CALLBACK FindCaption(HWND hwnd, LPARAM lp) {
  auto* found = reinterpret_cast<Found*>(lp);
  if (IsWindowVisible(hwnd) && wintest::TextOf(hwnd).find(found->caption) != std::wstring::npos) {
    found->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window whose caption holds `caption`, of any process:
// the uninstaller runs from a copy of itself.
HWND TopLevelWithCaption(const wchar_t* caption, int ms = 30000) {
  Found found{caption};
  wintest::WaitFor(
      [&] {
        EnumWindows(FindCaption, reinterpret_cast<LPARAM>(&found));
        return found.hwnd != nullptr;
      },
      ms);
  return found.hwnd;
}

BOOL CALLBACK FindCheckBox(HWND hwnd, LPARAM lp) {
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
  if (IsWindowVisible(hwnd) && lstrcmpiW(cls, L"Button") == 0 &&
      (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)) {
    *reinterpret_cast<HWND*>(lp) = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND CheckBoxOf(HWND dialog) {
  HWND box = nullptr;
  EnumChildWindows(dialog, FindCheckBox, reinterpret_cast<LPARAM>(&box));
  return box;
}

// Ends the process of a window left open by a failed check: it shares the
// test's output, which the test runner waits on.
class EndsWithScope {
 public:
  explicit EndsWithScope(HWND& hwnd) : hwnd_(hwnd) {}
  ~EndsWithScope() {
    DWORD pid = 0;
    if (!hwnd_ || !IsWindow(hwnd_) || !GetWindowThreadProcessId(hwnd_, &pid)) return;
    if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
      TerminateProcess(p, 1);
      WaitForSingleObject(p, 10000);
      CloseHandle(p);
    }
  }
  EndsWithScope(const EndsWithScope&) = delete;
  EndsWithScope& operator=(const EndsWithScope&) = delete;

 private:
  HWND& hwnd_;
};

// Takes away, silently, what a failed check left installed, so that the
// next run meets a fresh prefix.
class UninstallsWithScope {
 public:
  explicit UninstallsWithScope(std::wstring programs) : programs_(std::move(programs)) {}
  ~UninstallsWithScope() {
    if (!Exists(programs_ + L"\\uninstall.exe")) return;
    RunAndWait(programs_ + L"\\uninstall.exe", L"/S");
    wintest::WaitFor([&] { return !Exists(programs_ + L"\\kuvela.exe"); }, 60000);
  }
  UninstallsWithScope(const UninstallsWithScope&) = delete;
  UninstallsWithScope& operator=(const UninstallsWithScope&) = delete;

 private:
  std::wstring programs_;
};

// The installer run silently into a prefix that has never had the game,
// with no data folder left from an earlier test; COM is ready for the
// shortcuts to be read.
void InstallIntoAFreshPrefix(const InstallPlaces& places) {
  ASSERT_TRUE(Exists(places.setup)) << "no kuvela-setup.exe";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  ASSERT_FALSE(Exists(places.programs + L"\\kuvela.exe")) << "a fresh prefix";
  wintest::RemoveTree(places.data);
  ASSERT_EQ(RunAndWait(places.setup, L"/S"), 0);
}

void ClickMiddle(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  wintest::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Under each system language the installer and the uninstaller speak that
// language, and English when they do not have it; the uninstaller offers,
// unticked, to remove the data folder, and removes it only when ticked.
// Wine takes the system's language from the Unix locale a process starts
// in, so each run has its locale from outside (LC_ALL, one run per locale in
// win32/CMakeLists.txt; none is the C locale, English).
TEST(Installer, SpeaksTheSystemsLanguageAndRemovesProgressOnlyWhenAsked) {
  struct Case {
    const wchar_t* locale;
    LANGID system;            // the language Wine takes from the locale
    const wchar_t* language;  // the one NSIS went with, as it records it
    const wchar_t* cancel;    // the Cancel button of NSIS's own pages
    const wchar_t* option;    // a part of the option's text
    bool tick;
  };
  // The last: any other language.
  const Case cases[] = {
      {L"ja_JP", 0x0411, L"1041", L"キャンセル", L"も削除する", true},
      {L"en_US", 0x0409, L"1033", L"Cancel", L"Also delete", false},
      {L"de_DE", 0x0407, L"1033", L"Cancel", L"Also delete", true},
      {nullptr, 0, L"1033", L"Cancel", L"Also delete", true},
  };
  const LANGID system = GetUserDefaultUILanguage();
  wchar_t env[64] = {};
  const std::wstring asked = GetEnvironmentVariableW(L"LC_ALL", env, 64) > 0 ? env : L"";
  for (const Case& c : cases) {
    if (c.locale && asked.rfind(c.locale, 0) == 0) {
      ASSERT_EQ(system, c.system) << "Wine did not take the locale "
                                  << std::string(asked.begin(), asked.end())
                                  << " (scripts/windows-test.sh makes it)";
    }
  }
  const Case* c = cases;
  while (c->locale && c->system != system) ++c;

  const InstallPlaces places;
  const std::wstring& setup = places.setup;
  const std::wstring& programs = places.programs;
  const std::wstring& data = places.data;
  ASSERT_TRUE(Exists(setup)) << "no kuvela-setup.exe";
  ASSERT_FALSE(Exists(programs + L"\\kuvela.exe")) << "a fresh prefix";
  wintest::RemoveTree(data);
  ASSERT_EQ(RunAndWait(setup, L"/S"), 0);
  UninstallsWithScope uninstalls(programs);
  ASSERT_TRUE(Exists(data + L"\\kuvela31.DAT"));
  EXPECT_EQ(UninstallText(L"Installer Language"), c->language);
  // Every set's entry is named in that language, the first set's as it
  // always was.
  const bool japanese = std::wstring(c->language) == L"1041";
  for (const BundledSet& set : kBundledSets) {
    const SetPlaces p = PlacesOf(set, japanese);
    EXPECT_TRUE(Exists(p.lnk)) << ::testing::PrintToString(p.lnk);
    EXPECT_FALSE(!p.other_lnk.empty() && Exists(p.other_lnk))
        << ::testing::PrintToString(p.other_lnk);
    EXPECT_TRUE(Exists(p.data + L"\\kuvela31.DAT")) << set.name;
  }

  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const std::wstring uninstaller = programs + L"\\uninstall.exe";
  std::wstring command = L"\"" + uninstaller + L"\"";
  ASSERT_TRUE(CreateProcessW(uninstaller.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &si, &pi));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  HWND dialog = TopLevelWithCaption(L"KuvelaVer3.1");
  EndsWithScope ends(dialog);
  ASSERT_NE(dialog, nullptr) << "no uninstaller window";
  HWND option = nullptr;
  ASSERT_TRUE(wintest::WaitFor([&] { return (option = CheckBoxOf(dialog)) != nullptr; }))
      << "no option on the uninstaller's first page";
  EXPECT_NE(wintest::TextOf(option).find(c->option), std::wstring::npos)
      << "the option says " << ::testing::PrintToString(wintest::TextOf(option));
  EXPECT_EQ(wintest::TextOf(GetDlgItem(dialog, IDCANCEL)), c->cancel);
  EXPECT_EQ(SendMessageW(option, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "never ticked at first";
  SetForegroundWindow(dialog);
  if (c->tick) {
    ClickMiddle(option);
    EXPECT_TRUE(wintest::WaitFor(
        [&] { return SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
  }
  // Next, then Uninstall on the confirmation page, then Close.
  HWND next = GetDlgItem(dialog, IDOK);
  ClickMiddle(next);
  ASSERT_TRUE(wintest::WaitFor([&] { return !IsWindow(option); })) << "still on the option";
  ClickMiddle(next);
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(programs + L"\\kuvela.exe"); }, 60000));
  ASSERT_TRUE(wintest::WaitFor([&] { return IsWindowEnabled(next) != FALSE; }, 60000));
  ClickMiddle(next);
  EXPECT_TRUE(wintest::WaitFor([&] { return !IsWindow(dialog); }, 20000));

  EXPECT_EQ(Exists(data), !c->tick) << "the data folder goes only when the user asks";
  for (const BundledSet& set : kBundledSets) {
    const SetPlaces p = PlacesOf(set, japanese);
    EXPECT_EQ(Exists(p.data + L"\\kuvela31.DAT"), !c->tick)
        << "every set's folder with it: " << set.name;
    EXPECT_FALSE(Exists(p.lnk)) << ::testing::PrintToString(p.lnk);
  }
  EXPECT_EQ(UninstallText(L"DisplayName"), L"<no DisplayName>");
  wintest::RemoveTree(data);
}

// A button's caption as the screen shows it: its ink stands clear of the
// button's edges on both sides (a caption wider than its button is cut at
// them). The button is read without the focus, whose dotted frame would
// count as ink.
void ExpectWholeCaption(HWND button) {
  RECT r;
  GetWindowRect(button, &r);
  const wintest::Shot shot(r.left, r.top, r.right - r.left, r.bottom - r.top);
  const RECT inside{1, 1, shot.width() - 1, shot.height() - 1};
  const RECT ink = wintest::InkBox(shot, inside);
  SCOPED_TRACE(::testing::PrintToString(wintest::TextOf(button)));
  ASSERT_GE(ink.right, ink.left) << "no caption drawn";
  EXPECT_GE(ink.left, 5) << "the caption runs into the left edge";
  EXPECT_LE(ink.right, shot.width() - 6) << "the caption runs into the right edge";
}

// Yellow pixels of a window's client area inside `part` (client pixels):
// the board in the installer's pictures.
int YellowIn(HWND window, const RECT& part) {
  POINT o{0, 0};
  ClientToScreen(window, &o);
  const wintest::Shot shot(o.x + part.left, o.y + part.top, part.right - part.left,
                           part.bottom - part.top);
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) n += shot.at(x, y) == 0xFFFF00;
  return n;
}

// The pages a user walks through, at 96 and 192 dpi, in the system's
// language: a welcome page with the side picture, the folder page with the
// header's picture and every button's caption whole (the Japanese
// インストール(I) was cut), and the last page's box to start the game,
// ticked at first, which starts the game and, unticked, starts nothing.
// The picture at 192 dpi is the one drawn at twice the size, not the 1x
// one enlarged.
TEST(Installer, PagesWelcomeShowWholeCaptionsAndOfferToStartTheGame) {
  const InstallPlaces places;
  const bool japanese = JapaneseSystem();
  ASSERT_TRUE(Exists(places.setup)) << "no kuvela-setup.exe";
  for (const DWORD dpi : {96u, 192u}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const wintest::ScreenDpi screen(dpi);
    ASSERT_FALSE(Exists(places.programs + L"\\kuvela.exe")) << "a fresh prefix";
    wintest::RemoveTree(places.data);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring command = L"\"" + places.setup + L"\"";
    ASSERT_TRUE(CreateProcessW(places.setup.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &si, &pi));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    HWND dialog = TopLevelWithCaption(L"KuvelaVer3.1");
    EndsWithScope ends(dialog);
    UninstallsWithScope uninstalls(places.programs);
    ASSERT_NE(dialog, nullptr) << "no installer window";
    SetForegroundWindow(dialog);
    HWND next = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    RECT client;
    GetClientRect(dialog, &client);
    const std::wstring tag = std::to_wstring(dpi) + (japanese ? L"_ja" : L"_en");

    // The welcome page: the board of the side picture down its left side.
    ASSERT_TRUE(wintest::WaitFor([&] {
      return YellowIn(dialog, {0, 0, client.right / 3, client.bottom / 2}) > 0;
    })) << "no side picture on the welcome page";
    Sleep(300);
    {
      RECT f;
      GetWindowRect(dialog, &f);
      wintest::Shot(f.left, f.top, f.right - f.left, f.bottom - f.top)
          .SaveBmp(wintest::HereFolder() + L"installer_welcome_" + tag + L".bmp");
    }
    ExpectWholeCaption(cancel);
    ClickMiddle(next);

    // The folder page: the header's picture at the top right, and the
    // button that installs, with the focus taken off it.
    const std::wstring install = japanese ? L"インストール(&I)" : L"&Install";
    ASSERT_TRUE(wintest::WaitFor([&] { return wintest::TextOf(next) == install; }))
        << "not on the folder page: " << ::testing::PrintToString(wintest::TextOf(next));
    Sleep(300);
    RECT f;
    GetWindowRect(dialog, &f);
    wintest::Shot(f.left, f.top, f.right - f.left, f.bottom - f.top)
        .SaveBmp(wintest::HereFolder() + L"installer_folder_" + tag + L".bmp");
    const int headerHeight = MulDiv(57, static_cast<int>(dpi), 96);
    EXPECT_GT(YellowIn(dialog, {client.right / 2, 0, client.right, headerHeight}), 0)
        << "no picture in the header";
    if (dpi == 192) {
      // Columns of the header's picture that differ from the one before: a
      // picture of 150 pixels across, enlarged, makes at most 149.
      POINT o{0, 0};
      ClientToScreen(dialog, &o);
      const wintest::Shot header(o.x + client.right / 2, o.y, client.right / 2, headerHeight);
      int columns = 0;
      for (int x = 1; x < header.width(); ++x)
        for (int y = 0; y < header.height(); ++y)
          if (header.at(x, y) != header.at(x - 1, y)) {
            ++columns;
            break;
          }
      EXPECT_GT(columns, 150) << "the header's picture enlarged from 1x";
    }
    // The focus to the folder's field, off the button.
    HWND field = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND h, LPARAM lp) -> BOOL {
          wchar_t cls[16] = {};
          GetClassNameW(h, cls, 16);
          if (lstrcmpiW(cls, L"Edit") != 0 || !IsWindowVisible(h)) return TRUE;
          *reinterpret_cast<HWND*>(lp) = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&field));
    ASSERT_NE(field, nullptr) << "no folder field";
    ClickMiddle(field);
    Sleep(300);
    for (HWND b : {next, cancel, GetDlgItem(dialog, 3)})
      if (IsWindowVisible(b)) ExpectWholeCaption(b);
    ClickMiddle(next);

    // The last page, once the files are in.
    HWND run = nullptr;
    ASSERT_TRUE(wintest::WaitFor([&] { return (run = CheckBoxOf(dialog)) != nullptr; }, 120000))
        << "no box to start the game on the last page";
    EXPECT_TRUE(Exists(places.programs + L"\\kuvela.exe"));
    EXPECT_EQ(wintest::TextOf(run), japanese ? L"Kuvela を始める(&S)" : L"&Start Kuvela");
    EXPECT_EQ(SendMessageW(run, BM_GETCHECK, 0, 0), BST_CHECKED) << "ticked at first";
    Sleep(300);
    GetWindowRect(dialog, &f);
    wintest::Shot(f.left, f.top, f.right - f.left, f.bottom - f.top)
        .SaveBmp(wintest::HereFolder() + L"installer_finish_" + tag + L".bmp");
    // At 96 dpi the box is unticked and finishing starts nothing; at 192
    // it is left ticked and the game starts, on the first set's progress.
    const bool start = dpi == 192;
    if (!start) {
      ClickMiddle(run);
      ASSERT_TRUE(wintest::WaitFor(
          [&] { return SendMessageW(run, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, 5000));
    }
    ClickMiddle(next);
    EXPECT_TRUE(wintest::WaitFor([&] { return !IsWindow(dialog); }, 20000));
    HWND game = nullptr;
    if (start) {
      EXPECT_TRUE(wintest::WaitFor([&] {
        game = FindWindowW(kuvela::kWindowClass, L"KuvelaVer3.1");
        return game != nullptr;
      })) << "the game did not start";
      EndsWithScope endsGame(game);
      // The play folder is the first set's: the game holds its lock there.
      EXPECT_TRUE(Exists(places.data + L"\\kuvela31.DAT"));
      if (game) {
        PostMessageW(game, WM_CLOSE, 0, 0);
        EXPECT_TRUE(wintest::WaitFor([&] { return !IsWindow(game); }, 20000))
            << "the game did not close";
      }
    } else {
      Sleep(1000);
      EXPECT_EQ(FindWindowW(kuvela::kWindowClass, nullptr), nullptr)
          << "the game started though the box was unticked";
    }
    wintest::RemoveTree(places.data);
  }
}

// The icon a program file carries (its first icon group, the one Explorer,
// the taskbar and a shortcut to it show): each size's width (256 for the
// 0 the directory writes), bits per pixel, and whether the picture is a PNG.
struct IconImage {
  int size;
  int bits;
  bool png;
};
// (Resource types 14 and 3: an icon group and an icon.)
std::vector<IconImage> IconsOf(const std::wstring& exe) {
  std::vector<IconImage> out;
  HMODULE m = LoadLibraryExW(exe.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!m) return out;
  LPWSTR group = nullptr;
  EnumResourceNamesW(
      m, MAKEINTRESOURCEW(14),
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR lp) -> BOOL {
        *reinterpret_cast<LPWSTR*>(lp) = name;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&group));
  HRSRC dir = group ? FindResourceW(m, group, MAKEINTRESOURCEW(14)) : nullptr;
  const auto* bytes =
      dir ? static_cast<const unsigned char*>(LockResource(LoadResource(m, dir))) : nullptr;
  if (bytes) {
    const int count = bytes[4] | bytes[5] << 8;
    for (int i = 0; i < count; ++i) {
      const unsigned char* e = bytes + 6 + 14 * i;  // GRPICONDIRENTRY
      const int id = e[12] | e[13] << 8;
      HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
      const auto* img =
          r ? static_cast<const unsigned char*>(LockResource(LoadResource(m, r))) : nullptr;
      out.push_back({e[0] == 0 ? 256 : e[0], e[6] | e[7] << 8,
                     img && img[0] == 0x89 && img[1] == 'P' && img[2] == 'N' && img[3] == 'G'});
    }
  }
  FreeLibrary(m);
  return out;
}

// The game as shipped and the installer carry the icon at 16, 24, 32, 48
// and 256 pixels in full colour with alpha, the largest as a PNG; the Start
// menu's entries show the game's.
TEST(Icons, TheGameAndTheInstallerCarryEverySizeInFullColour) {
  const InstallPlaces places;
  for (const std::wstring& exe :
       {wintest::HereFolder() + L"..\\dist\\stage\\Kuvela\\kuvela.exe", places.setup}) {
    SCOPED_TRACE(::testing::PrintToString(exe));
    std::vector<IconImage> icons = IconsOf(exe);
    std::sort(icons.begin(), icons.end(),
              [](const IconImage& a, const IconImage& b) { return a.size < b.size; });
    ASSERT_EQ(icons.size(), 5u);
    const int sizes[] = {16, 24, 32, 48, 256};
    for (std::size_t i = 0; i < icons.size(); ++i) {
      EXPECT_EQ(icons[i].size, sizes[i]);
      EXPECT_EQ(icons[i].bits, 32) << icons[i].size << " px";
      EXPECT_EQ(icons[i].png, icons[i].size == 256) << icons[i].size << " px";
    }
  }
}

// Every occurrence of `from` in `text` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// The first set's edition bundled before its notes and hints were written
// from the measures, as bundled-collections.sha256 lists it, kept in the
// source tree: the same problems in the same places.
std::string FirstSetsEarlierEdition() {
  return wintest::ReadBytes(Widen(KUVELA_SOURCE_ASSETS) +
                            L"/../tests/files/kuvela31-hints-that-fit.PZL");
}

// An installed copy whose data folder still holds the edition of the
// collection bundled before this one, with two problems solved: the
// installer run again and the game started from its entry, the data folder
// has the installed collection and both solved marks, and the old pair
// stays beside it as the .bak files.
TEST(Installer, TheNextStartBringsTheInstalledCollectionWithTheSolvedMarks) {
  const auto [setup, programs, data, lnk] = InstallPlaces();
  ASSERT_TRUE(Exists(setup)) << "no kuvela-setup.exe";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  wintest::RemoveTree(data);
  ASSERT_EQ(RunAndWait(setup, L"/S"), 0);

  // An earlier edition, so each mark stays where it is.
  const std::string current = wintest::ReadBytes(programs + L"\\kuvela31.PZL");
  const std::string earlier = FirstSetsEarlierEdition();
  ASSERT_NE(earlier, current);
  const std::string solved = "正解済み\r\n"_cp932, open = "--------\r\n";
  std::string marks = "00000000\r\n";
  for (int n = 1; n <= 109; ++n) marks += (n == 2 || n == 60) ? solved : open;
  ASSERT_TRUE(wintest::WriteBytes(data + L"\\kuvela31.PZL", earlier));
  ASSERT_TRUE(wintest::WriteBytes(data + L"\\kuvela31.DAT", marks));

  ASSERT_EQ(RunAndWait(setup, L"/S"), 0);
  Shortcut entry;
  ASSERT_TRUE(ReadShortcut(lnk, entry)) << "no Start menu entry";
  {
    Game game(entry.workingFolder, entry.target);
    ASSERT_NE(game.WindowWithProblem(), nullptr);
    // The first unsolved problem is shown.
    EXPECT_EQ(game.LabelText(0).rfind(L"第1問:", 0), 0u);
    EXPECT_EQ(game.Close(), 0);
  }
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.PZL"), current);
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), marks);
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.PZL.bak"), earlier);
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT.bak"), marks);
  EXPECT_FALSE(Exists(data + L"\\kuvela31.upgrade"));

  ASSERT_EQ(RunAndWait(programs + L"\\uninstall.exe", L"/S"), 0);
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(programs + L"\\kuvela.exe"); }, 60000));
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(lnk); }, 60000));
  wintest::RemoveTree(data);
  CoUninitialize();
}

// The names in `folder` that match `pattern` ("kuvela31.DAT.damaged-*").
std::vector<std::wstring> Matching(const std::wstring& folder, const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE h = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

// Damaged files in the installed play folder: a collection the game cannot
// read is mended from the installed one at the next start, the marks kept
// and the damaged one aside; a progress file the game cannot read, with no
// backup to mend it, is named in a box that offers a fresh start (the
// damaged file kept aside), or ends with the file as it is.
TEST(Installer, DamagedFilesAreMendedOrStartedAfreshWithoutDeletingAnything) {
  const InstallPlaces places;
  UninstallsWithScope uninstall(places.programs);
  InstallIntoAFreshPrefix(places);
  const std::wstring& data = places.data;
  const std::string current = wintest::ReadBytes(places.programs + L"\\kuvela31.PZL");
  std::string first = "--------\r\n";  // sound on, nothing solved
  for (int n = 1; n <= 109; ++n) first += "--------\r\n";
  const std::string solved = "正解済み\r\n"_cp932, open = "--------\r\n";
  std::string marks = "00000000\r\n";
  for (int n = 1; n <= 109; ++n) marks += (n == 1 || n == 60) ? solved : open;

  // The collection cut short.
  ASSERT_TRUE(wintest::WriteBytes(data + L"\\kuvela31.PZL", current.substr(0, current.size() / 2)));
  ASSERT_TRUE(wintest::WriteBytes(data + L"\\kuvela31.DAT", marks));
  {
    Game game(data, places.programs + L"\\kuvela.exe");
    ASSERT_NE(game.WindowWithProblem(), nullptr);
    EXPECT_EQ(game.LabelText(0).rfind(L"第2問:", 0), 0u) << "the first unsolved problem";
    EXPECT_EQ(game.Close(), 0);
  }
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.PZL"), current);
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), marks);
  const std::vector<std::wstring> collections = Matching(data, L"kuvela31.PZL.damaged-*");
  ASSERT_EQ(collections.size(), 1u);
  EXPECT_EQ(wintest::ReadBytes(data + L"\\" + collections[0]),
            current.substr(0, current.size() / 2));

  // A mark too long, and no backup: No ends and leaves it, Yes starts afresh.
  const std::string damaged = "--------\r\n0123456789abcdef\r\n";
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    ASSERT_TRUE(wintest::WriteBytes(data + L"\\kuvela31.DAT", damaged));
    Game game(data, places.programs + L"\\kuvela.exe");
    HWND box = game.Box();
    ASSERT_NE(box, nullptr);
    const std::wstring text = wintest::BoxText(box);
    EXPECT_NE(text.find(L"データファイルが異常です"), std::wstring::npos);
    EXPECT_NE(text.find(L"\\kuvela31.DAT\n"), std::wstring::npos);
    ASSERT_TRUE(wintest::ClickBoxButton(box, answer));
    if (answer == IDNO) {
      EXPECT_EQ(game.Wait(), 0);
      EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), damaged);
      EXPECT_TRUE(Matching(data, L"kuvela31.DAT.damaged-*").empty());
    } else {
      ASSERT_NE(game.WindowWithProblem(), nullptr);
      EXPECT_EQ(game.LabelText(0).rfind(L"第1問:", 0), 0u);
      EXPECT_EQ(game.Close(), 0);
      EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), first);
      const std::vector<std::wstring> aside = Matching(data, L"kuvela31.DAT.damaged-*");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(wintest::ReadBytes(data + L"\\" + aside[0]), damaged);
    }
  }
  CoUninitialize();
}

// Installed, every set has its bundle beside the program, its play folder
// seeded from it and a Start menu entry of its own that starts the game
// there: each set plays its own collection with its own progress, a run in
// one set's folder leaves the others' as they were, a reinstall keeps every
// set's progress and the uninstaller takes every entry away.
TEST(Installer, EverySetHasAnEntryThatPlaysItWithItsOwnProgress) {
  const InstallPlaces places;
  ASSERT_NO_FATAL_FAILURE(InstallIntoAFreshPrefix(places));
  UninstallsWithScope uninstalls(places.programs);

  EXPECT_EQ(EntryCount(), static_cast<int>(kBundledSets.size()));
  const std::string sound = wintest::ReadBytes(places.programs + L"\\kuvela31.wav");
  std::vector<std::string> mine;
  for (std::size_t i = 0; i < kBundledSets.size(); ++i) {
    const BundledSet& set = kBundledSets[i];
    SCOPED_TRACE(std::string(set.name));
    const SetPlaces p = PlacesOf(set);
    for (const wchar_t* f : {L"kuvela31.PZL", L"kuvela31.DAT", L"bundled-collections.sha256"})
      EXPECT_EQ(Summary(wintest::ReadBytes(p.bundle + L"\\" + f)),
                Summary(wintest::ReadBytes(SourceFolder(set) + L"/" + f)))
          << "bundle: " << f;
    EXPECT_EQ(Summary(wintest::ReadBytes(p.data + L"\\kuvela31.PZL")),
              Summary(wintest::ReadBytes(p.bundle + L"\\kuvela31.PZL")));
    EXPECT_EQ(wintest::ReadBytes(p.data + L"\\kuvela31.DAT"),
              wintest::ReadBytes(p.bundle + L"\\kuvela31.DAT"));
    EXPECT_EQ(wintest::ReadBytes(p.data + L"\\kuvela31.wav"), sound);
    Shortcut entry;
    ASSERT_TRUE(ReadShortcut(p.lnk, entry)) << "no Start menu entry";
    EXPECT_TRUE(SameFolder(entry.target, places.programs + L"\\kuvela.exe"));
    EXPECT_TRUE(SameFolder(entry.workingFolder, p.data));
    EXPECT_FALSE(!p.other_lnk.empty() && Exists(p.other_lnk)) << "one language's entries";
    // Each set's own progress: its first i + 1 problems solved.
    mine.push_back(ProgressSolvingFirst(static_cast<int>(i) + 1));
    ASSERT_TRUE(wintest::WriteBytes(p.data + L"\\kuvela31.DAT", mine.back()));
  }

  ASSERT_EQ(RunAndWait(places.setup, L"/S"), 0);
  EXPECT_EQ(EntryCount(), static_cast<int>(kBundledSets.size())) << "a reinstall adds none";
  for (std::size_t i = 0; i < kBundledSets.size(); ++i) {
    EXPECT_EQ(wintest::ReadBytes(PlacesOf(kBundledSets[i]).data + L"\\kuvela31.DAT"), mine[i])
        << kBundledSets[i].name << ": a reinstall keeps the progress";
  }

  for (std::size_t i = 0; i < kBundledSets.size(); ++i) {
    const BundledSet& set = kBundledSets[i];
    SCOPED_TRACE(std::string(set.name));
    const SetPlaces p = PlacesOf(set);
    Shortcut entry;
    ASSERT_TRUE(ReadShortcut(p.lnk, entry));
    ExpectPlays(entry.workingFolder, entry.target, static_cast<int>(i) + 2, set);
    EXPECT_EQ(Summary(wintest::ReadBytes(p.data + L"\\kuvela31.PZL")),
              Summary(wintest::ReadBytes(p.bundle + L"\\kuvela31.PZL")));
    for (std::size_t j = 0; j < kBundledSets.size(); ++j) {
      EXPECT_EQ(wintest::ReadBytes(PlacesOf(kBundledSets[j]).data + L"\\kuvela31.DAT"), mine[j])
          << kBundledSets[j].name;
    }
  }

  ASSERT_EQ(RunAndWait(places.programs + L"\\uninstall.exe", L"/S"), 0);
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(places.programs + L"\\kuvela.exe"); }, 60000));
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(places.lnk); }, 60000));
  for (std::size_t i = 0; i < kBundledSets.size(); ++i) {
    const SetPlaces p = PlacesOf(kBundledSets[i]);
    SCOPED_TRACE(std::string(kBundledSets[i].name));
    EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(p.lnk); }, 60000));
    EXPECT_FALSE(!p.other_lnk.empty() && Exists(p.other_lnk));
    EXPECT_FALSE(Exists(p.bundle + L"\\kuvela31.PZL"));
    EXPECT_EQ(wintest::ReadBytes(p.data + L"\\kuvela31.DAT"), mine[i])
        << "a silent uninstall keeps it";
  }
  EXPECT_EQ(EntryCount(), 0);
  EXPECT_FALSE(Exists(places.programs + L"\\sets"));
  wintest::RemoveTree(places.data);
  CoUninitialize();
}

// A collection with the note of its first problem changed: the same
// problems in the same places, another edition of the set.
std::string AnotherEdition(const std::wstring& collection) {
  auto gs = std::make_unique<GameState>();
  const std::string path(collection.begin(), collection.end());
  const std::string bytes = wintest::ReadBytes(collection);
  if (!ReadProblemFile(*gs, path)) return bytes;
  return Replaced(bytes, "\r\n" + gs->Notes[1] + "\r\n", "\r\n" + gs->Notes[1] + "!\r\n");
}

// Each set's play folder is brought up to date from that set's own bundle
// with that set's own list of editions: an earlier edition of the set gets
// the installed one with its solved marks, a missing progress file the
// set's first one, and a collection that is an earlier edition of another
// set stays as it is, never swapped for a collection of either set. The
// earlier editions of the sets after the first are made here, a problem's
// note changed, and added to the installed lists as a later release lists
// them.
TEST(Installer, EverySetIsUpgradedFromItsOwnEditionsOnly) {
  const InstallPlaces places;
  ASSERT_NO_FATAL_FAILURE(InstallIntoAFreshPrefix(places));
  UninstallsWithScope uninstalls(places.programs);

  // The first set's earlier edition, which its own list has (see
  // TheNextStartBringsTheInstalledCollectionWithTheSolvedMarks).
  const std::string first_current = wintest::ReadBytes(places.programs + L"\\kuvela31.PZL");
  const std::string first_earlier = FirstSetsEarlierEdition();
  ASSERT_NE(first_earlier, first_current);
  const SetPlaces mid = PlacesOf(*FindBundledSet("mid"));
  const std::string mid_earlier = AnotherEdition(mid.bundle + L"\\kuvela31.PZL");
  ASSERT_NE(mid_earlier, wintest::ReadBytes(mid.bundle + L"\\kuvela31.PZL"));
  for (const BundledSet& set : kBundledSets) {
    if (set.folder.empty()) continue;
    const SetPlaces p = PlacesOf(set);
    const std::string earlier =
        set.name == "mid" ? mid_earlier : AnotherEdition(p.bundle + L"\\kuvela31.PZL");
    const std::wstring list = p.bundle + L"\\bundled-collections.sha256";
    ASSERT_TRUE(wintest::WriteBytes(
        list, wintest::ReadBytes(list) + Sha256Hex(earlier) + "  an earlier edition\n"));
  }

  const std::string solved = "正解済み\r\n"_cp932, open = "--------\r\n";
  std::string marks = "00000000\r\n";
  for (int n = 1; n <= 109; ++n) marks += (n == 2 || n == 60) ? solved : open;
  struct Case {
    const char* set;
    const char* holds;  // "" the set's own earlier edition, "-" no progress file,
                        // else the set whose earlier edition the folder holds
    bool upgraded;      // the installed collection replaces it
  };
  const Case cases[] = {
      {"basic", "", true},      {"mid", "", true},    {"hard", "basic", false},
      {"expert", "mid", false}, {"master", "", true}, {"mid", "-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " holding " + c.holds);
    const BundledSet& set = *FindBundledSet(c.set);
    const SetPlaces p = PlacesOf(set);
    const std::string current = wintest::ReadBytes(p.bundle + L"\\kuvela31.PZL");
    for (const wchar_t* f : {L"kuvela31.PZL.bak", L"kuvela31.DAT.bak"})
      DeleteFileW((p.data + L"\\" + f).c_str());
    std::string before;
    if (std::string(c.holds) == "-") {
      before = current;
      ASSERT_TRUE(wintest::WriteBytes(p.data + L"\\kuvela31.PZL", current));
      DeleteFileW((p.data + L"\\kuvela31.DAT").c_str());
    } else {
      const std::string of = *c.holds ? c.holds : c.set;
      before = of == "basic" ? first_earlier
               : of == "mid" ? mid_earlier
                             : AnotherEdition(p.bundle + L"\\kuvela31.PZL");
      ASSERT_NE(before, current);
      ASSERT_TRUE(wintest::WriteBytes(p.data + L"\\kuvela31.PZL", before));
      ASSERT_TRUE(wintest::WriteBytes(p.data + L"\\kuvela31.DAT", marks));
    }
    Shortcut entry;
    ASSERT_TRUE(ReadShortcut(p.lnk, entry)) << "no Start menu entry";
    {
      Game game(entry.workingFolder, entry.target);
      ASSERT_NE(game.WindowWithProblem(), nullptr);
      EXPECT_EQ(game.Close(), 0);
    }
    if (std::string(c.holds) == "-") {
      EXPECT_EQ(Summary(wintest::ReadBytes(p.data + L"\\kuvela31.PZL")), Summary(current));
      EXPECT_EQ(wintest::ReadBytes(p.data + L"\\kuvela31.DAT"),
                wintest::ReadBytes(p.bundle + L"\\kuvela31.DAT"))
          << "the set's own first progress file";
    } else if (c.upgraded) {
      EXPECT_EQ(Summary(wintest::ReadBytes(p.data + L"\\kuvela31.PZL")), Summary(current));
      EXPECT_EQ(wintest::ReadBytes(p.data + L"\\kuvela31.DAT"), marks);
      EXPECT_EQ(Summary(wintest::ReadBytes(p.data + L"\\kuvela31.PZL.bak")), Summary(before));
      EXPECT_EQ(wintest::ReadBytes(p.data + L"\\kuvela31.DAT.bak"), marks);
    } else {
      EXPECT_EQ(Summary(wintest::ReadBytes(p.data + L"\\kuvela31.PZL")), Summary(before))
          << "left as it is";
      EXPECT_EQ(wintest::ReadBytes(p.data + L"\\kuvela31.DAT"), marks);
      EXPECT_FALSE(Exists(p.data + L"\\kuvela31.PZL.bak"));
    }
    EXPECT_FALSE(Exists(p.data + L"\\kuvela31.upgrade"));
  }

  ASSERT_EQ(RunAndWait(places.programs + L"\\uninstall.exe", L"/S"), 0);
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(places.programs + L"\\kuvela.exe"); }, 60000));
  wintest::RemoveTree(places.data);
  CoUninitialize();
}

// Unpacked, the zip's folder plays the default set and holds a folder of its
// own for every other set, with that set's files and a copy of the program,
// that runs as the top one does: a double click starts the program in its
// own folder, which then plays that set with the progress file beside it.
TEST(Zip, EverySetsFolderPlaysItsSet) {
  const std::string program = wintest::ReadBytes(ZipFolder() + L"\\kuvela.exe");
  for (std::size_t i = 0; i < kBundledSets.size(); ++i) {
    const BundledSet& set = kBundledSets[i];
    SCOPED_TRACE(std::string(set.name));
    const SetPlaces p = PlacesOf(set);
    for (const wchar_t* f : {L"kuvela31.PZL", L"kuvela31.DAT"})
      EXPECT_EQ(Summary(wintest::ReadBytes(p.zip + L"\\" + f)),
                Summary(wintest::ReadBytes(SourceFolder(set) + L"/" + f)))
          << f;
    EXPECT_EQ(wintest::ReadBytes(p.zip + L"\\kuvela31.wav"),
              wintest::ReadBytes(ZipFolder() + L"\\kuvela31.wav"));
    EXPECT_EQ(wintest::ReadBytes(p.zip + L"\\Kuvela31.html"),
              wintest::ReadBytes(ZipFolder() + L"\\Kuvela31.html"));
    EXPECT_EQ(Summary(wintest::ReadBytes(p.zip + L"\\kuvela.exe")), Summary(program));
  }
  // The sets besides the default one (the zip's top folder), each started
  // from its folder on a progress file of its own; the other folders'
  // progress stays as it was.
  std::vector<std::string> shipped;
  for (const BundledSet& set : kBundledSets)
    shipped.push_back(wintest::ReadBytes(PlacesOf(set).zip + L"\\kuvela31.DAT"));
  for (std::size_t i = 0; i < kBundledSets.size(); ++i) {
    const BundledSet& set = kBundledSets[i];
    if (&set == &kDefaultSet) continue;
    SCOPED_TRACE(std::string(set.name));
    const SetPlaces p = PlacesOf(set);
    const std::string mine = ProgressSolvingFirst(static_cast<int>(i) + 1);
    ASSERT_TRUE(wintest::WriteBytes(p.zip + L"\\kuvela31.DAT", mine));
    ExpectPlays(p.zip, p.zip + L"\\kuvela.exe", static_cast<int>(i) + 2, set);
    EXPECT_EQ(wintest::ReadBytes(p.zip + L"\\kuvela31.DAT"), mine);
    EXPECT_EQ(Summary(wintest::ReadBytes(p.zip + L"\\kuvela31.PZL")),
              Summary(wintest::ReadBytes(SourceFolder(set) + L"/kuvela31.PZL")));
    for (std::size_t j = 0; j < kBundledSets.size(); ++j) {
      if (j == i) continue;
      EXPECT_EQ(wintest::ReadBytes(PlacesOf(kBundledSets[j]).zip + L"\\kuvela31.DAT"), shipped[j])
          << kBundledSets[j].name;
    }
    ASSERT_TRUE(wintest::WriteBytes(p.zip + L"\\kuvela31.DAT", shipped[i]));
  }
}

// A game started from the installed program holds kuvela.exe, which cannot
// be deleted while it runs. The silent uninstaller closes it as its close
// box would, so the game saves the setting just changed, and then takes
// the program away; it never reports success with kuvela.exe left behind.
TEST(Installer, UninstallClosesARunningGameFirstAndTheGameSavesAsItCloses) {
  const InstallPlaces places;
  ASSERT_NO_FATAL_FAILURE(InstallIntoAFreshPrefix(places));
  UninstallsWithScope uninstalls(places.programs);
  const std::string seed = wintest::ReadBytes(places.data + L"\\kuvela31.DAT");
  ASSERT_EQ(seed.rfind("--------\r\n", 0), 0u) << "the sound on at first";
  Shortcut entry;
  ASSERT_TRUE(ReadShortcut(places.lnk, entry)) << "no Start menu entry";
  Game game(entry.workingFolder, entry.target);
  HWND w = game.WindowWithProblem();
  ASSERT_NE(w, nullptr);
  SendMessageW(w, WM_COMMAND, kIdSoff, 0);  // a setting changed, saved on closing

  ASSERT_EQ(RunAndWait(places.programs + L"\\uninstall.exe", L"/S"), 0);
  EXPECT_EQ(game.Wait(60000), 0) << "the game closed, as by its close box";
  EXPECT_TRUE(wintest::WaitFor([&] { return !Exists(places.programs + L"\\kuvela.exe"); }, 60000));
  EXPECT_TRUE(
      wintest::WaitFor([&] { return UninstallText(L"DisplayName") == L"<no DisplayName>"; }, 60000))
      << "the uninstall went on to its end";
  EXPECT_FALSE(Exists(places.lnk));
  EXPECT_EQ(wintest::ReadBytes(places.data + L"\\kuvela31.DAT"), "00000000" + seed.substr(8));
  CoUninitialize();
}

// When kuvela.exe stays in use and no game window closes to free it
// (another program holds it open), the uninstaller removes nothing, says
// why and ends with status 2.
TEST(Installer, UninstallRefusesWhileKuvelaExeStaysInUseAndRemovesNothing) {
  const InstallPlaces places;
  ASSERT_NO_FATAL_FAILURE(InstallIntoAFreshPrefix(places));
  UninstallsWithScope uninstalls(places.programs);
  const std::wstring exe = places.programs + L"\\kuvela.exe";
  const HANDLE held =
      CreateFileW(exe.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // In place (_?=), the uninstaller runs as itself instead of from a copy,
  // so its exit status is the uninstall's.
  const int status = RunAndWait(places.programs + L"\\uninstall.exe", L"/S _?=" + places.programs);
  CloseHandle(held);
  EXPECT_EQ(status, 2);
  for (const wchar_t* f : {L"kuvela.exe", L"kuvela-tool.exe", L"Kuvela31.html", L"kuvela31.PZL",
                           L"LICENSE.txt", L"uninstall.exe"})
    EXPECT_TRUE(Exists(places.programs + L"\\" + f)) << f;
  EXPECT_TRUE(Exists(places.lnk));
  EXPECT_TRUE(SameFolder(UninstallText(L"InstallLocation"), places.programs))
      << "still listed in Apps & features";
  CoUninitialize();
}

}  // namespace
}  // namespace kuvela
