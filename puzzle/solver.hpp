// Black's attempt against the program's own White, without the window: the
// click handling of an attempt replayed on a GameState, and the search over
// every way Black can play it.
#ifndef KUVELA_PUZZLE_SOLVER_HPP
#define KUVELA_PUZZLE_SOLVER_HPP

#include <cstdint>
#include <vector>

#include "core/game_state.hpp"
#include "puzzle/position.hpp"

namespace kuvela::puzzle {

// One accepted click at (x, y) (AcceptsClick holds) as the attempt plays it:
// the scripted first answer, the rewrite on moves 1 and 2, the judgement,
// the four-stone limit and White's reply, which lands in `reply` ((0, 0)
// when no white stone was placed). Returns the outcome code and sets
// Finished. gs.CurrentProblem and gs.MoveCount drive the reply ladder.
//
// A scripted code is honoured only when it names an empty playable point
// other than the clicked one; otherwise the stone is handled as on an empty
// point. A reply point that is not empty places no stone and play goes on.
int PlayAttemptMove(GameState& gs, int x, int y, Point& reply);

struct LineMove {
  Point p;
  bool black = true;
};

struct SolveResult {
  std::vector<Point> winning_first_moves;  // in x-then-y order
  std::vector<LineMove> line;              // one winning line, both colours
  std::int64_t nodes = 0;                  // black moves tried
  bool winnable() const { return !winning_first_moves.empty(); }
};

struct SolveOptions {
  // Keep to the moves that can still win (see threats.hpp); off, every
  // accepted point is tried for the second and third stones. Only tests
  // turn it off.
  bool prune = true;
  // When not empty, only these first moves are tried.
  std::vector<Point> first_moves;
};

// Every black first move that solves problem `cells` (played as problem
// number `problem_number`, which selects the replies written for problems 7
// and 102) against the program's White, and one winning line.
SolveResult Solve(const Cells& cells, int problem_number, const SolveOptions& options = {});

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_SOLVER_HPP
