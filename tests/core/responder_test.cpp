// SPDX-License-Identifier: MIT
// White's reply ladder, played the way a click plays it: Black's stone is
// classified on its empty point, put on the board, then answered.
#include "core/responder.hpp"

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
using testing::LeavesBoardAsFound;
using testing::With;

// What one played stone yields: the rules' verdict on it and White's response. Both are kept
// because the verdict is an input to the reply, so a wrong answer can be traced to the classifier
// or to the ladder.
struct Answer {
  // The code ClassifyMove gave the stone while its point was still empty; the rows below expect
  // MoveOrdinary or MoveThree.
  int k;
  // Only computed, not played: nothing here puts White's stone on the board.
  WhiteReply reply;
};

// X is Black's stone, not yet on the board.
Answer PlayAndAnswer(testing::Position& p, int problem, int move_count) {
  // Selects the written replies. In the rows below, problems 7 and 102 have them, while 1 and 8
  // fall through to the general rules.
  p.gs->CurrentProblem = problem;
  // The count already includes the stone about to be played, so a first stone is answered with 1
  // and a second with 2.
  p.gs->MoveCount = move_count;
  // This has to run before the stone is set, and its result is kept because it also carries the
  // point at which a three is to be answered, which could not be asked for again once the point is
  // filled.
  const Classification move = ClassifyMove(p.state(), p.x, p.y);
  // The ladder reads the board, so the stone must be on it by now. With "X B B B" from (6, 8), the
  // four to block at (5, 8) exists only once X is down; likewise a first stone on (8, 8) must be
  // there for the reply to move on to (8, 9).
  p.gs->Board[p.x][p.y] = CellBlack;
  // The search may try stones on the board as long as it takes them back, so the call is wrapped
  // in the check that the position comes out unchanged.
  const WhiteReply reply =
      LeavesBoardAsFound(p.state(), [&] { return ChooseWhiteReply(p.state(), move); });
  return {move.code, reply};
}

// Black's four-three at (5, 3) waits in the corner: the row (2..4, 3)
// and the column (5, 4..5); Black's stone X is far from it.
// clang-format off
const testing::Diagram kFourThreeCorner = {{1, 3}, {
    "W B B B . . . . . . . .",
    ". . . . B . . . . . . .",
    ". . . . B . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . X",
}};
// clang-format on
// Problem 7's written reply (6, 11) to Black's second stone needs the white
// stone (9, 8).
const testing::Diagram kProblem7 = With(kFourThreeCorner, {{9, 8, CellWhite}});

// Each row sets up a board where several rungs could apply or one just fails, and the expected
// point shows which rung won. White's own five beats blocking Black's, and blocking a five beats
// the three's point. Problem 7's written reply goes ahead of both the three's point and the
// four-three point. The centre (8, 8), then (8, 9), is what remains when no threat or written
// reply applies.
TEST(ChooseWhiteReply, Ladder) {
  // clang-format off
  struct Case {
    // Printed with every failed expectation, since all rows share the same four checks.
    const char* name;
    // The leading pair is the grid point of the drawing's top left cell; x grows to the right and
    // y downwards. In {{8, 6}, "B", "B", "B", "X"} the X is therefore (8, 9), and the upper end to
    // block is (8, 5).
    testing::Diagram board;
    int problem;
    // Problem 7's reply (6, 11) is tied to the value 2: the same board with 1 or 3 gives the
    // four-three point (5, 3) instead.
    int move_count;
    // A four alone counts as MoveOrdinary, as in "X B B B". The row with a four and a column of
    // three expects MoveThree, yet the reply still goes to (10, 8), where the four would become
    // five.
    int k;
    // The last member is true only where White's stone completes five; blocking Black's five
    // leaves it false. {0, 0, false} means there is no move to make. The scan rows tell the loop
    // order apart: White could finish at (9, 2) or (3, 7), and (3, 7) wins because x = 3 is
    // visited before x = 9, although its y is larger.
    WhiteReply expected;
  } cases[] = {
      {"White's five comes first",
       {{4, 3}, {
           "W W W W .",
           ". . . . .",
           ". . . . .",
           ". . . . .",
           ". . . . .",
           ". . . . X",
       }},
       1, 1, MoveOrdinary, {3, 3, true}},
      {"White's five before Black's straight four",
       {{4, 3}, {
           "W W W W . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . X B B B",
       }},
       1, 1, MoveOrdinary, {3, 3, true}},
      {"Black's straight four is blocked at its first end",
       {{6, 8}, {
           "X B B B",
       }},
       1, 1, MoveOrdinary, {5, 8, false}},
      {"a straight four in a column is blocked at its upper end",
       {{8, 6}, {
           "B",
           "B",
           "B",
           "X",
       }},
       1, 1, MoveOrdinary, {8, 5, false}},
      {"a point where Black would make six is left alone",
       {{3, 8}, {
           "B B . B B B . . . .",
           ". . . . . . . . . .",
           ". . . . . . . . . .",
           ". . . . . . . . . .",
           ". . . . . . . . . X",
       }},
       1, 1, MoveOrdinary, {8, 9, false}},
      {"Black's three is answered at its straight-four point",
       {{6, 8}, {
           "X B B",
       }},
       1, 1, MoveThree, {5, 8, false}},
      {"Black's three is answered three steps back",
       {{6, 8}, {
           "B B X",
       }},
       1, 1, MoveThree, {5, 8, false}},
      {"a four-three is answered at the four",
       {{5, 8}, {
           "W X B B B",
           ". B . . .",
           ". B . . .",
       }},
       1, 1, MoveThree, {10, 8, false}},
      {"a first stone beside the centre gets the centre",
       {{6, 8}, {
           "X",
       }},
       1, 1, MoveOrdinary, {8, 8, false}},
      {"a first stone on the centre gets the point below",
       {{8, 8}, {
           "X",
       }},
       1, 1, MoveOrdinary, {8, 9, false}},
      {"Black's next four-three point is taken",
       kFourThreeCorner,
       1, 1, MoveOrdinary, {5, 3, false}},
      {"problem 7 on the second stone",
       kProblem7,
       7, 2, MoveOrdinary, {6, 11, false}},
      {"problem 7 on the first stone",
       kProblem7,
       7, 1, MoveOrdinary, {5, 3, false}},
      {"problem 7 on the third stone",
       kProblem7,
       7, 3, MoveOrdinary, {5, 3, false}},
      {"another problem on the second stone",
       kProblem7,
       8, 2, MoveOrdinary, {5, 3, false}},
      {"problem 7 answers a three too",
       {{6, 8}, {
           ". . . W",
           ". . . .",
           ". . . .",
           ". . . .",
           "X B B .",
       }},
       7, 2, MoveThree, {6, 11, false}},
      {"problem 7 without its white stone",
       {{6, 12}, {
           "X B B",
       }},
       7, 2, MoveThree, {5, 12, false}},
      {"problem 7 with its reply point taken by Black",
       With(kProblem7, {{6, 11, CellBlack}}),
       7, 2, MoveOrdinary, {5, 3, false}},
      {"problem 7 with its reply point taken by White",
       With(kProblem7, {{6, 11, CellWhite}}),
       7, 2, MoveOrdinary, {5, 3, false}},
      {"problem 102 with (5, 5) and (1, 5)",
       {{1, 5}, {
           "X . . . B",
       }},
       102, 2, MoveOrdinary, {3, 7, false}},
      {"problem 102 with (5, 5) and (7, 11)",
       {{5, 5}, {
           "B . .",
           ". . .",
           ". . .",
           ". . .",
           ". . .",
           ". . .",
           ". . X",
       }},
       102, 2, MoveOrdinary, {3, 7, false}},
      {"problem 102 with (5, 5) alone",
       {{5, 5}, {
           "B . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . .",
           ". . . . . . . X",
       }},
       102, 2, MoveOrdinary, {8, 8, false}},
      {"problem 102 with Black's second stone on the reply point",
       {{1, 5}, {
           "B . . . B",
           ". . . . .",
           ". . X . .",
       }},
       102, 2, MoveOrdinary, {8, 8, false}},
      {"problem 102 with both rows met and the reply point taken",
       {{1, 5}, {
           "B . . . B . . . . . . .",
           ". . . . . . . . . . . .",
           ". . W . . . . . . . . .",
           ". . . . . . . . . . . .",
           ". . . . . . . . . . . .",
           ". . . . . . . . . . . .",
           ". . . . . . B . . . . .",
           ". . . . . . . . . . . X",
       }},
       102, 2, MoveOrdinary, {8, 8, false}},
      {"a single three is answered even at an overline point",
       testing::kOverlineThree,
       1, 1, MoveThree, {7, 8, false}},
      {"the three point left by a nested classification is answered",
       testing::kNestedRegister,
       1, 1, MoveThree, {11, 4, false}},
      {"board scans run x outer, y inner: White's five",
       {{3, 2}, {
           ". . . . . . . W W W W",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           "W . . . . . . . . . .",
           "W . . . . . . . . . .",
           "W . . . . . . . . . .",
           "W . . . . . . . . . .",
           ". . . . . . . . . X .",
       }},
       1, 1, MoveOrdinary, {3, 7, true}},
      {"board scans run x outer, y inner: Black's five",
       {{3, 2}, {
           ". . . . . . . B B B B",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           ". . . . . . . . . . .",
           "B . . . . . . . . . .",
           "B . . . . . . . . . .",
           "B . . . . . . . . . .",
           "B . . . . . . . . . .",
           ". . . . . . . . . X .",
       }},
       1, 1, MoveOrdinary, {3, 7, false}},
      {"board scans run x outer, y inner: the four-three point",
       {{1, 3}, {
           ". . . . . . . W B B B . . .",
           ". . . . . . . . . . . B . .",
           ". . . . . . . . . . . B . .",
           ". . . . . . . . . . . . . .",
           ". . . . . . . . . . . . . .",
           ". . . . . . . . . . . . . .",
           ". . . . . . . . . . . . . .",
           ". . . . . . . . . . . . . .",
           ". . . . . . . . . . . . . .",
           "W B B B . . . . . . . . . .",
           ". . . . B . . . . . . . . .",
           ". . . . B . . . . . . . . X",
       }},
       1, 1, MoveOrdinary, {5, 12, false}},
      {"nothing left to play",
       testing::kFullQuarter,
       1, 3, MoveOrdinary, {0, 0, false}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Built anew for each row, because playing the stone changes the board, the problem number and
    // the move count.
    auto p = FromDiagram(c.board);
    const Answer a = PlayAndAnswer(p, c.problem, c.move_count);
    // Checked apart from the reply, so that a changed classification shows up even where White's
    // point happens to stay the same.
    EXPECT_EQ(a.k, c.k) << c.name;
    EXPECT_EQ(a.reply.x, c.expected.x) << c.name;
    EXPECT_EQ(a.reply.y, c.expected.y) << c.name;
    EXPECT_EQ(a.reply.five, c.expected.five) << c.name;
  }
}

// The classification is written by hand here instead of coming from ClassifyMove, which lets the
// test pair MoveThree with points that cannot be played.
TEST(ChooseWhiteReply, ThreePointIsTakenOnlyWhenItIsFree) {
  // A caller that claims a three with a point naming no empty point gets
  // the rest of the ladder, here the centre quarter's next point.
  const Point cases[] = {{8, 8}, {0, 0}, {16, 3}, {3, -1}};
  for (const Point& c : cases) {
    auto p = testing::EmptyPosition();
    // Fills the centre, which does two jobs: it makes (8, 8) an occupied point for the first case,
    // and it moves the fallback to (8, 9), so a reply that wrongly followed the claimed point
    // cannot pass.
    p.gs->Board[8][8] = CellBlack;
    p.gs->MoveCount = 1;
    const WhiteReply r = ChooseWhiteReply(p.state(), {MoveThree, c});
    // The expected reply is the same for all the cases, so the message names the claimed point
    // instead.
    EXPECT_EQ(r.x, 8) << c.x << "," << c.y;
    EXPECT_EQ(r.y, 9) << c.x << "," << c.y;
  }
  // The counterpart on the same single-stone board: (2, 14) is empty, so the claimed point is
  // taken, far from the centre the fallback would choose.
  auto p = testing::EmptyPosition();
  p.gs->Board[8][8] = CellBlack;
  const WhiteReply r = ChooseWhiteReply(p.state(), {MoveThree, {2, 14}});
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.y, 14);
  // The point is only followed for a three.
  EXPECT_EQ(ChooseWhiteReply(p.state(), {MoveOrdinary, {2, 14}}).x, 8);
}

// Tests the search on its own, without the rungs above it that could hide its result. It has to
// tell a four-three from its neighbours: a straight four, a four with no three, and a four with
// two threes.
TEST(FindFourThreePoint, FirstPointInScanOrder) {
  // Two four-three points: (5, 3) and, later in the scan, (12, 12).
  // clang-format off
  auto p = FromDiagram({{1, 3}, {
      "W B B B . . . . . . . . . . .",
      ". . . . B . . . . . . . . . .",
      ". . . . B . . . . . . . . . .",
      ". . . . . . . . . . . . . . .",
      ". . . . . . . . . . . . . . .",
      ". . . . . . . . . . . . . . .",
      ". . . . . . . . . . . . . . .",
      ". . . . . . . . . . . . . . .",
      ". . . . . . . . . . . . . . .",
      ". . . . . . . . . . . W B B B",
      ". . . . . . . . . . . B . . .",
      ". . . . . . . . . . . B . . .",
  }});
  // clang-format on
  const FourThreePoint found =
      LeavesBoardAsFound(p.state(), [&] { return FindFourThreePoint(p.state()); });
  EXPECT_TRUE(found.found);
  // A stone on (5, 3) joins (2..4, 3) into a four that White's (1, 3) closes on the left, leaving
  // only (6, 3) to complete five, and joins (5, 4) and (5, 5) into a three.
  EXPECT_EQ(found.at, (Point{5, 3}));

  // (6, 3) makes a straight four with a three and is passed over; (1, 3)
  // and (7, 3) make plain fours without a three.
  // clang-format off
  auto none = FromDiagram({{3, 3}, {
      "B B B .",
      ". . . B",
      ". . . B",
  }});
  // clang-format on
  const FourThreePoint not_found = FindFourThreePoint(none.state());
  // Without a white stone at the row's end, (6, 3) gives a four open at both (2, 3) and (7, 3),
  // which is why the same row and column shape no longer counts.
  EXPECT_FALSE(not_found.found);
  // A failed search leaves the point at its default value, so a caller has to look at the flag
  // before using it.
  EXPECT_EQ(not_found.at, Point{});

  // (6, 8) makes a four and two real threes, a forbidden move, not a
  // four-three; no other point qualifies.
  // clang-format off
  auto double_three = FromDiagram({{5, 6}, {
      ". . . B .",
      ". . B . .",
      "W . B B B",
      ". B . . .",
      ". B . . .",
  }});
  // clang-format on
  EXPECT_FALSE(FindFourThreePoint(double_three.state()).found);
}

}  // namespace
}  // namespace kuvela
