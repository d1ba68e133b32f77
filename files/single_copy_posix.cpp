// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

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

// The environment variable that names the descriptors of the locks an
// exec hands on, separated by commas.
constexpr const char kHeldLocksVariable[] = "KUVELA_HELD_LOCKS";

// The descriptors of the locks this process holds.
std::vector<int>& Held() {
  static std::vector<int> fds;
  return fds;
}

// A lock on `path` that the program which became this process held and
// handed on: a descriptor it named that is the same file and whose flock is
// this process's already (granted again at once, where any other holder
// would refuse it).
int HandedOn(const std::string& path) {
  const char* list = std::getenv(kHeldLocksVariable);
  struct stat want {};
  if (!list || stat(path.c_str(), &want) != 0) return -1;
  for (const char* at = list; *at;) {
    char* end = nullptr;
    const long fd = std::strtol(at, &end, 10);
    if (end == at) break;
    struct stat st {};
    if (fd >= 0 && fd <= 1 << 20 && fstat(static_cast<int>(fd), &st) == 0 &&
        st.st_dev == want.st_dev && st.st_ino == want.st_ino &&
        flock(static_cast<int>(fd), LOCK_EX | LOCK_NB) == 0) {
      fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
      return static_cast<int>(fd);
    }
    at = *end == ',' ? end + 1 : end;
  }
  return -1;
}

// An exclusive non-blocking flock on `fd`, kept open for the rest of the
// process when it is granted: the lock goes with the descriptor.
LockResult Hold(int fd) {
  if (fd < 0) return LockResult::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    Held().push_back(fd);
    return LockResult::Acquired;
  }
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
  if (const int fd = HandedOn(path); fd >= 0) {
    Held().push_back(fd);
    return LockResult::Acquired;
  }
  return Hold(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}

LockResult AcquireFolderLock(const std::string& folder) {
  if (const int fd = HandedOn(folder); fd >= 0) {
    Held().push_back(fd);
    return LockResult::Acquired;
  }
  return Hold(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

LockResult AcquireInstanceLock(const std::string& name) {
  return AcquireLockIn(InstanceLockFolder(), name);
}

void HandLocksToExec() {
  std::string list;
  for (const int fd : Held()) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags == -1 || fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC) == -1) continue;
    if (!list.empty()) list += ',';
    list += std::to_string(fd);
  }
  if (!list.empty()) setenv(kHeldLocksVariable, list.c_str(), 1);
}

bool AnotherCopyRuns(const std::string& playFolder) {
  return AcquireInstanceLock(kInstanceLockName) == LockResult::HeldElsewhere ||
         AcquireFolderLock(playFolder) == LockResult::HeldElsewhere;
}

}  // namespace kuvela
