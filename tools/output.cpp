// SPDX-License-Identifier: MIT
#include "tools/output.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace kuvela::tool {
namespace {

// Sends text to standard output and remembers the first write error until the end. Print chooses
// between a console's UTF-16 and plain stdio bytes, PrintBytes goes straight to stdio, and PrintF
// formats and hands over to Print. Write errors are recorded through Failed, and FlushOutput and
// FinishOutput turn that record into a verdict. FinishOutput closes stdout, so it has to be the
// last call.
bool failed = false;
int first_error = 0;

// A flag beside the error number is needed because a failure may leave errno at 0.
void Failed(int error) {
  if (!failed) first_error = error;
  failed = true;
}

void Write(std::string_view bytes) {
  // Cleared first, so a failure that sets no errno is not blamed on an earlier call.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) Failed(errno);
}

#ifdef _WIN32
// The console standard output is attached to, or nullptr for a file or a
// pipe (which get UTF-8 bytes, as on Linux).
HANDLE Console() {
  static const HANDLE console = [] {
    const HANDLE h = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && h && ::GetConsoleMode(h, &mode) ? h : nullptr;
  }();
  return console;
}

bool WriteConsoleText(HANDLE console, std::string_view utf8) {
  if (utf8.empty()) return true;
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  const wchar_t* p = wide.data();
  DWORD left = static_cast<DWORD>(wide.size());
  // A call may take only part of the text. Success with nothing written counts as failure, or the
  // loop would never end.
  while (left > 0) {
    DWORD written = 0;
    if (!::WriteConsoleW(console, p, left, &written, nullptr) || written == 0) return false;
    p += written;
    left -= written;
  }
  return true;
}
#endif

}  // namespace

void Print(std::string_view text) {
#ifdef _WIN32
  if (const HANDLE console = Console()) {
    // What stdio holds goes first, so the order on the screen stays.
    if (std::fflush(stdout) != 0) Failed(errno);
    if (!WriteConsoleText(console, text)) Failed(EIO);
    return;
  }
#endif
  Write(text);
}

void PrintBytes(std::string_view bytes) { Write(bytes); }

void PrintF(const char* format, ...) {
  char small[256];
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy, ended on each way out.
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return;
  }
  // n leaves out the final null: 255 characters fit in small, 256 need the string.
  if (static_cast<std::size_t>(n) < sizeof small) {
    va_end(again);
    Print(std::string_view(small, static_cast<std::size_t>(n)));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  big.pop_back();
  Print(big);
}

bool FlushOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0) Failed(errno);
  return !failed && !std::ferror(stdout);
}

int OutputError() { return first_error; }

bool FinishOutput() {
  bool ok = FlushOutput();
  errno = 0;
  if (std::fclose(stdout) != 0) {
    Failed(errno);
    ok = false;
  }
  if (ok) return true;
  const int error = OutputError();
  std::fprintf(stderr, "kuvela-tool: write error%s%s\n", error ? ": " : "",
               error ? std::strerror(error) : "");
  return false;
}

}  // namespace kuvela::tool
