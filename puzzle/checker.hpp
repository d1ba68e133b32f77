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
  // Something a composer would change, in a problem that works: loose or
  // edge stones, stones that change nothing, stray threats, repeated
  // shapes (see measures.hpp). The program plays it as it is.
  bool warning = false;
};

struct CheckOptions {
  // Warnings from the measures that cost little beside the soundness
  // search: the stones, the decoys, shapes repeated within the file.
  bool warnings = false;
  // The cheap ones and the costly ones too: White stones that change nothing, decoys refuted
  // by one answer, wasted first moves that beat the program's White, a
  // second sound key, a win within three stones.
  bool deep = false;
};

// The tokens of a file as the program's reader splits them (CR dropped, the
// first 0x1A ends the content, ASCII whitespace separates).
std::vector<std::string> SplitTokens(const std::string& bytes);

// Findings for the collection at `pzl_path` and, when `progress_path` is not
// empty, for the progress file meant to go with it. In file order.
std::vector<Finding> CheckCollection(const std::string& pzl_path, const std::string& progress_path);
// The same findings followed, problem by problem, by the warnings the
// options ask for.
std::vector<Finding> CheckCollection(const std::string& pzl_path, const std::string& progress_path,
                                     const CheckOptions& options);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_CHECKER_HPP
