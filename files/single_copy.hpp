// SPDX-License-Identifier: MIT
// The single-copy guards: a per-user lock, and a lock on the play folder
// that keeps a second copy off the same progress file, whoever runs it. The
// system drops both when the process ends, however it ends. On Windows the
// per-user lock is the named mutex and the folder lock a lock file; the
// folders below are where the POSIX side keeps its lock.
#ifndef KUVELA_FILES_SINGLE_COPY_HPP
#define KUVELA_FILES_SINGLE_COPY_HPP

#include <string>

namespace kuvela {

enum class LockResult {
  Acquired,       // this process holds the lock until it ends
  HeldElsewhere,  // another copy holds it
  Unavailable,    // no safe place for the lock: run without the guard
};

inline constexpr const char* kInstanceLockName = "Kuvela30";

// True when another copy holds either guard; the per-user one is taken
// first, so a copy it refuses touches no folder at all. A guard that cannot
// be had (no safe place for it) lets the program run without it.
bool AnotherCopyRuns(const std::string& playFolder);

// Takes the lock `name` ("Kuvela30") for the rest of the process: on
// Windows the named mutex `name`, created if missing; elsewhere an
// exclusive non-blocking flock on "$XDG_RUNTIME_DIR/<name>.lock", or, when
// that folder is not usable, on "/tmp/kuvela-<uid>/<name>.lock", a folder
// created 0700 and accepted only when it is a real directory owned by the
// user. Test and creation are one step: two copies started together cannot
// both acquire it.
LockResult AcquireInstanceLock(const std::string& name);

// The folder AcquireInstanceLock would use, or "" when there is none.
std::string InstanceLockFolder();

// The same choice and lock with the two folders given: `runtimeDir` (may be
// null) when it is private, else `fallback`, created 0700 when missing.
std::string ChooseLockFolder(const char* runtimeDir, const std::string& fallback);
LockResult AcquireLockIn(const std::string& folder, const std::string& name);

// Windows: opens the hidden "kuvela31.lock" in `folder` without sharing and
// for the rest of the process (the system deletes it with the process).
// Elsewhere: takes an exclusive non-blocking flock on `folder` itself (the play folder,
// which holds "kuvela31.DAT") for the rest of the process. The per-user lock
// alone lets two copies with different runtime folders share one progress
// file; this one does not. It creates no file, so nothing appears beside the
// progress file and a read-only folder is guarded as well; where the folder
// takes no lock (a file system without flock) the result is Unavailable and
// the program runs without this guard.
LockResult AcquireFolderLock(const std::string& folder);

// POSIX: the locks this process holds stay held across its next exec, by
// the program it becomes: their descriptors stay open, and the environment
// names them, so that that program's AcquireInstanceLock and
// AcquireFolderLock take them over instead of meeting them as another
// copy's. No other start can come between the launcher's checks and the
// game's. Windows: nothing (no program there execs another).
void HandLocksToExec();

}  // namespace kuvela

#endif  // KUVELA_FILES_SINGLE_COPY_HPP
