// SPDX-License-Identifier: MIT
// What the fuzz targets share: a file in memory that the readers open by
// name, and the check that turns a broken invariant into a crash.
//
// The targets are ordinary C++ with an LLVMFuzzerTestOneInput entry, so the
// same source runs under libFuzzer and, through tests/reliability's replay
// driver, in the normal build on every kept crash input.
#ifndef KUVELA_FUZZ_FUZZ_SUPPORT_HPP
#define KUVELA_FUZZ_FUZZ_SUPPORT_HPP

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kuvela::fuzz {

// A broken invariant is a crash, so libFuzzer keeps the input.
#define KUVELA_FUZZ_CHECK(cond)                                                         \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)

// One memfd for the whole run, rewritten with each input and opened by the
// readers as /proc/self/fd/N: no disk traffic, and fopen sees a real file.
class MemoryFile {
 public:
  MemoryFile() {
    fd_ = ::memfd_create("kuvela-fuzz", MFD_CLOEXEC);
    KUVELA_FUZZ_CHECK(fd_ >= 0);
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& Hold(const std::uint8_t* data, std::size_t size) {
    KUVELA_FUZZ_CHECK(::ftruncate(fd_, 0) == 0);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      KUVELA_FUZZ_CHECK(n > 0);
      done += static_cast<std::size_t>(n);
    }
    return path_;
  }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace kuvela::fuzz

#endif  // KUVELA_FUZZ_FUZZ_SUPPORT_HPP
