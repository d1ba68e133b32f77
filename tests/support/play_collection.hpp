// SPDX-License-Identifier: MIT
// Problem collections that the window tests of both front ends load: the
// two problems the end-to-end tests play with the mouse, and a small
// collection of one repeated position.
#ifndef KUVELA_TESTS_SUPPORT_PLAY_COLLECTION_HPP
#define KUVELA_TESTS_SUPPORT_PLAY_COLLECTION_HPP

#include <string>

#include "support/problem_record.hpp"

namespace kuvela::testing {

// Problem 1: three in row 8; a straight four and then five solve it.
inline const Diagram kPlayProblem1 = {{4, 8}, {"B B B"}};
// Problem 2: (8, 8) would make two open threes, a forbidden double-three.
// clang-format off
inline const Diagram kPlayProblem2 = {{6, 6}, {
    ". . B",
    ". . B",
    "B B .",
}};
// clang-format on

inline std::string PlayCollection() {
  return Record("No.1[e2e]", "note", "hint", RowTokens(kPlayProblem1)) +
         Record("No.2", "note", "hint", RowTokens(kPlayProblem2));
}

// `count` problems, each with the author "A", the texts "note<k>" and
// "hint<k>", and the stones
//   row 8:  . . . . . . W B B . . . . . .
//   row 9:  . . . . . . . B . . . . . . .
inline std::string SmallCollection(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    bytes += Record("No." + std::to_string(k) + "[A]", "note" + std::to_string(k),
                    "hint" + std::to_string(k), RowTokens({{7, 8}, {"W B B", ". B ."}}));
  }
  return bytes;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_PLAY_COLLECTION_HPP
