// SPDX-License-Identifier: MIT
// The play-folder lock: a second copy of the program on the same progress
// file is refused, whoever runs it (another user's session, another
// computer on a shared folder), where the named mutex only sees the copies
// of one session.
#ifndef KUVELA_WIN32_PLAY_FOLDER_LOCK_HPP
#define KUVELA_WIN32_PLAY_FOLDER_LOCK_HPP

namespace kuvela {

inline constexpr const wchar_t* kPlayFolderLockName = L"kuvela31.lock";

enum class FolderLock { Acquired, HeldElsewhere, Unavailable };

// Opens the lock file in the working directory without sharing, for the
// rest of the process; the file goes when the process ends. Unavailable
// (a read-only folder, say) lets the program run without the lock.
FolderLock AcquirePlayFolderLock();

}  // namespace kuvela

#endif  // KUVELA_WIN32_PLAY_FOLDER_LOCK_HPP
