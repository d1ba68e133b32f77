// SPDX-License-Identifier: MIT
// BlackFiveAt and WhiteFiveAt: exact five, overline, and what ends a run.
#include <gtest/gtest.h>

#include "core/rules.hpp"
#include "support/board_diagram.hpp"

namespace kuvela {
namespace {

using testing::FromDiagram;
using testing::FromRow;

struct RowCase {
  const char* row;
  int expected;
};

// The scans must give the same answer whatever already stands on the tested
// cell, so each case runs with it empty, black and white.
void ExpectForEveryCellContent(const RowCase& c, int (*scan)(const GameState&, int, int, int)) {
  for (const std::int32_t content : {CellEmpty, CellBlack, CellWhite}) {
    auto p = FromRow(c.row);
    p.gs->Board[p.x][p.y] = content;
    EXPECT_EQ(scan(p.state(), p.x, p.y, 0), c.expected) << c.row << " with cell " << content;
  }
}

TEST(BlackFiveAt, RowPatterns) {
  // clang-format off
  const RowCase cases[] = {
      {"B B B B X", 1},
      {"B B X B B", 1},
      {"B X B B B", 1},
      {"B B B B X B", 2},
      {"B B B B B X", 2},
      {"B B B B B B X", 2},      // six to one side: five counted, still more than four
      {"B B B B X B B B B", 2},  // eight is not exactly four
      {"B B B X .", 0},
      {"B B . X B", 0},          // the gap ends the left run at once
      {"W B B B B X W", 1},
      {"| X B B B B", 1},
      {"| B B B B X", 1},
      {". . . X . . .", 0},
  };
  // clang-format on
  for (const RowCase& c : cases) ExpectForEveryCellContent(c, BlackFiveAt);
}

TEST(WhiteFiveAt, RowPatterns) {
  // clang-format off
  const RowCase cases[] = {
      {"W W W W X", 1},
      {"W W X W W", 1},
      {"W W W W X W", 1},  // six wins for White
      {"W W W W W X", 1},
      {"W W W X .", 0},
      {"W B W W X W", 0},  // the black stone ends the left run
      {"B B B B X", 0},
  };
  // clang-format on
  for (const RowCase& c : cases) ExpectForEveryCellContent(c, WhiteFiveAt);
}

TEST(BlackFiveAt, ExactFiveWinsOverOverlineInEitherOrder) {
  // Six in the row through X, five in the column.
  // clang-format off
  const testing::Diagram overline_diagram = {{3, 4}, {
      ". . . . . B",
      ". . . . . B",
      ". . . . . B",
      ". . . . . B",
      "B B B B B X",
  }};
  // clang-format on
  auto overline_row = FromDiagram(overline_diagram);
  EXPECT_EQ(BlackFiveAt(overline_row.state(), 8, 8, 0), 1);
  EXPECT_EQ(BlackFiveAt(overline_row.state(), 8, 8, 1), 2);
  EXPECT_EQ(BlackFiveAt(overline_row.state(), 8, 8, 2), 1);

  // The same lines the other way round: six in the column, five in the row.
  auto overline_column =
      FromDiagram(testing::With(overline_diagram, {{3, 8, CellEmpty}, {8, 3, CellBlack}}));
  EXPECT_EQ(BlackFiveAt(overline_column.state(), 8, 8, 0), 1);
  EXPECT_EQ(BlackFiveAt(overline_column.state(), 8, 8, 2), 2);
}

TEST(FiveScans, SelectorPicksOneDirectionOrAll) {
  // A five on direction 4 (up to the right) through X.
  // clang-format off
  auto black = FromDiagram({{8, 4}, {
      ". . . . B",
      ". . . B .",
      ". . B . .",
      ". B . . .",
      "X . . . .",
  }});
  // clang-format on
  // clang-format off
  auto white = FromDiagram({{5, 5}, {
      "W . . . .",
      ". W . . .",
      ". . W . .",
      ". . . X .",
      ". . . . W",
  }});
  // clang-format on
  // clang-format off
  struct Case { int selector, black, white; } cases[] = {
      {0, 1, 1}, {1, 0, 0}, {2, 0, 0}, {3, 0, 1}, {4, 1, 0}, {5, 1, 1}, {-1, 1, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(BlackFiveAt(black.state(), 8, 8, c.selector), c.black) << "selector " << c.selector;
    EXPECT_EQ(WhiteFiveAt(white.state(), 8, 8, c.selector), c.white) << "selector " << c.selector;
  }

  auto row = FromRow("B B B B X");
  EXPECT_EQ(BlackFiveAt(row.state(), row.x, row.y, 2), 0);
  EXPECT_EQ(BlackFiveAt(row.state(), row.x, row.y, 1), 1);
}

}  // namespace
}  // namespace kuvela
