// SPDX-License-Identifier: MIT
// A whole file read into memory, for the files the program reads at once
// (a collection, a progress file, a sound to copy).
#ifndef KUVELA_FILES_WHOLE_FILE_HPP
#define KUVELA_FILES_WHOLE_FILE_HPP

#include <filesystem>
#include <string>

namespace kuvela {

// The bytes of `path` in `bytes`; false when the file cannot be opened or a
// read fails, and then `bytes` holds no meaning.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace kuvela

#endif  // KUVELA_FILES_WHOLE_FILE_HPP
