// SPDX-License-Identifier: MIT
#include "puzzle/solver.hpp"

#include <algorithm>

#include "core/attempt.hpp"
#include "core/board.hpp"
#include "puzzle/threats.hpp"

namespace kuvela::puzzle {

namespace {

struct Saved {
  explicit Saved(GameState& gs) : gs_(gs), moves_(gs.MoveCount), finished_(gs.Finished) {
    std::copy(&gs.Board[0][0], &gs.Board[0][0] + kBoardCells * kBoardCells, &board_[0][0]);
  }
  ~Saved() {
    std::copy(&board_[0][0], &board_[0][0] + kBoardCells * kBoardCells, &gs_.Board[0][0]);
    gs_.MoveCount = moves_;
    gs_.Finished = finished_;
  }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  GameState& gs_;
  BoardArray board_;
  std::int32_t moves_;
  std::int32_t finished_;
};

class ProgramSearch {
 public:
  ProgramSearch(GameState& gs, bool prune) : gs_(gs), prune_(prune) {}
  std::int64_t nodes = 0;

  // Black to move with gs.MoveCount stones played; true when some way of
  // playing the remaining stones solves the problem. `line` receives the
  // moves from here on when it does.
  bool Wins(std::vector<LineMove>& line) {
    for (const Point& p : Candidates()) {
      if (TryMove(p, line)) return true;
    }
    return false;
  }

  // Plays `p` and searches on; the board is restored afterwards.
  bool TryMove(const Point& p, std::vector<LineMove>& line) {
    ++nodes;
    Saved saved(gs_);
    const StoneResult r = PlayBlackStone(gs_, p.x, p.y);
    if (r.outcome == OutcomeSolved) {
      line = {{p, true}};
      return true;
    }
    if (r.outcome != OutcomeContinue) return false;
    std::vector<LineMove> rest;
    if (!Wins(rest)) return false;
    line = {{p, true}};
    if (!(r.white == Point{})) line.push_back({r.white, false});
    line.insert(line.end(), rest.begin(), rest.end());
    return true;
  }

 private:
  // The black moves that can still lead to a solve. The reasoning behind
  // BlackMovesWorthTrying holds against the program's White as against any
  // other: White's stones only ever take Black's fours and threes away, and
  // a single five-completion point is always blocked (or White wins first).
  std::vector<Point> Candidates() {
    std::vector<Point> all;
    // The fourth stone must make five, so only five-completion points are
    // moves at all there.
    if (!prune_ && gs_.MoveCount < 3) {
      for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
          if (IsFreePoint(gs_, x, y)) all.push_back({x, y});
      return all;
    }
    // Moves 2 and later are judged on the rewritten board; the rewrite only
    // turns scripted codes into empty points and 9 into 2, so it is the
    // board those moves see.
    Saved saved(gs_);
    Normalise(gs_);
    return BlackMovesWorthTrying(gs_, 4 - gs_.MoveCount);
  }

  GameState& gs_;
  bool prune_;
};

}  // namespace

SolveResult Solve(const Cells& cells, int problem_number, const SolveOptions& options) {
  SolveResult result;
  auto state = NewState();
  GameState& gs = *state;
  PutOnBoard(gs, cells);
  gs.CurrentProblem = problem_number;
  gs.MoveCount = 0;
  gs.Finished = false;
  ProgramSearch search(gs, options.prune);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!IsFreePoint(gs, x, y)) continue;
      if (!options.first_moves.empty() &&
          std::find(options.first_moves.begin(), options.first_moves.end(), Point{x, y}) ==
              options.first_moves.end())
        continue;
      std::vector<LineMove> line;
      if (search.TryMove({x, y}, line)) {
        result.winning_first_moves.push_back({x, y});
        if (result.line.empty()) result.line = line;
      }
    }
  }
  result.nodes = search.nodes;
  return result;
}

}  // namespace kuvela::puzzle
