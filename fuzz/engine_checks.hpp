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

#include "core/board.hpp"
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

    const FourCount f = CountFours(gs, x, y, s);
    if (!before.Same(gs)) return At("CountFours changed the board", x, y, s);
    if (!((f.code >= 0 && f.code <= 8) || f.code == FoursStraight))
      return At("CountFours result", x, y, s);
    if ((f.code == 0) != (f.dir == 0)) return At("CountFours direction", x, y, s);
    if (s != 0 && f.dir != 0 && f.dir != s) return At("CountFours direction off selector", x, y, s);

    const ThreeCount t = CountThrees(gs, x, y, s);
    if (!before.Same(gs)) return At("CountThrees changed the board", x, y, s);
    if (t.count < 0 || t.count > (s == 0 ? 4 : 3)) return At("CountThrees result", x, y, s);
    if (t.count > 0 ? !EmptyPlayable(gs, t.three.x, t.three.y) || t.three == Point{x, y}
                    : !(t.three == Point{}))
      return At("CountThrees point", x, y, s);

    const ThreeCount rt = CountRealThrees(gs, x, y, s);
    if (!before.Same(gs)) return At("CountRealThrees changed the board", x, y, s);
    if (rt.count < 0 || rt.count > t.count) return At("CountRealThrees result", x, y, s);
    // Without a real three the point may still be one a nested judgement
    // wrote; either way it is (0, 0) or an empty point.
    if (!EmptyPlayable(gs, rt.three.x, rt.three.y) && !(rt.three == Point{}))
      return At("CountRealThrees point", x, y, s);
    if (rt.count > 0 && rt.three == Point{}) return At("CountRealThrees no point", x, y, s);
  }

  const Classification c = ClassifyMove(gs, x, y);
  const int k = c.code;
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
  if (k == MoveThree && (!EmptyPlayable(gs, c.three.x, c.three.y) || c.three == Point{x, y}))
    return At("ClassifyMove three point", x, y, k);

  // A function of the position: again in place, and on a copy.
  const Classification again = ClassifyMove(gs, x, y);
  if (again.code != k || !(again.three == c.three))
    return At("ClassifyMove not repeatable", x, y, k);
  auto copy = std::make_unique<GameState>(gs);
  const Classification on_copy = ClassifyMove(*copy, x, y);
  if (on_copy.code != k || !(on_copy.three == c.three))
    return At("ClassifyMove differs on a copy", x, y, k);
  return {};
}

// Every routine at the move point, then the classification of Black's stone
// and White's ladder after it, when the stone does not end the attempt.
inline std::string CheckMove(GameState& gs, int x, int y) {
  if (!EmptyPlayable(gs, x, y)) return At("move point not empty", x, y, 0);
  std::string fault = CheckRoutinesAt(gs, x, y);
  if (!fault.empty()) return fault;
  const Classification move = ClassifyMove(gs, x, y);
  const int k = move.code;
  if (k != MoveOrdinary && k != MoveThree) return {};

  gs.Board[x][y] = CellBlack;
  const BoardCopy before(gs);
  bool white_five = false;
  for (int px = 1; px <= kBoardSize && !white_five; ++px) {
    for (int py = 1; py <= kBoardSize; ++py) {
      if (gs.Board[px][py] == CellEmpty && WhiteFiveAt(gs, px, py, 0) == 1) white_five = true;
    }
  }
  const WhiteReply r = ChooseWhiteReply(gs, move);
  if (!before.Same(gs)) {
    fault = At("ChooseWhiteReply changed the board", x, y, k);
  } else if (!(r.x == 0 && r.y == 0 && !r.five) && !EmptyPlayable(gs, r.x, r.y)) {
    fault = At("ChooseWhiteReply not an empty point", r.x, r.y, r.five);
  } else if (r.five != white_five || (r.five && WhiteFiveAt(gs, r.x, r.y, 0) != 1)) {
    fault = At("ChooseWhiteReply five", r.x, r.y, r.five);
  } else {
    const FourThreePoint found = FindFourThreePoint(gs);
    if (!before.Same(gs)) {
      fault = At("FindFourThreePoint changed the board", x, y, found.found);
    } else if (found.found ? !EmptyPlayable(gs, found.at.x, found.at.y) : !(found.at == Point{})) {
      fault = At("FindFourThreePoint point", found.at.x, found.at.y, found.found);
    }
  }
  gs.Board[x][y] = CellEmpty;
  return fault;
}

}  // namespace kuvela::fuzz

#endif  // KUVELA_FUZZ_ENGINE_CHECKS_HPP
