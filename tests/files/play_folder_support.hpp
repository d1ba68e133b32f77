// SPDX-License-Identifier: MIT
// What the play folder's tests build their bundles and play folders from:
// the progress file's lines and small problems told apart by their stone.
#ifndef KUVELA_TESTS_FILES_PLAY_FOLDER_SUPPORT_HPP
#define KUVELA_TESTS_FILES_PLAY_FOLDER_SUPPORT_HPP

#include <cstddef>
#include <string>

#include "support/problem_record.hpp"
#include "support/temp_folder.hpp"

namespace kuvela::testing::play_folder {

using kuvela::testing::ReadBytes;
using kuvela::testing::WriteBytes;

// The sound line on and off, a problem unsolved and solved ("正解済み").
inline const std::string kOn = "--------\r\n", kOff = "00000000\r\n";
inline const std::string kOpen = "--------\r\n", kDone = "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD\r\n";

// Problem `k` of an edition: its one black stone in column k of row 1.
inline std::string Problem(int k, const std::string& edition = "a") {
  return Record("No." + std::to_string(k) + "[x]", "note" + edition, "hint" + edition,
                {RowToken(std::string(static_cast<std::size_t>(k - 1), '.') + "B")});
}

}  // namespace kuvela::testing::play_folder

#endif  // KUVELA_TESTS_FILES_PLAY_FOLDER_SUPPORT_HPP
