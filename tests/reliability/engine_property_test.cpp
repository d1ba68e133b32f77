// SPDX-License-Identifier: MIT
// The engine's invariants over many thousands of random positions and
// moves (seeded, so a failure is reproduced by its seed): every routine
// leaves the board exactly as found, the points found are empty playable
// points, White's reply is an empty point or (0, 0) without a five, and a
// classification is a function of the position alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "core/game_state.hpp"
#include "fuzz/engine_checks.hpp"
#include "support/board_diagram.hpp"

namespace kuvela::testing {
namespace {

// Positions from sparse to crowded, and from all-white to all-black, so
// that fours, threes, forbidden points and deep nesting all occur.
void RandomPosition(GameState& gs, std::mt19937& random) {
  InitGameState(gs);
  const double density = std::uniform_real_distribution<double>(0.05, 0.6)(random);
  const double black_share = std::uniform_real_distribution<double>(0.3, 0.9)(random);
  std::bernoulli_distribution stone(density), black(black_share);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (stone(random)) gs.Board[x][y] = black(random) ? CellBlack : CellWhite;
    }
  }
  static constexpr int kProblems[] = {0, 7, 102, 5};
  gs.CurrentProblem = kProblems[std::uniform_int_distribution<int>(0, 3)(random)];
  gs.MoveCount = std::uniform_int_distribution<int>(1, 3)(random);
}

TEST(EngineProperties, HoldOnRandomPositionsAndMoves) {
  constexpr unsigned kSeed = 31;
  constexpr int kPositions = 20000;
  constexpr int kMovesPerPosition = 4;
  std::mt19937 random(kSeed);
  auto gs = std::make_unique<GameState>();
  std::uniform_int_distribution<int> coordinate(1, kBoardSize);
  long moves = 0, threes = 0, forbidden = 0;
  for (int p = 0; p < kPositions; ++p) {
    RandomPosition(*gs, random);
    for (int m = 0; m < kMovesPerPosition; ++m) {
      int x = coordinate(random), y = coordinate(random);
      if (gs->Board[x][y] != CellEmpty) continue;
      const std::string fault = fuzz::CheckMove(*gs, x, y);
      ASSERT_EQ(fault, "") << "seed " << kSeed << ", position " << p << ", move (" << x << ", " << y
                           << "), problem " << gs->CurrentProblem << ", move count "
                           << gs->MoveCount << "\n"
                           << DrawBoard(*gs, x, y);
      ++moves;
      const int k = ClassifyMove(*gs, x, y).code;
      threes += k == MoveThree;
      forbidden += k == MoveDoubleThree || k == MoveDoubleFour || k == MoveOverline;
    }
  }
  std::printf("%d positions, %ld moves checked: %ld threes, %ld forbidden\n", kPositions, moves,
              threes, forbidden);
  ::testing::Test::RecordProperty("moves", static_cast<int>(moves));
  // The generator must reach the interesting classes, or the test proves little.
  EXPECT_GT(threes, moves / 50);
  EXPECT_GT(forbidden, moves / 50);
}

}  // namespace
}  // namespace kuvela::testing
