// SPDX-License-Identifier: MIT
#include "win32_file_support.hpp"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <stdexcept>

namespace kuvela::testing {
namespace {

// Widens byte by byte with no code page conversion, so paths have to be ASCII to name the same
// file.
std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

}  // namespace

void SetFileFlags(const std::string& path, FileFlags flags) {
  DWORD attributes = 0;
  if (flags.read_only) attributes |= FILE_ATTRIBUTE_READONLY;
  if (flags.hidden) attributes |= FILE_ATTRIBUTE_HIDDEN;
  // The call replaces the whole attribute set, so default flags clear both; an empty set has to be
  // passed as FILE_ATTRIBUTE_NORMAL.
  if (!::SetFileAttributesW(Wide(path).c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL)) {
    throw std::runtime_error("SetFileAttributesW " + path);
  }
}

FileFlags GetFileFlags(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw std::runtime_error("GetFileAttributesW " + path);
  return {(attributes & FILE_ATTRIBUTE_READONLY) != 0, (attributes & FILE_ATTRIBUTE_HIDDEN) != 0};
}

// Leaving out FILE_SHARE_DELETE is what blocks deletion and replacement while the handle is open.
HeldOpen::HeldOpen(const std::string& path)
    : handle_(::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldOpen::~HeldOpen() {
  if (ok()) ::CloseHandle(handle_);
}

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null.
bool HeldOpen::ok() const { return handle_ != INVALID_HANDLE_VALUE; }

ChildProgram::ChildProgram(const std::string& program, const std::string& argument)
    : process_(nullptr) {
  // Not const, because CreateProcessW may write into the command line buffer; the quotes keep
  // paths with spaces whole.
  std::wstring command = L"\"" + Wide(program) + L"\" \"" + Wide(argument) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &info)) {
    ::CloseHandle(info.hThread);
    process_ = info.hProcess;
  }
}

ChildProgram::~ChildProgram() {
  if (!ok()) return;
  Kill();
  ::CloseHandle(process_);
}

bool ChildProgram::ok() const { return process_ != nullptr; }

bool ChildProgram::Kill() {
  // Polled before the termination, since afterwards a child that ended by itself would look the
  // same. TerminateProcess only starts the ending, so the second wait holds until the process is
  // gone. Needs ok().
  const bool running = ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
  ::TerminateProcess(process_, 9);
  ::WaitForSingleObject(process_, INFINITE);
  return running;
}

void SpinMicroseconds(long microseconds) {
  LARGE_INTEGER frequency, start, now;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  // Multiplying first keeps the fraction: at 10,000,000 ticks a second, 3000 microseconds give
  // 30,000 ticks.
  const long long ticks = frequency.QuadPart * microseconds / 1000000;
  do {
    ::QueryPerformanceCounter(&now);
  } while (now.QuadPart - start.QuadPart < ticks);
}

}  // namespace kuvela::testing
