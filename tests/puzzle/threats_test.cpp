// SPDX-License-Identifier: MIT
// The threat search against every defence, compared with brute force that
// tries every empty point for both colours.
#include "puzzle/threats.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/rules.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/generator.hpp"
#include "tests/puzzle/fixtures.hpp"

namespace kuvela::puzzle {
namespace {

using testing::CellsFromDiagram;

// A crowded random position in a 7 x 7 square, which gives threes, fours
// and forbidden points in plenty.
void RandomPosition(std::mt19937_64& rng, GameState& gs) {
  PutOnBoard(gs, Cells{});
  const int x0 = 1 + static_cast<int>(rng() % 9), y0 = 1 + static_cast<int>(rng() % 9);
  const int black = 6 + static_cast<int>(rng() % 6), white = 4 + static_cast<int>(rng() % 6);
  for (int i = 0; i < black + white; ++i) {
    const int x = x0 + static_cast<int>(rng() % 7), y = y0 + static_cast<int>(rng() % 7);
    if (gs.Board[x][y] == CellEmpty) gs.Board[x][y] = i < black ? CellBlack : CellWhite;
  }
}

bool Settled(GameState& gs) { return BlackFivePoints(gs).empty() && !WhiteHasFivePoint(gs); }

// Two stones left: brute force all the way down.
TEST(BlackForcesWin, TwoStonesAgreesWithBruteForce) {
  std::mt19937_64 rng(11);
  auto state = NewState();
  GameState& gs = *state;
  int wins = 0, losses = 0;
  while (wins < 20 || losses < 20) {
    RandomPosition(rng, gs);
    if (!Settled(gs)) continue;
    const bool reduced = BlackForcesWin(gs, 2);
    if ((reduced && wins >= 20) || (!reduced && losses >= 20)) continue;
    BoardArray before;
    std::memcpy(before, gs.Board, sizeof before);
    ASSERT_EQ(reduced, BruteForcesWin(gs, 2, 2));
    ASSERT_EQ(0, std::memcmp(before, gs.Board, sizeof before));
    (reduced ? wins : losses) += 1;
  }
}

// Three stones: every black move and every white answer at the top, the
// search (checked above) below.
TEST(BlackForcesWin, ThreeStonesAgreesWithBruteForceAtTheTop) {
  std::mt19937_64 rng(5);
  auto state = NewState();
  GameState& gs = *state;
  // A generated problem is lost with three stones (it needs both moves);
  // after its key move and the forced block it is won with three.
  GenerateStats stats;
  GenerateOptions options;
  options.seed = 3;
  options.count = 1;
  const std::vector<Candidate> found = FindCandidates(options, nullptr, stats);
  ASSERT_EQ(found.size(), 1u);
  PutOnBoard(gs, found[0].cells);
  Normalise(gs);
  EXPECT_FALSE(BlackForcesWin(gs, 3));
  EXPECT_FALSE(BruteForcesWin(gs, 3, 1));
  const Point key = found[0].features.key;
  gs.Board[key.x][key.y] = CellBlack;
  const std::vector<Point> block = BlackFivePoints(gs);
  ASSERT_EQ(block.size(), found[0].features.key_kind == 1 ? 1u : 0u);
  if (!block.empty()) {
    gs.Board[block[0].x][block[0].y] = CellWhite;
    EXPECT_TRUE(BlackForcesWin(gs, 3));
    EXPECT_TRUE(BruteForcesWin(gs, 3, 1));
  }
  int checked = 0;
  while (checked < 3) {
    RandomPosition(rng, gs);
    if (!Settled(gs)) continue;
    ASSERT_EQ(BlackForcesWin(gs, 3), BruteForcesWin(gs, 3, 1));
    ++checked;
  }
}

// Forbidden moves count. (6,8) would make two open threes, a row and a
// column, and is forbidden; White's stones below leave no other way.
TEST(BlackForcesWin, AForbiddenDoubleThreeIsNoWayToWin) {
  auto state = NewState();
  GameState& gs = *state;
  // clang-format off
  PutOnBoard(gs, CellsFromDiagram({{6, 8}, {
      ". B B",
      "B . .",
      "B . .",
  }}));
  // clang-format on
  ASSERT_EQ(ClassifyMove(gs, 6, 8).code, MoveDoubleThree);
  EXPECT_FALSE(BlackForcesWin(gs, 3));
  EXPECT_FALSE(BruteForcesWin(gs, 3, 1));
  // Take the forbidden point away and it is a plain four-three chance:
  // with a black stone at (9,8) (6,8) makes a four and a three.
  gs.Board[9][8] = CellBlack;
  gs.Board[10][8] = CellWhite;
  ASSERT_EQ(ClassifyMove(gs, 6, 8).code, MoveThree);
  EXPECT_TRUE(BlackForcesWin(gs, 3));
  EXPECT_TRUE(BruteForcesWin(gs, 3, 1));
}

// Four stones on bundled problems: every black first move and every white
// answer to it, the search below. Then the same with the key point taken
// by White, which usually leaves no win.
TEST(BlackForcesWin, FourStonesAgreesWithBruteForceAtTheTopOnBundledProblems) {
  std::vector<Problem> problems;
  std::string error;
  ASSERT_TRUE(LoadCollection(KUVELA_SOURCE_DIR "/assets/kuvela31.PZL", problems, error));
  auto state = NewState();
  GameState& gs = *state;
  int unsound = 0;
  for (const int n : {1, 30, 60, 90, 109}) {
    SCOPED_TRACE(n);
    PutOnBoard(gs, problems[n - 1].cells);
    Normalise(gs);
    Point key;
    ASSERT_TRUE(BlackForcesWin(gs, 4, nullptr, &key));
    EXPECT_TRUE(BruteForcesWin(gs, 4, 1));
    gs.Board[key.x][key.y] = CellWhite;
    const bool reduced = BlackForcesWin(gs, 4);
    EXPECT_EQ(reduced, BruteForcesWin(gs, 4, 1));
    unsound += reduced ? 0 : 1;
  }
  EXPECT_GT(unsound, 0);
}

TEST(CheckSound, TheFirstBundledProblemsAreSoundAndNeedBothMoves) {
  std::vector<Problem> problems;
  std::string error;
  ASSERT_TRUE(LoadCollection(KUVELA_SOURCE_DIR "/assets/kuvela31.PZL", problems, error));
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(CheckSound(problems[n].cells).sound) << n + 1;
    EXPECT_FALSE(CheckSound(problems[n].cells, 3).sound) << n + 1;
  }
}

}  // namespace
}  // namespace kuvela::puzzle
