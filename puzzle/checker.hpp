// SPDX-License-Identifier: MIT
// Everything an author should fix before shipping a collection: records the
// program would read other than intended, and problems that are not fair
// puzzles.
#ifndef KUVELA_PUZZLE_CHECKER_HPP
#define KUVELA_PUZZLE_CHECKER_HPP

#include <string>
#include <vector>

namespace kuvela::puzzle {

struct Finding {
  int problem = 0;  // 0: the file as a whole
  std::string text;
};

// The tokens of a file as the program's reader splits them (CR dropped, the
// first 0x1A ends the content, ASCII whitespace separates).
std::vector<std::string> SplitTokens(const std::string& bytes);

// Findings for the collection at `pzl_path` and, when `progress_path` is not
// empty, for the progress file meant to go with it. In file order.
std::vector<Finding> CheckCollection(const std::string& pzl_path, const std::string& progress_path);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_CHECKER_HPP
