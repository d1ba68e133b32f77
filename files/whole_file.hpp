// SPDX-License-Identifier: MIT
// A whole file read into memory, for the files the program reads at once
// (a collection, a progress file, a sound to copy).
#ifndef KUVELA_FILES_WHOLE_FILE_HPP
#define KUVELA_FILES_WHOLE_FILE_HPP

#include <cstdint>
#include <filesystem>
#include <string>

#include "files/problem_file.hpp"
#include "files/regular_file.hpp"

namespace kuvela {

// No file the program reads whole is larger than a collection can be: the
// progress file and the sound are far smaller.
inline constexpr std::uintmax_t kMaxWholeFileBytes = kMaxCollectionFileBytes;

// The bytes of `path` in `bytes`; false when the file cannot be opened, is
// not a regular file, is larger than `max_bytes` (refused before anything
// is read) or a read fails, and then `bytes` holds no meaning. `why`, when
// given, receives the reason the open refused (kNone for a read that
// failed or worked).
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                   OpenRefusal* why = nullptr, std::uintmax_t max_bytes = kMaxWholeFileBytes);

}  // namespace kuvela

#endif  // KUVELA_FILES_WHOLE_FILE_HPP
