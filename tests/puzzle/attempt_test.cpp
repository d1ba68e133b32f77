// SPDX-License-Identifier: MIT
// The attempt step as the solver plays it, the prefilter of White's
// ladder, and the solver against the program's White.
#include "core/attempt.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "core/near_stones.hpp"
#include "core/responder.hpp"
#include "core/rules.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/solver.hpp"
#include "puzzle/threats.hpp"
#include "tests/puzzle/fixtures.hpp"

namespace kuvela::puzzle {
namespace {

using testing::CellsFromDiagram;
using testing::kFourThenFourThree;

// The worked example of the collection format: black (7,7) (8,7), white
// (8,8), a problem's white stone at (9,8) and at (10,9) the scripted code
// 113, which names (7,8).
Cells ScriptedExample() {
  Cells c{};
  c[7][7] = c[8][7] = CellBlack;
  c[8][8] = CellWhite;
  c[9][8] = CellWhiteAlt;
  c[10][9] = 113;
  return c;
}

struct Attempt {
  explicit Attempt(const Cells& cells, int problem = 1) : state(NewState()), gs(*state) {
    PutOnBoard(gs, cells);
    gs.CurrentProblem = problem;
  }
  int Play(int x, int y) {
    const StoneResult r = PlayBlackStone(gs, x, y);
    reply = r.white;
    return r.outcome;
  }
  std::unique_ptr<GameState> state;
  GameState& gs;
  Point reply;
};

TEST(PlayBlackStone, ScriptedFirstAnswerIsTakenWithoutJudgingAndLeavesTheOtherCodes) {
  Cells cells = ScriptedExample();
  cells[3][3] = 200;  // a second scripted point stays until the next click
  Attempt a(cells);
  EXPECT_EQ(a.Play(10, 9), OutcomeContinue);
  EXPECT_EQ(a.reply, (Point{7, 8}));
  EXPECT_EQ(a.gs.Board[10][9], CellBlack);
  EXPECT_EQ(a.gs.Board[7][8], CellWhite);
  EXPECT_EQ(a.gs.Board[9][8], CellWhiteAlt);
  EXPECT_EQ(a.gs.Board[3][3], 200);
  // The second stone rewrites the board before it is judged.
  EXPECT_EQ(a.Play(3, 3), OutcomeContinue);
  EXPECT_EQ(a.gs.Board[9][8], CellWhite);
  EXPECT_EQ(a.gs.Board[3][3], CellBlack);
}

TEST(PlayBlackStone, ScriptedCodeNamingNoEmptyPointIsPlayedAsAnEmptyPoint) {
  struct Case {
    const char* what;
    std::int32_t code;
  };
  // 113 names (7,8); made black below. 159 names the clicked point (10,9)
  // itself; 10 names (0,10) on the border ring.
  for (const Case& c : {Case{"occupied", 113}, Case{"itself", 159}, Case{"border", 10}}) {
    SCOPED_TRACE(c.what);
    Cells cells = ScriptedExample();
    cells[10][9] = c.code;
    cells[7][8] = CellBlack;
    Attempt a(cells);
    EXPECT_EQ(a.Play(10, 9), OutcomeContinue);
    // Judged and answered by the ladder: the rewrite ran, (7,8) kept its stone.
    EXPECT_EQ(a.gs.Board[9][8], CellWhite);
    EXPECT_EQ(a.gs.Board[7][8], CellBlack);
    EXPECT_FALSE(a.reply == (Point{7, 8}));
  }
}

TEST(PlayBlackStone, OutcomesOfBlackStones) {
  // Row 2 from column 4: B B B . B, and a double-three point at (8,12)
  // with the black stones in column 8 and row 12.
  // clang-format off
  const Cells cells = CellsFromDiagram({{4, 2}, {
      "B B B . B . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . B . .",
      ". . . . B . .",
      ". . . . . B B",
  }});
  // clang-format on
  {
    Attempt a(cells);
    EXPECT_EQ(a.Play(7, 2), OutcomeSolved);
    EXPECT_EQ(a.gs.Finished, 1);
    EXPECT_EQ(a.gs.Board[7][2], CellEmpty);
  }
  {
    Attempt a(cells);
    EXPECT_EQ(a.Play(8, 12), OutcomeDoubleThree);
    EXPECT_EQ(a.gs.Board[8][12], CellEmpty);
  }
  {
    // Stones far from everything; White answers each; the fourth ends it.
    Attempt a(cells);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Play(1, 1 + 2 * i), OutcomeContinue);
    EXPECT_EQ(a.Play(1, 7), OutcomeStonesExceeded);
    EXPECT_EQ(a.gs.Board[1][7], CellBlack);
  }
  {
    // A fourth stone that makes five still solves.
    Attempt a(cells);
    a.gs.MoveCount = 3;
    EXPECT_EQ(a.Play(7, 2), OutcomeSolved);
  }
}

TEST(PlayBlackStone, ProblemSevenRepliesAtSixElevenOnTheSecondStone) {
  Cells cells{};
  cells[9][8] = CellWhite;
  for (int problem : {7, 8}) {
    Attempt a(cells, problem);
    a.Play(1, 1);
    a.Play(1, 3);
    EXPECT_EQ(a.reply == (Point{6, 11}), problem == 7) << problem;
  }
}

// The ladder asks the rules routines only where the stones near a point
// allow an answer. On crowded random positions of every move number, every
// point the plain routines find passes the test in front of them, so the
// scans stop where a plain scan would.
TEST(NearStones, NeverHidesAPointTheRulesFind) {
  std::mt19937_64 rng(7);
  auto state = NewState();
  int found = 0;
  for (int round = 0; round < 3000; ++round) {
    GameState& gs = *state;
    PutOnBoard(gs, Cells{});
    const int lo = static_cast<int>(rng() % 6) + 1;
    const int stones = 6 + static_cast<int>(rng() % 30);
    for (int i = 0; i < stones; ++i) {
      const int x = lo + static_cast<int>(rng() % 9), y = lo + static_cast<int>(rng() % 9);
      gs.Board[x][y] = (rng() % 2) ? CellBlack : CellWhite;
    }
    const NearStones black(gs, CellBlack), white(gs, CellWhite);
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        if (gs.Board[x][y] != CellEmpty) continue;
        bool straight = false;
        for (int d = 1; d <= 4; ++d) straight |= CountFours(gs, x, y, d).code == FoursStraight;
        const struct {
          const char* what;
          bool found;
          bool near;
        } checks[] = {
            {"white five", WhiteFiveAt(gs, x, y, 0) == 1, white.Near(x, y, 4, 4)},
            {"black five", BlackFiveAt(gs, x, y, 0) == 1, black.Near(x, y, 4, 4)},
            {"four", CountFours(gs, x, y, 0).code != 0, black.Near(x, y, 3, 4)},
            {"straight four", straight, black.Near(x, y, 3, 3)},
            {"three", CountThrees(gs, x, y, 0).count >= 1, black.Near(x, y, 2, 3)},
        };
        for (const auto& c : checks) {
          if (!c.found) continue;
          ASSERT_TRUE(c.near) << c.what << ", round " << round << ", point " << x << "," << y;
          ++found;
        }
      }
    }
  }
  EXPECT_GT(found, 1000);
}

TEST(Solve, FindsTheOneWinningFirstMoveAndALineThatReplaysToASolve) {
  const Cells cells = CellsFromDiagram(kFourThenFourThree);
  const SolveResult r = Solve(cells, 50);
  ASSERT_EQ(r.winning_first_moves, (std::vector<Point>{{11, 5}}));
  // Replaying the line's black moves gets exactly the line's white replies.
  Attempt a(cells, 50);
  int outcome = OutcomeContinue;
  for (std::size_t i = 0; i < r.line.size(); ++i) {
    if (!r.line[i].black) {
      EXPECT_EQ(a.reply, r.line[i].p);
      continue;
    }
    outcome = a.Play(r.line[i].p.x, r.line[i].p.y);
  }
  EXPECT_EQ(outcome, OutcomeSolved);
  EXPECT_EQ(r.line.size(), 7u);
}

// Keeping to threat moves after the first must not lose a win: every
// accepted point at every later move gives the same answer, for the key,
// for tempting first moves and for a scripted first stone.
TEST(Solve, KeepingToThreatsFindsWhatTryingEveryPointFinds) {
  std::vector<Problem> problems;
  std::string error;
  ASSERT_TRUE(LoadCollection(KUVELA_SOURCE_DIR "/assets/kuvela31.PZL", problems, error));
  struct Case {
    Cells cells;
    int number;
  };
  Cells scripted = CellsFromDiagram(kFourThenFourThree);
  scripted[11][5] = 15 * 14 + 2;  // the key answered at (14,2), as the ladder would
  std::vector<Case> cases = {{CellsFromDiagram(kFourThenFourThree), 50},
                             {scripted, 50},
                             {problems[0].cells, 1},
                             {problems[6].cells, 7}};
  std::vector<std::vector<Point>> got(cases.size()), expected(cases.size());
  ParallelFor(static_cast<int>(cases.size()), [&](int i) {
    const Case& c = cases[i];
    const SolveResult pruned = Solve(c.cells, c.number);
    if (!pruned.winnable()) return;
    SolveOptions every;
    every.prune = false;
    every.first_moves = {pruned.winning_first_moves[0], {8, 8}};
    auto state = NewState();
    PutOnBoard(*state, c.cells);
    Normalise(*state);
    for (const Point& p : BlackMovesWorthTrying(*state, 4)) {
      if (every.first_moves.size() >= 4) break;
      if (!(p == pruned.winning_first_moves[0])) every.first_moves.push_back(p);
    }
    for (const Point& p : pruned.winning_first_moves)
      if (std::find(every.first_moves.begin(), every.first_moves.end(), p) !=
          every.first_moves.end())
        expected[i].push_back(p);
    got[i] = Solve(c.cells, c.number, every).winning_first_moves;
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(expected[i].empty()) << i;
    EXPECT_EQ(got[i], expected[i]) << i;
  }
}

// The solver knows no problem numbers: each row of the ladder's problem
// replies reaches it through the attempt step. On a board holding the row's
// required stones and a black two in row 2, Black's second stone makes the
// two an open three; only White's reply from the table leaves it open, so
// Black wins as that problem and not as a problem without replies.
TEST(Solve, EveryProblemReplyOfTheLadderReachesTheSolver) {
  int without = 1;
  while (HasProblemReplies(without)) ++without;
  ASSERT_FALSE(ProblemReplies().empty());
  for (const ProblemReply& row : ProblemReplies()) {
    SCOPED_TRACE(::testing::Message()
                 << "problem " << row.problem << ", reply " << row.reply_x << "," << row.reply_y);
    Cells cells{};
    for (const Requirement& r : {row.first, row.second})
      if (r.cell != CellEmpty) cells[r.x][r.y] = r.cell;
    cells[10][2] = cells[11][2] = CellBlack;
    EXPECT_FALSE(Solve(cells, without).winnable());
    const SolveResult solved = Solve(cells, row.problem);
    ASSERT_TRUE(solved.winnable());
    ASSERT_GE(solved.line.size(), 4u);
    EXPECT_FALSE(solved.line[3].black);
    EXPECT_EQ(solved.line[3].p, (Point{row.reply_x, row.reply_y}));
  }
}

TEST(Solve, AnEmptyBoardAndABlockedPositionHaveNoWin) {
  EXPECT_FALSE(Solve(Cells{}, 1).winnable());
  Cells cells = CellsFromDiagram(kFourThenFourThree);
  cells[14][2] = CellWhite;  // the first four's five point, taken
  EXPECT_FALSE(Solve(cells, 50).winnable());
}

}  // namespace
}  // namespace kuvela::puzzle
