// SPDX-License-Identifier: MIT
// The rules engine for Black's forbidden moves: five and overline scans,
// four counting, three counting and the classification of a black move.
//
// Every routine takes the state and a playable point. Routines that test a
// black stone put it on the board while they run and take it off before they
// return, so the board is always left as found. What a routine finds
// besides its count (a direction, a three's point) comes back in its result;
// the state holds nothing for it.
//
// Direction selector: 1..4 restricts a scan to that direction of the
// direction table; any other value scans 1, 2, 3, 4 in order, the backward
// side before the forward side. No routine allocates or does I/O.
#ifndef KUVELA_CORE_RULES_HPP
#define KUVELA_CORE_RULES_HPP

#include "core/board.hpp"
#include "core/game_state.hpp"

namespace kuvela {

// 1: a black stone at (x, y) makes exactly five in some scanned direction;
// 2: no exact five but six or more in some direction; 0: neither.
// The cell (x, y) itself is not read.
int BlackFiveAt(const GameState& gs, int x, int y, int selector);

// 1: a white stone at (x, y) makes five or more in some scanned direction.
int WhiteFiveAt(const GameState& gs, int x, int y, int selector);

struct FourCount {
  // 0 none, 1 one four (not straight), 2..8 two or more (a straight four's
  // two points count once), FoursStraight (10) exactly one straight four and
  // nothing else.
  int code = 0;
  // The direction of the last point found, 0 when there is none.
  int dir = 0;
};

// Five-completion points of a black stone at the empty point (x, y).
FourCount CountFours(GameState& gs, int x, int y, int selector);

struct ThreeCount {
  int count = 0;
  // The point written last by the walk, nested classifications included
  // (see ClassifyMove); (0, 0) when nothing was written.
  Point three;
};

// Lines (0..4, leaving out direction `skip`) in which a black stone at the
// empty point (x, y) makes a three; each three counted writes its
// straight-four point to `three`.
ThreeCount CountThrees(GameState& gs, int x, int y, int skip);

// As CountThrees, counting only threes whose straight-four point is not
// forbidden (ClassifyMove there gives 0, 5 or 9 with (x, y) in place).
ThreeCount CountRealThrees(GameState& gs, int x, int y, int skip);

struct Classification {
  // MoveOrdinary, MoveDoubleThree, MoveDoubleFour, MoveFive, MoveOverline or
  // MoveThree.
  int code = MoveOrdinary;
  // For MoveThree the point White answers on: an empty point other than
  // (x, y). For other codes whatever the walk last wrote, (0, 0) when
  // nothing was.
  Point three;
};

// Classification of a black stone at the empty point (x, y). Recursive
// through CountRealThrees, and every level of the nesting writes the one
// three point of the whole classification without restoring it: a three
// counted at the top can be followed by the judgement of another line's
// point, and a three that nested judgement counts is then the point
// reported.
Classification ClassifyMove(GameState& gs, int x, int y);

// The codes that forbid the point to Black: a double three, a double four
// or an overline. A five is allowed whatever else the stone makes.
constexpr bool IsForbidden(int code) {
  return code == MoveDoubleThree || code == MoveDoubleFour || code == MoveOverline;
}

}  // namespace kuvela

#endif  // KUVELA_CORE_RULES_HPP
