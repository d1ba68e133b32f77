#include "core/responder.hpp"

#include "core/rules.hpp"

namespace kuvela {
namespace {

struct Requirement {
  int x;
  int y;
  std::int32_t cell;
};

// A reply written for one problem: while White answers Black's second
// stone, the reply applies when every required cell holds its stone.
struct ProblemReply {
  int problem;
  Requirement first;
  Requirement second;  // cell CellEmpty: no second requirement
  int reply_x;
  int reply_y;
};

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

}  // namespace

int FindFourThreePoint(GameState& gs) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] != CellEmpty) continue;
      // Only one plain four: a straight four or a double four is no four-three.
      if (CountFours(gs, x, y, 0) != 1) continue;
      const int t = CountThrees(gs, x, y, 0);
      if (t == 1 || (t >= 2 && CountRealThrees(gs, x, y, 0) == 1)) {
        gs.FourPointX = x;
        gs.FourPointY = y;
        return 1;
      }
    }
  }
  return 0;
}

WhiteReply ChooseWhiteReply(GameState& gs, int k) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] == CellEmpty && WhiteFiveAt(gs, x, y, 0) == 1) return {x, y, 1};
    }
  }
  // Only an exact five is blocked; a point where Black would make six is
  // forbidden to Black already.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] == CellEmpty && BlackFiveAt(gs, x, y, 0) == 1) return {x, y, 0};
    }
  }
  if (gs.MoveCount == 2) {
    for (const ProblemReply& row : kProblemReplies) {
      if (row.problem != gs.CurrentProblem || !Holds(gs, row.first) || !Holds(gs, row.second))
        continue;
      // White never replaces a stone: a row whose reply point is taken
      // yields nothing and the next row, then the next step, is tried.
      if (IsEmptyPoint(gs, row.reply_x, row.reply_y)) return {row.reply_x, row.reply_y, 0};
    }
  }
  // After ClassifyMove gave 9 the register names an empty point other than
  // Black's stone. The check only guards against a caller that hands in 9
  // with a stale register; then the ladder goes on as if k were 0.
  if (k == MoveThree && IsEmptyPoint(gs, gs.ThreePointX, gs.ThreePointY))
    return {gs.ThreePointX, gs.ThreePointY, 0};
  if (FindFourThreePoint(gs) == 1) return {gs.FourPointX, gs.FourPointY, 0};
  for (int x = 8; x <= kBoardSize; ++x) {
    for (int y = 8; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] == CellEmpty) return {x, y, 0};
    }
  }
  return {};
}

}  // namespace kuvela
