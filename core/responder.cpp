// SPDX-License-Identifier: MIT
#include "core/responder.hpp"

#include "core/near_stones.hpp"
#include "core/rules.hpp"

namespace kuvela {
namespace {

inline constexpr ProblemReply kProblemReplies[] = {
    {7, {9, 8, CellWhite}, {0, 0, CellEmpty}, 6, 11},
    {102, {5, 5, CellBlack}, {1, 5, CellBlack}, 3, 7},
    {102, {5, 5, CellBlack}, {7, 11, CellBlack}, 3, 7},
};

bool Holds(const GameState& gs, const Requirement& r) {
  return r.cell == CellEmpty || gs.Board[r.x][r.y] == r.cell;
}

bool IsEmptyPoint(const GameState& gs, int x, int y) {
  return IsPlayable(x, y) && gs.Board[x][y] == CellEmpty;
}

// Each scan below over every empty point asks the rules routine only where
// the stones near the point allow an answer (see near_stones.hpp): the
// answers, and the point each scan stops at, are the plain scan's.
FourThreePoint FourThreeScan(GameState& gs, const NearStones& black) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] != CellEmpty || !black.Near(x, y, 3, 4)) continue;
      // Only one plain four: a straight four or a double four is no four-three.
      if (CountFours(gs, x, y, 0).code != 1) continue;
      const int t = CountThrees(gs, x, y, 0).count;
      if (t == 1 || (t >= 2 && CountRealThrees(gs, x, y, 0).count == 1)) return {true, {x, y}};
    }
  }
  return {};
}

}  // namespace

std::span<const ProblemReply> ProblemReplies() { return kProblemReplies; }

bool HasProblemReplies(int problem) {
  for (const ProblemReply& row : kProblemReplies)
    if (row.problem == problem) return true;
  return false;
}

FourThreePoint FindFourThreePoint(GameState& gs) {
  return FourThreeScan(gs, NearStones(gs, CellBlack));
}

WhiteReply ChooseWhiteReply(GameState& gs, Classification move) {
  {
    const NearStones white(gs, CellWhite);
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        if (gs.Board[x][y] == CellEmpty && white.Near(x, y, 4, 4) && WhiteFiveAt(gs, x, y, 0) == 1)
          return {x, y, true};
      }
    }
  }
  const NearStones black(gs, CellBlack);
  // Only an exact five is blocked; a point where Black would make six is
  // forbidden to Black already.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] == CellEmpty && black.Near(x, y, 4, 4) && BlackFiveAt(gs, x, y, 0) == 1)
        return {x, y, false};
    }
  }
  if (gs.MoveCount == 2) {
    for (const ProblemReply& row : kProblemReplies) {
      if (row.problem != gs.CurrentProblem || !Holds(gs, row.first) || !Holds(gs, row.second))
        continue;
      // White never replaces a stone: a row whose reply point is taken
      // yields nothing and the next row, then the next step, is tried.
      if (IsEmptyPoint(gs, row.reply_x, row.reply_y)) return {row.reply_x, row.reply_y, false};
    }
  }
  // After ClassifyMove gave 9 its three point names an empty point other
  // than Black's stone. The check only guards against a caller that hands in
  // 9 with a point from elsewhere; then the ladder goes on as if it were 0.
  if (move.code == MoveThree && IsEmptyPoint(gs, move.three.x, move.three.y))
    return {move.three.x, move.three.y, false};
  if (const FourThreePoint p = FourThreeScan(gs, black); p.found) return {p.at.x, p.at.y, false};
  for (int x = 8; x <= kBoardSize; ++x) {
    for (int y = 8; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] == CellEmpty) return {x, y, false};
    }
  }
  return {};
}

}  // namespace kuvela
