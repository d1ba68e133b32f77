// SPDX-License-Identifier: MIT
// Why the program would refuse a problem file, in words for its author: the
// record and the token where reading stops, as the game's own reader meets
// them.
#ifndef KUVELA_TOOLS_FILE_FAULT_HPP
#define KUVELA_TOOLS_FILE_FAULT_HPP

#include <string>

namespace kuvela::tool {

// The fault of the problem file at `path`, e.g. "record 1, row 1:
// 'root:x:0:0:root:/root:/bin/bash' is 31 bytes, a row needs 45", or "the
// file holds no problem"; "" when the reader takes the whole file (or will
// not open it: the caller says why, with UnreadableBecause).
std::string ProblemFileFault(const std::string& path);

// Whether anything in the file at `path` could be a record's board row
// (a token that the reader takes as a row). A file without any is no
// problem collection at all, not one with a few slips.
bool HasBoardRow(const std::string& path);

}  // namespace kuvela::tool

#endif  // KUVELA_TOOLS_FILE_FAULT_HPP
