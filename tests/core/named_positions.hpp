// SPDX-License-Identifier: MIT
// Positions that the engine tests and the engine benchmark share.
#ifndef KUVELA_TESTS_CORE_NAMED_POSITIONS_HPP
#define KUVELA_TESTS_CORE_NAMED_POSITIONS_HPP

#include "support/board_diagram.hpp"

namespace kuvela::testing {

// X at (8, 8) has two threes; the column's straight-four point (8, 7) is a
// double-three point, judged one level down, and the real three is the
// row's, yet the three point ends at (11, 4), where the nested judgement
// of (8, 7) counted last.
// clang-format off
inline const Diagram kNestedRegister = {{8, 5}, {
    ". . B",
    ". B .",
    ". B B",
    "X B B",
    "B . .",
    "B . .",
    ". . .",
    "W . .",
}};
// clang-format on

// A single three in row 8 whose only straight-four point (7, 8) would make
// six in column 7.
// clang-format off
inline const Diagram kOverlineThree = {{7, 3}, {
    "W . . . . .",
    "B . . . . .",
    "B . . . . .",
    "B . . . . .",
    "B . . . . .",
    ". X B B . W",
    "B . . . . .",
}};
// clang-format on

// The same with a second three, in column 8 below X: X makes two threes, of
// which the row's is not real.
inline const Diagram kOverlinePoint = With(kOverlineThree, {{8, 9, CellBlack}, {8, 10, CellBlack}});

// The lower right quarter full and no five, four-three or three: every
// step of White's ladder runs to its end and the answer is (0, 0).
// clang-format off
inline const Diagram kFullQuarter = {{8, 8}, {
    "X B W W B B W W",
    "W W B B W W B B",
    "B B W W B B W W",
    "W W B B W W B B",
    "B B W W B B W W",
    "W W B B W W B B",
    "B B W W B B W W",
    "W W B B W W B B",
}};
// clang-format on

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_CORE_NAMED_POSITIONS_HPP
