// SPDX-License-Identifier: MIT
// kuvela-tool.exe's Japanese under Wine, as a user meets it: on a console
// (read back from the screen buffer), through a pipe and into a file (as
// bytes). The sample's first author is 作者不明. And the files it writes,
// each written whole or not at all.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

const char kAuthorCp932[] = "\x8D\xEC\x8E\xD2\x95\x73\x96\xBE";
const char kAuthorUtf8[] = "\xE4\xBD\x9C\xE8\x80\x85\xE4\xB8\x8D\xE6\x98\x8E";
const char kBlackUtf8[] = "\xE2\x97\x8F";

// The built tool, beside this test in the build tree: tools\kuvela-tool.exe
// two folders up from tests\tools\.
std::wstring ToolPath() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  for (int up = 0; up < 3; ++up) p = p.substr(0, p.find_last_of(L"\\/"));
  return p + L"\\tools\\kuvela-tool.exe";
}

// The sample's folder as Windows names it (Wine's drive Z: is the root).
std::wstring SampleFolder() {
  std::wstring p = L"Z:";
  for (const char* c = KUVELA_SAMPLE_DIR; *c; ++c) p += *c == '/' ? L'\\' : wchar_t(*c);
  return p;
}

// Runs the tool in the sample's folder with `args`; `out` is its standard
// output (nullptr: the console it shares with this test). Its exit status.
int RunTool(const std::wstring& args, HANDLE out) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (out) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION pi{};
  const std::wstring exe = ToolPath(), folder = SampleFolder();
  std::wstring command = L"\"" + exe + L"\" " + args;
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, out != nullptr, 0, nullptr,
                      folder.c_str(), &si, &pi))
    return -2;
  CloseHandle(pi.hThread);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0)
    GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

// The tool's standard output through a pipe.
std::string ThroughPipe(const std::wstring& args) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &sa, 1 << 20)) return "no pipe";
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  const int status = RunTool(args, write);
  CloseHandle(write);
  std::string bytes;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(read, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(read);
  return status == 0 ? bytes : "exit status " + std::to_string(status);
}

// The tool's standard output into a file.
std::string IntoFile(const std::wstring& args) {
  wchar_t folder[MAX_PATH], name[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"kvt", 0, name);
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "no file";
  const int status = RunTool(args, file);
  CloseHandle(file);
  file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string bytes;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(file);
  DeleteFileW(name);
  return status == 0 ? bytes : "exit status " + std::to_string(status);
}

TEST(ToolOutput, PipesAndFilesGetUtf8OrUnderCp932TheFilesBytes) {
  for (const auto& capture : {ThroughPipe, IntoFile}) {
    std::string out = capture(L"show kuvela31.PZL 1");
    EXPECT_NE(out.find(std::string("author: ") + kAuthorUtf8 + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find(kBlackUtf8), std::string::npos) << out;
    EXPECT_EQ(out.find('?'), std::string::npos) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << "the bytes as on Linux";
    out = capture(L"show --cp932 kuvela31.PZL 1");
    EXPECT_NE(out.find(std::string("author: ") + kAuthorCp932 + "\n"), std::string::npos) << out;
    out = capture(L"check kuvela31.PZL");
    EXPECT_EQ(out.find('?'), std::string::npos) << out;
  }
}

TEST(ToolOutput, AConsoleShowsTheJapanese) {
  // A console of this test's own, which the tool then shares.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD done = 0;
  FillConsoleOutputCharacterW(screen, L' ', cells, COORD{0, 0}, &done);
  SetConsoleCursorPosition(screen, COORD{0, 0});
  ASSERT_EQ(RunTool(L"show kuvela31.PZL 1", nullptr), 0);
  std::wstring shown(cells, L' ');
  ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, shown.data(), cells, COORD{0, 0}, &done));
  shown.resize(done);
  CloseHandle(screen);
  FreeConsole();
  EXPECT_NE(shown.find(L"author: \u4F5C\u8005\u4E0D\u660E"), std::wstring::npos);
  EXPECT_NE(shown.find(L"\u25CF"), std::wstring::npos) << "black stones as \u25CF";
  EXPECT_NE(shown.find(L"note: "), std::wstring::npos);
}

// The names in `folder`, but "." and "..".
std::wstring Names(const std::wstring& folder) {
  std::wstring out;
  WIN32_FIND_DATAW fd;
  const HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    const std::wstring name = fd.cFileName;
    if (name != L"." && name != L"..") out += (out.empty() ? L"" : L" ") + name;
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return out;
}

// generate --output through a temporary file beside the output that then
// replaces it: an output another program holds open (not shared for
// deleting) or one made read-only stays as it was, with no temporary left;
// a hidden one stays hidden; NUL, a device, is written as it stands.
TEST(ToolOutput, GenerateWritesItsOutputWholeOrNotAtAll) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + L"kuvela-generate-" + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring f = folder + L"\\F.PZL", output = L"--count 1 --output \"" + f + L"\"";

  kuvela::testing::WriteBytes(f, "old");
  const HANDLE held = CreateFileW(f.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RunTool(L"generate " + output, nullptr), 1);
  CloseHandle(held);
  EXPECT_EQ(kuvela::testing::ReadBytes(f), "old");
  EXPECT_EQ(Names(folder), L"F.PZL");

  SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(RunTool(L"generate " + output, nullptr), 1);
  EXPECT_EQ(kuvela::testing::ReadBytes(f), "old");
  EXPECT_EQ(Names(folder), L"F.PZL");

  SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(RunTool(L"generate " + output, nullptr), 0);
  EXPECT_EQ(kuvela::testing::ReadBytes(f).rfind("No.1[", 0), 0u) << "the new collection";
  EXPECT_NE(GetFileAttributesW(f.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(Names(folder), L"F.PZL");

  EXPECT_EQ(RunTool(L"generate --count 1 --output NUL", nullptr), 0);
  SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(f.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace kuvela
