// SPDX-License-Identifier: MIT
// The installer as a user meets it, run silently (/S) under Wine: it puts
// the game into the per-user program folder without asking for rights,
// seeds the data folder without overwriting progress, makes a Start menu
// entry that starts the game in that folder, and its uninstaller takes the
// program away and leaves the progress file.
#include <gtest/gtest.h>

#include <string>

#include "core/cp932_literal.hpp"
#include "win32/tests/wine_session.hpp"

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

bool SameFolder(std::wstring a, std::wstring b) {
  while (!a.empty() && (a.back() == L'\\' || a.back() == L'/')) a.pop_back();
  while (!b.empty() && (b.back() == L'\\' || b.back() == L'/')) b.pop_back();
  return lstrcmpiW(a.c_str(), b.c_str()) == 0;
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
  const std::wstring setup = wintest::HereFolder() + L"..\\dist\\kuvela-setup.exe";
  ASSERT_TRUE(Exists(setup)) << "no kuvela-setup.exe";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));

  const std::wstring programs = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Kuvela";
  const std::wstring data = KnownFolder(FOLDERID_RoamingAppData) + L"\\Kuvela";
  const std::wstring lnk = KnownFolder(FOLDERID_Programs) + L"\\Kuvela\\Kuvela.lnk";
  ASSERT_FALSE(Exists(programs + L"\\kuvela.exe")) << "a fresh prefix";
  wintest::RemoveTree(data);

  ASSERT_EQ(RunAndWait(setup, L"/S"), 0);
  for (const wchar_t* f : {L"kuvela.exe", L"kuvela-tool.exe", L"Kuvela31.html", L"uninstall.exe"})
    EXPECT_TRUE(Exists(programs + L"\\" + f)) << "program folder: " << f;
  const std::string seed = wintest::ReadBytes(programs + L"\\kuvela31.DAT");
  for (const wchar_t* f : {L"kuvela31.PZL", L"kuvela31.DAT", L"kuvela31.wav"})
    EXPECT_TRUE(Exists(data + L"\\" + f)) << "data folder: " << f;
  EXPECT_EQ(wintest::ReadBytes(data + L"\\kuvela31.DAT"), seed);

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

// Every occurrence of `from` in `text` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// An installed copy whose data folder still holds the edition of the
// collection bundled before this one, with two problems solved: the
// installer run again and the game started from its entry, the data folder
// has the installed collection and both solved marks, and the old pair
// stays beside it as the .bak files.
TEST(Installer, TheNextStartBringsTheInstalledCollectionWithTheSolvedMarks) {
  const std::wstring setup = wintest::HereFolder() + L"..\\dist\\kuvela-setup.exe";
  ASSERT_TRUE(Exists(setup)) << "no kuvela-setup.exe";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const std::wstring programs = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Kuvela";
  const std::wstring data = KnownFolder(FOLDERID_RoamingAppData) + L"\\Kuvela";
  const std::wstring lnk = KnownFolder(FOLDERID_Programs) + L"\\Kuvela\\Kuvela.lnk";
  wintest::RemoveTree(data);
  ASSERT_EQ(RunAndWait(setup, L"/S"), 0);

  // The edition before the hints were shortened to fit their label, as
  // bundled-collections.sha256 lists it: the same problems in the same
  // places, so each mark stays where it is.
  const std::string current = wintest::ReadBytes(programs + L"\\kuvela31.PZL");
  const std::string earlier =
      Replaced(Replaced(current, "三でも先手、"_cp932, "四がなくても先手はある、"_cp932),
               "の三が鍵\r\n"_cp932, "の三を活かそう\r\n"_cp932);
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

}  // namespace
}  // namespace kuvela
