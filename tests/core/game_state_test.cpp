// SPDX-License-Identifier: MIT
#include "core/game_state.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace kuvela {
namespace {

TEST(Texts, LiteralsAreCp932Bytes) {
  const unsigned char expected[] = {0x90, 0xB3, 0x89, 0xF0, 0x8D, 0xCF, 0x82, 0xDD};
  // Stops the test on a wrong length, because memcmp below reads all eight bytes.
  ASSERT_EQ(std::strlen(MarkSolved), sizeof expected);
  EXPECT_EQ(std::memcmp(MarkSolved, expected, sizeof expected), 0);
  EXPECT_EQ(std::strlen(MarkUnsolved), 8u);
}

TEST(InitGameState, BorderRingAndDirections) {
  auto gs = std::make_unique<GameState>();
  gs->Started = true;
  // Dirties every cell first, so a cell that InitGameState skipped would show up as 7.
  for (auto& col : gs->Board)
    for (auto& cell : col) cell = 7;
  InitGameState(*gs);
  for (int x = 0; x < kBoardCells; ++x) {
    for (int y = 0; y < kBoardCells; ++y) {
      EXPECT_EQ(gs->Board[x][y], IsPlayable(x, y) ? CellEmpty : CellBorder) << x << "," << y;
    }
  }
  // Listed from 0 while directions count from 1; direction 4 is (1, -1), up to the right.
  const int dx[] = {1, 0, 1, 1}, dy[] = {0, 1, 1, -1};
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(gs->DirX[d], dx[d - 1]);
    EXPECT_EQ(gs->DirY[d], dy[d - 1]);
  }
  EXPECT_EQ(gs->Started, 0);
}

TEST(ScriptedAnswer, CodesMapToPoints) {
  // A code is 15 * x + y with y from 1 to 15: 113 is 15 * 7 + 8. At 225 plain division by 15 would
  // give 15, yet x is 14.
  struct Case {
    int code, x, y;
  } cases[] = {{16, 1, 1}, {240, 15, 15}, {225, 14, 15}, {113, 7, 8}};
  for (auto c : cases) {
    EXPECT_EQ(ScriptedAnswerX(c.code), c.x) << c.code;
    EXPECT_EQ(ScriptedAnswerY(c.code), c.y) << c.code;
  }
}

}  // namespace
}  // namespace kuvela
