// SPDX-License-Identifier: MIT
// Properties that hold on any position: every call leaves the board as it
// found it, gives the same answer twice, and White only ever names an empty
// playable point or (0, 0).
#include "tests/core/random_positions.hpp"

#include <gtest/gtest.h>

#include <random>

#include "core/responder.hpp"
#include "core/rules.hpp"
#include "support/board_diagram.hpp"

namespace kuvela {
namespace {

constexpr bool IsClassificationCode(int k) {
  return k == MoveOrdinary || k == MoveDoubleThree || k == MoveDoubleFour || k == MoveFive ||
         k == MoveOverline || k == MoveThree;
}

TEST(RandomPositions, EngineIsRepeatableAndLeavesTheBoardAlone) {
  std::mt19937 rng(20261222);
  for (int game = 0; game < 200; ++game) {
    auto p = testing::MiddleGamePosition(rng);
    GameState& gs = p.state();
    const testing::BoardSnapshot position(gs);

    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        if (gs.Board[x][y] != CellEmpty) continue;
        const int k = ClassifyMove(gs, x, y);
        const int three_x = gs.ThreePointX, three_y = gs.ThreePointY;
        ASSERT_TRUE(position.Matches(gs)) << "game " << game << " at " << x << "," << y;
        ASSERT_EQ(ClassifyMove(gs, x, y), k) << "game " << game << " at " << x << "," << y;
        ASSERT_TRUE(IsClassificationCode(k)) << k;
        if (k != MoveThree) continue;
        ASSERT_EQ(gs.ThreePointX, three_x);
        ASSERT_EQ(gs.ThreePointY, three_y);
        // The register names a point that was empty and is not the move.
        ASSERT_TRUE(IsPlayable(three_x, three_y));
        ASSERT_EQ(gs.Board[three_x][three_y], CellEmpty);
        ASSERT_FALSE(three_x == x && three_y == y);
      }
    }

    // A few of Black's moves answered as a click answers them.
    for (int move = 0; move < 6; ++move) {
      const int x = testing::CentredCoordinate(rng), y = testing::CentredCoordinate(rng);
      if (gs.Board[x][y] != CellEmpty) continue;
      const int k = ClassifyMove(gs, x, y);
      if (k != MoveOrdinary && k != MoveThree) continue;
      const int three_x = gs.ThreePointX, three_y = gs.ThreePointY;
      gs.Board[x][y] = CellBlack;
      const int problems[] = {7, 102, 1};
      gs.CurrentProblem = problems[rng() % 3];
      gs.MoveCount = 1 + static_cast<int>(rng() % 3);
      const testing::BoardSnapshot before(gs);

      const WhiteReply first = ChooseWhiteReply(gs, k);
      ASSERT_TRUE(before.Matches(gs)) << "game " << game;
      gs.ThreePointX = three_x;
      gs.ThreePointY = three_y;
      const WhiteReply second = ChooseWhiteReply(gs, k);
      EXPECT_EQ(first.x, second.x);
      EXPECT_EQ(first.y, second.y);
      EXPECT_EQ(first.flag, second.flag);

      if (first.x == 0 && first.y == 0) {
        EXPECT_EQ(first.flag, 0);
      } else {
        ASSERT_TRUE(IsPlayable(first.x, first.y)) << first.x << "," << first.y;
        EXPECT_EQ(gs.Board[first.x][first.y], CellEmpty) << "game " << game;
        EXPECT_EQ(first.flag, WhiteFiveAt(gs, first.x, first.y, 0)) << "game " << game;
      }
      gs.Board[x][y] = CellEmpty;
    }
  }
}

}  // namespace
}  // namespace kuvela
