// SPDX-License-Identifier: MIT
#include "win32/play_folder_lock.hpp"

#include "win32/win_api.hpp"

namespace kuvela {

FolderLock AcquirePlayFolderLock() {
  // No sharing at all: while this handle is open, every other open of the
  // file fails with a sharing violation, on a local disk and on a share.
  // The handle is never closed; the system closes it with the process and
  // then deletes the file.
  const HANDLE h =
      CreateFileW(kPlayFolderLockName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h != INVALID_HANDLE_VALUE) return FolderLock::Acquired;
  const DWORD err = GetLastError();
  return err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION ? FolderLock::HeldElsewhere
                                                                       : FolderLock::Unavailable;
}

}  // namespace kuvela
