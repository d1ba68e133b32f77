// SPDX-License-Identifier: MIT
// Positions shared by the puzzle tests.
#ifndef KUVELA_TESTS_PUZZLE_FIXTURES_HPP
#define KUVELA_TESTS_PUZZLE_FIXTURES_HPP

#include <string>
#include <vector>

#include "puzzle/collection.hpp"
#include "support/board_diagram.hpp"
#include "support/temp_folder.hpp"

namespace kuvela::puzzle::testing {

// Problem 50 of the first bundled collection. B (11,5) is a four on the
// up-right diagonal, White must take (14,2); then (9,5) is a four in row 5
// with a three on the diagonal through (8,6) and (6,8); (7,7) makes the
// straight four.
// clang-format off
inline const kuvela::testing::Diagram kFourThenFourThree = {{5, 1}, {
    ". . . . . . . . . . B",
    ". . . . . . . . . . .",
    "9 . . . . . . . B . .",
    ". . . 9 . . . B . . .",
    ". . 9 B . . . B 9 . .",
    ". . . B . 9 . . . . .",
    ". . . . . . . . . . .",
    ". B . . . . . . . . .",
}};
// clang-format on

inline Cells CellsFromDiagram(const kuvela::testing::Diagram& d) {
  Cells cells{};
  kuvela::testing::LayDiagram(cells, d);
  return cells;
}

inline Problem FixtureProblem(int n = 1) {
  Problem p;
  p.heading = "No." + std::to_string(n) + "[test]";
  p.note = "note";
  p.hint = "hint";
  p.cells = CellsFromDiagram(kFourThenFourThree);
  return p;
}

}  // namespace kuvela::puzzle::testing

#endif  // KUVELA_TESTS_PUZZLE_FIXTURES_HPP
