// The two-problem collection that the end-to-end tests of both windows play
// with the mouse.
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

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_PLAY_COLLECTION_HPP
