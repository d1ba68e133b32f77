// SPDX-License-Identifier: MIT
// Opening a file the program reads: only a regular file on a disk. A FIFO
// blocks its open until a writer comes and a device may never end, so a
// reader that took them would hang the program before its window shows.
#ifndef KUVELA_FILES_REGULAR_FILE_HPP
#define KUVELA_FILES_REGULAR_FILE_HPP

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace kuvela {

enum class OpenRefusal {
  kNone,
  kCannotOpen,  // missing, or not to be opened (permissions, a bad name)
  kNotRegular,  // a FIFO, a device, a folder, a socket
  kTooLarge,    // larger than the reader's limit
};

// `path` opened for reading in binary mode, when it is a regular file of at
// most `max_bytes` bytes; nullptr otherwise, with the reason in `why`. The
// open itself never blocks, whatever the name refers to.
std::FILE* OpenRegularFile(const std::string& path, OpenRefusal& why,
                           std::uintmax_t max_bytes = std::numeric_limits<std::uintmax_t>::max());

}  // namespace kuvela

#endif  // KUVELA_FILES_REGULAR_FILE_HPP
