#include "puzzle/solver.hpp"

#include <algorithm>

#include "core/responder.hpp"
#include "core/rules.hpp"
#include "puzzle/threats.hpp"

namespace kuvela::puzzle {

int PlayAttemptMove(GameState& gs, int x, int y, Point& reply) {
  reply = {};
  const std::int32_t v = gs.Board[x][y];
  gs.MoveCount += 1;
  if (gs.MoveCount == 1 && v >= CellScripted) {
    const int wx = ScriptedAnswerX(v);
    const int wy = ScriptedAnswerY(v);
    if (IsPlayable(wx, wy) && !(wx == x && wy == y) && IsEmptyCode(gs.Board[wx][wy])) {
      gs.Board[x][y] = CellBlack;
      gs.Board[wx][wy] = CellWhite;
      reply = {wx, wy};
      gs.Outcome = OutcomeContinue;
      return gs.Outcome;
    }
  }
  if (gs.MoveCount <= 2) Normalise(gs);
  const int k = ClassifyMove(gs, x, y);
  switch (k) {
    case MoveDoubleThree:
      gs.Finished = 1;
      return gs.Outcome = OutcomeDoubleThree;
    case MoveDoubleFour:
      gs.Finished = 1;
      return gs.Outcome = OutcomeDoubleFour;
    case MoveOverline:
      gs.Finished = 1;
      return gs.Outcome = OutcomeOverline;
    case MoveFive:
      gs.Finished = 1;
      return gs.Outcome = OutcomeSolved;
    default:
      break;
  }
  gs.Board[x][y] = CellBlack;
  if (gs.MoveCount == 4) {
    gs.Finished = 1;
    return gs.Outcome = OutcomeStonesExceeded;
  }
  const WhiteReply w = ProgramWhiteReply(gs, k);
  if (IsPlayable(w.x, w.y) && gs.Board[w.x][w.y] == CellEmpty) {
    if (w.flag == 1) gs.Finished = 1;
    gs.Board[w.x][w.y] = CellWhite;
    reply = {w.x, w.y};
  }
  return gs.Outcome = gs.Finished ? OutcomeWhiteFive : OutcomeContinue;
}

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
    Point reply;
    const int outcome = PlayAttemptMove(gs_, p.x, p.y, reply);
    if (outcome == OutcomeSolved) {
      line = {{p, true}};
      return true;
    }
    if (outcome != OutcomeContinue) return false;
    std::vector<LineMove> rest;
    if (!Wins(rest)) return false;
    line = {{p, true}};
    if (!(reply == Point{})) line.push_back({reply, false});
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
          if (AcceptsClick(gs_, x, y)) all.push_back({x, y});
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
  gs.Finished = 0;
  ProgramSearch search(gs, options.prune);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!AcceptsClick(gs, x, y)) continue;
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
