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
        const Classification c = ClassifyMove(gs, x, y);
        const int k = c.code;
        const int three_x = c.three.x, three_y = c.three.y;
        ASSERT_TRUE(position.Matches(gs)) << "game " << game << " at " << x << "," << y;
        const Classification again = ClassifyMove(gs, x, y);
        ASSERT_EQ(again.code, k) << "game " << game << " at " << x << "," << y;
        ASSERT_TRUE(IsClassificationCode(k)) << k;
        if (k != MoveThree) continue;
        ASSERT_EQ(again.three, c.three);
        // The three point names a point that was empty and is not the move.
        ASSERT_TRUE(IsPlayable(three_x, three_y));
        ASSERT_EQ(gs.Board[three_x][three_y], CellEmpty);
        ASSERT_FALSE(three_x == x && three_y == y);
      }
    }

    // A few of Black's moves answered as a click answers them.
    for (int i = 0; i < 6; ++i) {
      const int x = testing::CentredCoordinate(rng), y = testing::CentredCoordinate(rng);
      if (gs.Board[x][y] != CellEmpty) continue;
      const Classification move = ClassifyMove(gs, x, y);
      if (move.code != MoveOrdinary && move.code != MoveThree) continue;
      gs.Board[x][y] = CellBlack;
      const int problems[] = {7, 102, 1};
      gs.CurrentProblem = problems[rng() % 3];
      gs.MoveCount = 1 + static_cast<int>(rng() % 3);
      const testing::BoardSnapshot before(gs);

      const WhiteReply first = ChooseWhiteReply(gs, move);
      ASSERT_TRUE(before.Matches(gs)) << "game " << game;
      const WhiteReply second = ChooseWhiteReply(gs, move);
      EXPECT_EQ(first.x, second.x);
      EXPECT_EQ(first.y, second.y);
      EXPECT_EQ(first.five, second.five);

      if (first.x == 0 && first.y == 0) {
        EXPECT_FALSE(first.five);
      } else {
        ASSERT_TRUE(IsPlayable(first.x, first.y)) << first.x << "," << first.y;
        EXPECT_EQ(gs.Board[first.x][first.y], CellEmpty) << "game " << game;
        EXPECT_EQ(first.five, WhiteFiveAt(gs, first.x, first.y, 0) == 1) << "game " << game;
      }
      gs.Board[x][y] = CellEmpty;
    }
  }
}

}  // namespace
}  // namespace kuvela
