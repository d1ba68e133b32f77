// SPDX-License-Identifier: MIT
// Black's attempt against the program's own White, without the window: the
// search over every way Black can play it, each stone played by the attempt
// step the window uses (core/attempt.hpp).
#ifndef KUVELA_PUZZLE_SOLVER_HPP
#define KUVELA_PUZZLE_SOLVER_HPP

#include <cstdint>
#include <vector>

#include "core/game_state.hpp"
#include "puzzle/position.hpp"

namespace kuvela::puzzle {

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
// number `problem_number`, which selects the replies written for single
// problems, see ProblemReplies) against the program's White, and one winning
// line.
SolveResult Solve(const Cells& cells, int problem_number, const SolveOptions& options = {});

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_SOLVER_HPP
