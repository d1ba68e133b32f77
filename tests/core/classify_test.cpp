// SPDX-License-Identifier: MIT
// CountThrees, CountRealThrees and ClassifyMove, including the nesting
// through real threes and the one three point they all write.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "core/rules.hpp"
#include "support/board_checks.hpp"
#include "support/board_diagram.hpp"
#include "tests/core/named_positions.hpp"

namespace kuvela {
namespace {

using testing::FromDiagram;
using testing::FromRow;
using testing::LeavesBoardAsFound;

// Classifies the X of the position and checks that every trial stone, at
// every depth, has been taken back.
Classification Classify(testing::Position& p) {
  return LeavesBoardAsFound(p.state(), [&] { return ClassifyMove(p.state(), p.x, p.y); });
}

TEST(ClassifyMove, RowPatterns) {
  // clang-format off
  struct Case {
    const char* row;
    int x_of_mark;
    int expected;
    int three_x, three_y;  // the three point, checked when expected is MoveThree
  } cases[] = {
      {". . X B B . .", 6, MoveThree, 5, 8},
      {". . B B X . .", 8, MoveThree, 5, 8},  // the far end, three steps back
      {". X . B B .", 6, MoveThree, 7, 8},    // left of X only a plain four
      {". X B . B .", 6, MoveThree, 8, 8},
      {". B X . B .", 7, MoveThree, 8, 8},
      {"W X B B . .", 8, MoveOrdinary, 0, 0},
      {"| X B B . .", 0, MoveOrdinary, 0, 0},
      {"| . X B B . .", 0, MoveThree, 5, 8},
      {"B . X B B . .", 8, MoveOrdinary, 0, 0},
      {"B B . X B . B B", 8, MoveDoubleFour, 0, 0},
      {"B B B B X", 8, MoveFive, 0, 0},
      {"B B B B B X", 8, MoveOverline, 0, 0},
      {". X B B B .", 8, MoveOrdinary, 0, 0},  // a straight four alone
      {"W X B B B .", 8, MoveOrdinary, 0, 0},
      {". . . X . . .", 8, MoveOrdinary, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto p = FromRow(c.row, c.x_of_mark);
    const Classification got = Classify(p);
    EXPECT_EQ(got.code, c.expected) << c.row;
    if (c.expected == MoveThree) {
      EXPECT_EQ(got.three.x, c.three_x) << c.row;
      EXPECT_EQ(got.three.y, c.three_y) << c.row;
    }
  }
}

TEST(ClassifyMove, Boards) {
  // clang-format off
  struct Case {
    const char* name;
    testing::Diagram board;
    int expected;
    int three_x, three_y;
  } cases[] = {
      {"a three in the column",
       {{8, 8}, {
           "X",
           "B",
           "B",
       }},
       MoveThree, 8, 7},
      {"a three down to the right",
       {{8, 8}, {
           "X . .",
           ". B .",
           ". . B",
       }},
       MoveThree, 7, 7},
      {"a three up to the right",
       {{8, 6}, {
           ". . B",
           ". B .",
           "X . .",
       }},
       MoveThree, 7, 9},
      {"a three up to the right, the point forward",
       {{6, 8}, {
           ". . X",
           ". B .",
           "B . .",
       }},
       MoveThree, 5, 11},
      {"two real threes",
       {{6, 8}, {
           "X B B",
           "B . .",
           "B . .",
       }},
       MoveDoubleThree, 0, 0},
      {"a four with one three",
       {{5, 8}, {
           "W X B B B",
           ". B . . .",
           ". B . . .",
       }},
       MoveThree, 6, 7},
      {"a straight four with one three",
       {{6, 8}, {
           "X B B B",
           "B . . .",
           "B . . .",
       }},
       MoveThree, 6, 7},
      {"a four with two real threes",
       {{5, 6}, {
           ". . . B .",
           ". . B . .",
           "W X B B B",
           ". B . . .",
           ". B . . .",
       }},
       MoveDoubleThree, 0, 0},
      {"a straight four and a four",
       {{6, 7}, {
           "W . . .",
           "X B B B",
           "B . . .",
           "B . . .",
           "B . . .",
       }},
       MoveDoubleFour, 0, 0},
      {"an overline with two fours",
       {{3, 7}, {
           ". . . . W W . . .",
           "B B B B B X . . .",
           ". . . . . B B . .",
           ". . . . . B . B .",
           ". . . . . B . . B",
       }},
       MoveOverline, 0, 0},
      {"an exact five with two fours",
       {{4, 7}, {
           ". . . W W . . .",
           "B B B B X . . .",
           ". . . . B B . .",
           ". . . . B . B .",
           ". . . . B . . B",
       }},
       MoveFive, 0, 0},
      {"an exact five and an overline",
       {{4, 8}, {
           "B B B B X",
           ". . . . B",
           ". . . . B",
           ". . . . B",
           ". . . . B",
           ". . . . B",
       }},
       MoveFive, 0, 0},
      {"a three whose only point is an overline point is not real",
       testing::kOverlinePoint,
       MoveThree, 8, 7},
      {"the same two threes, both real",
       {{8, 8}, {
           "X B B . W",
           "B . . . .",
           "B . . . .",
       }},
       MoveDoubleThree, 0, 0},
      {"a three whose point would make exactly five elsewhere is real",
       {{7, 4}, {
           "B . . . . .",
           "B . . . . .",
           "B . . . . .",
           "B . . . . .",
           ". X B B . W",
           ". B . . . .",
           ". B . . . .",
       }},
       MoveDoubleThree, 0, 0},
      {"a single three is not tested for being real",
       testing::kOverlineThree,
       MoveThree, 7, 8},
      {"a forbidden backward point leaves the forward point to try",
       {{5, 6}, {
           ". B . .",
           ". B . .",
           ". X B B",
           ". . . .",
           "B . . .",
           "B . . .",
           "B . . .",
       }},
       MoveDoubleThree, 0, 0},
      {"the three point left by a nested classification",
       testing::kNestedRegister,
       MoveThree, 11, 4},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto p = FromDiagram(c.board);
    const Classification got = Classify(p);
    EXPECT_EQ(got.code, c.expected) << c.name;
    if (c.expected == MoveThree) {
      EXPECT_EQ(got.three.x, c.three_x) << c.name;
      EXPECT_EQ(got.three.y, c.three_y) << c.name;
    }
    // Nothing is carried between calls.
    const Classification again = Classify(p);
    EXPECT_EQ(again.code, got.code) << c.name << ", second call";
    EXPECT_EQ(again.three, got.three) << c.name << ", second call";
  }
}

TEST(ClassifyMove, NestedJudgementsDecideTheThreePoint) {
  auto p = FromDiagram(testing::kNestedRegister);
  // Two threes in all lines, but only the row's is real.
  const ThreeCount threes = CountThrees(p.state(), 8, 8, 0);
  EXPECT_EQ(threes.count, 2);
  EXPECT_EQ(threes.three, (Point{8, 7}));
  // The row's point (7, 8) is counted first; the column's (8, 7) is judged
  // after it and is not real, but that judgement's own three ends last.
  const ThreeCount real = CountRealThrees(p.state(), 8, 8, 0);
  EXPECT_EQ(real.count, 1);
  EXPECT_EQ(real.three, (Point{11, 4}));

  // With the move in place: the row's point is a four-three point, the
  // column's a double-three point.
  p.gs->Board[8][8] = CellBlack;
  EXPECT_EQ(ClassifyMove(p.state(), 7, 8).code, MoveThree);
  const Classification nested = ClassifyMove(p.state(), 8, 7);
  EXPECT_EQ(nested.code, MoveDoubleThree);
  EXPECT_EQ(nested.three, (Point{11, 4}));
}

TEST(CountThrees, SkipLeavesOneLineOut) {
  // X makes a three in the row and one in the column.
  // clang-format off
  auto p = FromDiagram({{8, 8}, {
      "X B B",
      "B . .",
      "B . .",
  }});
  // clang-format on
  // clang-format off
  struct Case { int skip, threes, three_x, three_y; } cases[] = {
      {0, 2, 8, 7}, {1, 1, 8, 7}, {2, 1, 7, 8}, {3, 2, 8, 7}, {4, 2, 8, 7},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (auto count : {CountThrees, CountRealThrees}) {
      const ThreeCount got =
          LeavesBoardAsFound(p.state(), [&] { return count(p.state(), 8, 8, c.skip); });
      EXPECT_EQ(got.count, c.threes) << "skip " << c.skip;
      EXPECT_EQ(got.three.x, c.three_x) << "skip " << c.skip;
      EXPECT_EQ(got.three.y, c.three_y) << "skip " << c.skip;
    }
  }
}

TEST(CountRealThrees, ACountedBackwardPointLeavesTheForwardPointUnjudged) {
  // The diagonal three's backward point (7, 9) is real. Its forward point
  // (11, 5) would also make a straight four, and judging it would leave the
  // three point on a three of its own, in column 11.
  // clang-format off
  auto p = FromDiagram({{8, 6}, {
      ". . B B",
      ". B . B",
      "X B B .",
  }});
  // clang-format on
  const ThreeCount got =
      LeavesBoardAsFound(p.state(), [&] { return CountRealThrees(p.state(), 8, 8, 0); });
  EXPECT_EQ(got.count, 2);
  EXPECT_EQ(got.three, (Point{7, 9}));
  EXPECT_EQ(Classify(p).code, MoveDoubleThree);
}

TEST(CountThrees, BothSidesOfALineCountOnceAndTheBackwardPointIsKept) {
  // . . X B B . . : both (5, 8) and (9, 8) turn the row into a straight four.
  auto p = FromRow(". . X B B . . .", 6);
  for (auto count : {CountThrees, CountRealThrees}) {
    const ThreeCount got = count(p.state(), p.x, p.y, 0);
    EXPECT_EQ(got.count, 1);
    EXPECT_EQ(got.three, (Point{5, 8}));
  }
}

}  // namespace
}  // namespace kuvela
