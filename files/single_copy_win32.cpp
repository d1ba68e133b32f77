// SPDX-License-Identifier: MIT
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include "files/single_copy.hpp"

namespace kuvela {
namespace {

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

LockResult AcquireInstanceLock(const std::string& name) {
  // The test and the creation in one step: the mutex exists as long as the
  // process that created it runs, and nobody ever waits on it.
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, Wide(name).c_str());
  if (!mutex) return LockResult::Unavailable;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return LockResult::Acquired;
  CloseHandle(mutex);
  return LockResult::HeldElsewhere;
}

LockResult AcquireFolderLock(const std::string& folder) {
  // No sharing at all: while this handle is open, every other open of the
  // file fails with a sharing violation, on a local disk and on a share.
  // The handle is never closed; the system closes it with the process and
  // then deletes the file.
  const std::wstring path = Wide(folder) + L"\\kuvela31.lock";
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h != INVALID_HANDLE_VALUE) return LockResult::Acquired;
  const DWORD err = GetLastError();
  return err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION ? LockResult::HeldElsewhere
                                                                       : LockResult::Unavailable;
}

void HandLocksToExec() {}

bool AnotherCopyRuns(const std::string& playFolder) {
  return AcquireInstanceLock(kInstanceLockName) == LockResult::HeldElsewhere ||
         AcquireFolderLock(playFolder) == LockResult::HeldElsewhere;
}

}  // namespace kuvela
