// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files/single_copy.hpp"

namespace kuvela {
namespace {

// A directory that is ours alone: not a symlink, owned by us, no access for
// anyone else.
bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// An exclusive non-blocking flock on `fd`, kept open for the rest of the
// process when it is granted: the lock goes with the descriptor.
LockResult Hold(int fd) {
  if (fd < 0) return LockResult::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Acquired;
  const int err = errno;
  close(fd);
  return err == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unavailable;
}

}  // namespace

std::string ChooseLockFolder(const char* runtimeDir, const std::string& fallback) {
  if (runtimeDir && *runtimeDir == '/' && IsPrivateFolder(runtimeDir)) return runtimeDir;
  if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return "";
  return IsPrivateFolder(fallback) ? fallback : "";
}

std::string InstanceLockFolder() {
  return ChooseLockFolder(std::getenv("XDG_RUNTIME_DIR"),
                          "/tmp/kuvela-" + std::to_string(getuid()));
}

LockResult AcquireLockIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return LockResult::Unavailable;
  const std::string path = folder + "/" + name + ".lock";
  return Hold(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}

LockResult AcquireFolderLock(const std::string& folder) {
  return Hold(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

LockResult AcquireInstanceLock(const std::string& name) {
  return AcquireLockIn(InstanceLockFolder(), name);
}

bool AnotherCopyRuns(const std::string& playFolder) {
  return AcquireInstanceLock(kInstanceLockName) == LockResult::HeldElsewhere ||
         AcquireFolderLock(playFolder) == LockResult::HeldElsewhere;
}

}  // namespace kuvela
