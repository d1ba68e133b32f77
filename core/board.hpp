// SPDX-License-Identifier: MIT
// The small board facts that the rules, the attempt and the puzzle searches
// all ask: which points a stone may go on, the rewrite of Black's first two
// stones, when a scripted code answers, and the trial stone.
#ifndef KUVELA_CORE_BOARD_HPP
#define KUVELA_CORE_BOARD_HPP

#include <cstdint>

#include "core/game_state.hpp"

namespace kuvela {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// No stone: empty, or empty and carrying a scripted answer (10 and above).
constexpr bool IsFreeCode(std::int32_t v) { return v == CellEmpty || v >= CellScripted; }

// A point a stone may go on: where a click puts Black's stone and where
// White may answer.
constexpr bool IsFreePoint(const GameState& gs, int x, int y) {
  return IsPlayable(x, y) && IsFreeCode(gs.Board[x][y]);
}

// The code after the rewrite that Black's first and second stones apply
// before they are judged: a problem's white stone (9) is a white stone like
// any other and a scripted code an empty point. Other codes stay.
constexpr std::int32_t NormalisedCode(std::int32_t v) {
  if (v == CellWhiteAlt) return CellWhite;
  if (v >= CellScripted) return CellEmpty;
  return v;
}

// The rewrite on every playable point: afterwards Board holds only
// CellBorder, CellEmpty, CellBlack and CellWhite.
void Normalise(GameState& gs);

// Whether Black's first stone on (x, y) is answered by the scripted code
// there, without being judged: the code names (ScriptedAnswerX/Y) a playable
// point other than (x, y) that holds no stone. When it does not, the stone
// is judged like one on an empty point. `board` is indexed [x][y]: a
// GameState's Board or a problem's cells.
template <typename BoardCells>
constexpr bool ScriptedAnswerApplies(const BoardCells& board, int x, int y) {
  const std::int32_t v = board[x][y];
  if (v < CellScripted) return false;
  const int wx = ScriptedAnswerX(v);
  const int wy = ScriptedAnswerY(v);
  return IsPlayable(wx, wy) && !(wx == x && wy == y) && IsFreeCode(board[wx][wy]);
}

// A stone of `colour` put on the empty point (x, y) for the life of the
// guard. Taking it back means writing CellEmpty, and that happens on every
// way out, early returns included.
class TrialStone {
 public:
  TrialStone(GameState& gs, int x, int y, std::int32_t colour) : cell_(gs.Board[x][y]) {
    cell_ = colour;
  }
  ~TrialStone() { cell_ = CellEmpty; }
  TrialStone(const TrialStone&) = delete;
  TrialStone& operator=(const TrialStone&) = delete;

 private:
  std::int32_t& cell_;
};

}  // namespace kuvela

#endif  // KUVELA_CORE_BOARD_HPP
