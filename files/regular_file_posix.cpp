// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/regular_file.hpp"

namespace kuvela {

std::FILE* OpenRegularFile(const std::string& path, OpenRefusal& why, std::uintmax_t max_bytes) {
  // O_NONBLOCK lets a FIFO open at once, without a writer, so that fstat
  // can refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = OpenRefusal::kCannotOpen;
    return nullptr;
  }
  struct stat st {};
  why = OpenRefusal::kNone;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = OpenRefusal::kNotRegular;
  } else if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    why = OpenRefusal::kTooLarge;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
      why = OpenRefusal::kCannotOpen;
  }
  std::FILE* f = why == OpenRefusal::kNone ? ::fdopen(fd, "rb") : nullptr;
  if (!f) {
    if (why == OpenRefusal::kNone) why = OpenRefusal::kCannotOpen;
    ::close(fd);
  }
  return f;
}

}  // namespace kuvela
