// SPDX-License-Identifier: MIT
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/durable_replace.hpp"

namespace kuvela {
namespace {

constexpr const char kTempSuffix[] = ".tmp-";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::size_t slash = target.rfind('/');
  const std::string prefix =
      (slash == std::string::npos ? target : target.substr(slash + 1)) + kTempSuffix;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
  }
  ::closedir(dir);
}

// The content counts as written only when every byte reached the file.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Durability of the rename itself. A folder that cannot be opened, or a file
// system that cannot sync folders (EINVAL), leaves the replace as it is: the
// new file is in place either way.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

}  // namespace

ReplaceResult ReplaceWholeFile(const std::string& path, const std::string& bytes) {
  // A file its owner made read-only stays untouched, as it would if it were
  // opened for writing in place.
  if (::access(path.c_str(), W_OK) != 0) return ReplaceResult::kUnwritable;

  // Behind a symbolic link the file is replaced where the link points, as
  // writing through the link in place would do; the link stays.
  std::string target = path;
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat old_stat {};
  const bool have_mode = ::stat(target.c_str(), &old_stat) == 0;

  RemoveStaleTemporaries(target);
  std::string temp = target + kTempSuffix + "XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return ReplaceResult::kUnwritable;
  temp.assign(name.data());

  const auto abandon = [&](ReplaceResult result) {
    ::close(fd);
    ::unlink(temp.c_str());
    return result;
  };
  if (have_mode && ::fchmod(fd, old_stat.st_mode & 07777) != 0) {
    return abandon(ReplaceResult::kUnwritable);
  }
  if (!WriteAll(fd, bytes)) return abandon(ReplaceResult::kFailed);
  if (::fsync(fd) != 0) return abandon(ReplaceResult::kFailed);
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return ReplaceResult::kFailed;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return ReplaceResult::kFailed;
  }
  if (!SyncFolder(FolderOf(target))) return ReplaceResult::kFailed;
  return ReplaceResult::kReplaced;
}

namespace {

// A temporary beside `target` for a new file, made as fopen() makes a file
// (0666 less the umask, which the file system applies), so that the file
// gets the permissions it would have got written in place. Reading the
// umask instead would misread it where the file system applies none and
// umask() reports 0777 (the browser's and Node's, under emscripten): the
// file would get no permission at all. The name is mkostemp's, taken again
// with O_EXCL.
int MakeNewTemporary(const std::string& target, std::string& temp) {
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = target + kTempSuffix + "XXXXXX";
    errno = 0;
    const int probe = ::mkostemp(name.data(), O_CLOEXEC);
    if (probe < 0) return -1;
    ::close(probe);
    ::unlink(name.c_str());
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      temp = name;
      return fd;
    }
  }
  return -1;
}

// The cause of the failed call just made, never 0: a write that took no
// byte and gave no error counts as an I/O error.
int LastError() { return errno != 0 ? errno : EIO; }

// A FIFO or a device, written as it stands. O_NONBLOCK makes the open of a
// FIFO without a reader fail (ENXIO) instead of blocking; the writes then
// block as usual.
int WriteInPlace(const std::string& path, const std::string& bytes) {
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return LastError();
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  errno = 0;
  int error = WriteAll(fd, bytes) ? 0 : LastError();
  if (::close(fd) != 0 && error == 0) error = LastError();
  return error;
}

}  // namespace

int WriteWholeFileInOneStep(const std::string& path, const std::string& bytes) {
  struct stat old_stat {};
  errno = 0;
  const bool exists = ::stat(path.c_str(), &old_stat) == 0;
  if (!exists && errno != ENOENT) return LastError();
  if (exists && S_ISDIR(old_stat.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old_stat.st_mode)) return WriteInPlace(path, bytes);
  if (exists && ::access(path.c_str(), W_OK) != 0) return LastError();

  std::string target = path;
  if (char* real = exists ? ::realpath(path.c_str(), nullptr) : nullptr) {
    target = real;
    std::free(real);
  }
  RemoveStaleTemporaries(target);
  std::string temp = target + kTempSuffix + "XXXXXX";
  errno = 0;
  const int fd = exists ? ::mkostemp(temp.data(), O_CLOEXEC) : MakeNewTemporary(target, temp);
  if (fd < 0) return LastError();

  const auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  };
  errno = 0;
  if (exists && ::fchmod(fd, old_stat.st_mode & 07777) != 0) return abandon(LastError());
  if (!WriteAll(fd, bytes)) return abandon(LastError());
  errno = 0;
  if (::fsync(fd) != 0) return abandon(LastError());
  errno = 0;
  if (::close(fd) != 0) {
    const int error = LastError();
    ::unlink(temp.c_str());
    return error;
  }
  errno = 0;
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = LastError();
    ::unlink(temp.c_str());
    return error;
  }
  errno = 0;
  if (!SyncFolder(FolderOf(target))) return LastError();
  return 0;
}

}  // namespace kuvela
