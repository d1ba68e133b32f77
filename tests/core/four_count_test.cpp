// SPDX-License-Identifier: MIT
// CountFours: five-completion points, straight fours and their direction.
#include <gtest/gtest.h>

#include "core/rules.hpp"
#include "support/board_checks.hpp"
#include "support/board_diagram.hpp"

namespace kuvela {
namespace {

using testing::FromDiagram;
using testing::FromRow;
using testing::LeavesBoardAsFound;

TEST(CountFours, RowPatterns) {
  // clang-format off
  struct Case {
    const char* row;
    int expected;
  } cases[] = {
      {"W X B B B .", 1},
      {". X B B B .", FoursStraight},
      {". B B B X .", FoursStraight},
      {". B X B B .", FoursStraight},
      {"| X B B B .", 1},  // the edge blocks like a white stone
      {"| . X B B B .", FoursStraight},
      {". X B B B . B", 1},  // the right end would make six
      {"B . X B B B .", 1},  // and here the left end
      {"B X . B B", 1},      // split fours: the gap completes the five
      {"X . B B B", 1},
      {"B B . X B . B B", 2},  // two points three apart are not one straight four
      {"W X B B B W", 0},
      {"X B B . . B B", 0},
      {". X B B . .", 0},
      {". X B B B B .", 0},  // X makes five itself; the points beyond make six
      {". . . X . . .", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto p = FromRow(c.row);
    const FourCount got =
        LeavesBoardAsFound(p.state(), [&] { return CountFours(p.state(), p.x, p.y, 0); });
    EXPECT_EQ(got.code, c.expected) << c.row;
    EXPECT_EQ(got.dir, c.expected == 0 ? 0 : 1) << c.row;

    const FourCount column = CountFours(p.state(), p.x, p.y, 2);
    EXPECT_EQ(column.code, 0) << c.row << " looking down the column only";
    EXPECT_EQ(column.dir, 0) << c.row;
    EXPECT_EQ(CountFours(p.state(), p.x, p.y, 1).code, c.expected)
        << c.row << " along the row only";
  }
}

TEST(CountFours, FoursInTwoLines) {
  // clang-format off
  auto straight_and_four = FromDiagram({{5, 7}, {
      ". . . W",
      "B B B X",
      ". . . B",
      ". . . B",
      ". . . B",
  }});
  // clang-format on
  // clang-format off
  auto two_blocked_fours = FromDiagram({{4, 7}, {
      ". . . . W",
      "W B B B X",
      ". . . . B",
      ". . . . B",
      ". . . . B",
  }});
  // clang-format on
  for (auto* p : {&straight_and_four, &two_blocked_fours}) {
    const FourCount got =
        LeavesBoardAsFound(p->state(), [&] { return CountFours(p->state(), 8, 8, 0); });
    EXPECT_EQ(got.code, 2);
    EXPECT_EQ(got.dir, 2);  // the last direction with a point
  }
  // Walked alone, the row of the first position is the straight four again.
  const FourCount row = CountFours(straight_and_four.state(), 8, 8, 1);
  EXPECT_EQ(row.code, FoursStraight);
  EXPECT_EQ(row.dir, 1);
}

TEST(CountFours, DiagonalStraightFoursNameTheirDirection) {
  // clang-format off
  auto down_right = FromDiagram({{8, 8}, {
      "X . . .",
      ". B . .",
      ". . B .",
      ". . . B",
  }});
  // clang-format on
  // clang-format off
  auto up_right = FromDiagram({{8, 5}, {
      ". . . B",
      ". . B .",
      ". B . .",
      "X . . .",
  }});
  // clang-format on
  // clang-format off
  struct Case { testing::Position* p; int selector, code, dir; } cases[] = {
      {&down_right, 0, FoursStraight, 3},
      {&up_right, 0, FoursStraight, 4},
      {&up_right, 3, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const FourCount got = CountFours(c.p->state(), 8, 8, c.selector);
    EXPECT_EQ(got.code, c.code) << "selector " << c.selector;
    EXPECT_EQ(got.dir, c.dir) << "selector " << c.selector;
  }
}

}  // namespace
}  // namespace kuvela
