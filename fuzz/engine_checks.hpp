// SPDX-License-Identifier: MIT
// Invariants of the rules engine and White's reply ladder on one position
// and one black move, shared by the judge-input fuzz target and the seeded
// property test of tests/reliability.
//
// CheckMove runs every routine on the move point (and the ladder after the
// stone is put down) and returns what went wrong, or an empty string. It
// leaves `gs` as it found it, whatever the routines do.
#ifndef KUVELA_FUZZ_ENGINE_CHECKS_HPP
#define KUVELA_FUZZ_ENGINE_CHECKS_HPP

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/game_state.hpp"
#include "core/responder.hpp"
#include "core/rules.hpp"

namespace kuvela::fuzz {

struct BoardCopy {
  std::int32_t cells[kBoardCells][kBoardCells];
  explicit BoardCopy(const GameState& gs) { std::memcpy(cells, gs.Board, sizeof cells); }
  bool Same(const GameState& gs) const { return std::memcmp(cells, gs.Board, sizeof cells) == 0; }
};

inline bool EmptyPlayable(const GameState& gs, int x, int y) {
  return IsPlayable(x, y) && gs.Board[x][y] == CellEmpty;
}

inline std::string At(const char* what, int x, int y, int arg) {
  return std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ") arg " +
         std::to_string(arg);
}

// Every routine on the empty point (x, y), every selector and skip value.
inline std::string CheckRoutinesAt(GameState& gs, int x, int y) {
  const BoardCopy before(gs);
  for (int s = 0; s <= 4; ++s) {
    const int b = BlackFiveAt(gs, x, y, s);
    if (b < 0 || b > 2) return At("BlackFiveAt result", x, y, s);
    const int w = WhiteFiveAt(gs, x, y, s);
    if (w < 0 || w > 1) return At("WhiteFiveAt result", x, y, s);

    const int f = CountFours(gs, x, y, s);
    if (!before.Same(gs)) return At("CountFours changed the board", x, y, s);
    if (!((f >= 0 && f <= 8) || f == FoursStraight)) return At("CountFours result", x, y, s);
    if ((f == 0) != (gs.FourDir == 0)) return At("CountFours FourDir", x, y, s);
    if (s != 0 && gs.FourDir != 0 && gs.FourDir != s) return At("FourDir off selector", x, y, s);

    gs.ThreePointX = gs.ThreePointY = -7;
    const int t = CountThrees(gs, x, y, s);
    if (!before.Same(gs)) return At("CountThrees changed the board", x, y, s);
    if (t < 0 || t > (s == 0 ? 4 : 3)) return At("CountThrees result", x, y, s);
    if (t > 0 && (!EmptyPlayable(gs, gs.ThreePointX, gs.ThreePointY) ||
                  (gs.ThreePointX == x && gs.ThreePointY == y)))
      return At("CountThrees register", x, y, s);

    const int rt = CountRealThrees(gs, x, y, s);
    if (!before.Same(gs)) return At("CountRealThrees changed the board", x, y, s);
    if (rt < 0 || rt > t) return At("CountRealThrees result", x, y, s);
    if (!EmptyPlayable(gs, gs.ThreePointX, gs.ThreePointY) && gs.ThreePointX != -7)
      return At("CountRealThrees register", x, y, s);
  }

  gs.ThreePointX = gs.ThreePointY = -7;
  const int k = ClassifyMove(gs, x, y);
  if (!before.Same(gs)) return At("ClassifyMove changed the board", x, y, k);
  switch (k) {
    case MoveOrdinary:
    case MoveDoubleThree:
    case MoveDoubleFour:
    case MoveFive:
    case MoveOverline:
    case MoveThree:
      break;
    default:
      return At("ClassifyMove code", x, y, k);
  }
  const int five = BlackFiveAt(gs, x, y, 0);
  if ((k == MoveFive) != (five == 1) || (k == MoveOverline) != (five == 2))
    return At("ClassifyMove against BlackFiveAt", x, y, k);
  if (k == MoveThree && (!EmptyPlayable(gs, gs.ThreePointX, gs.ThreePointY) ||
                         (gs.ThreePointX == x && gs.ThreePointY == y)))
    return At("ClassifyMove register", x, y, k);

  // A function of the position: again in place, and on a copy.
  const int rx = gs.ThreePointX, ry = gs.ThreePointY;
  if (ClassifyMove(gs, x, y) != k ||
      (k == MoveThree && (gs.ThreePointX != rx || gs.ThreePointY != ry)))
    return At("ClassifyMove not repeatable", x, y, k);
  auto copy = std::make_unique<GameState>(gs);
  copy->ThreePointX = copy->ThreePointY = 0;
  copy->FourDir = 3;
  if (ClassifyMove(*copy, x, y) != k ||
      (k == MoveThree && (copy->ThreePointX != rx || copy->ThreePointY != ry)))
    return At("ClassifyMove differs on a copy", x, y, k);
  return {};
}

// Every routine at the move point, then the classification of Black's stone
// and White's ladder after it, when the stone does not end the attempt.
inline std::string CheckMove(GameState& gs, int x, int y) {
  if (!EmptyPlayable(gs, x, y)) return At("move point not empty", x, y, 0);
  std::string fault = CheckRoutinesAt(gs, x, y);
  if (!fault.empty()) return fault;
  const int k = ClassifyMove(gs, x, y);
  if (k != MoveOrdinary && k != MoveThree) return {};

  gs.Board[x][y] = CellBlack;
  const BoardCopy before(gs);
  bool white_five = false;
  for (int px = 1; px <= kBoardSize && !white_five; ++px) {
    for (int py = 1; py <= kBoardSize; ++py) {
      if (gs.Board[px][py] == CellEmpty && WhiteFiveAt(gs, px, py, 0) == 1) white_five = true;
    }
  }
  const WhiteReply r = ChooseWhiteReply(gs, k);
  if (!before.Same(gs)) {
    fault = At("ChooseWhiteReply changed the board", x, y, k);
  } else if (!(r.x == 0 && r.y == 0 && r.flag == 0) && !EmptyPlayable(gs, r.x, r.y)) {
    fault = At("ChooseWhiteReply not an empty point", r.x, r.y, r.flag);
  } else if (r.flag != (white_five ? 1 : 0) || (r.flag == 1 && WhiteFiveAt(gs, r.x, r.y, 0) != 1)) {
    fault = At("ChooseWhiteReply flag", r.x, r.y, r.flag);
  } else {
    const int found = FindFourThreePoint(gs);
    if (!before.Same(gs)) {
      fault = At("FindFourThreePoint changed the board", x, y, found);
    } else if (found != 0 && found != 1) {
      fault = At("FindFourThreePoint result", x, y, found);
    } else if (found == 1 && !EmptyPlayable(gs, gs.FourPointX, gs.FourPointY)) {
      fault = At("FindFourThreePoint register", gs.FourPointX, gs.FourPointY, found);
    }
  }
  gs.Board[x][y] = CellEmpty;
  return fault;
}

}  // namespace kuvela::fuzz

#endif  // KUVELA_FUZZ_ENGINE_CHECKS_HPP
