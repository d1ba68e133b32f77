// SPDX-License-Identifier: MIT
// White's reply ladder: win, block Black's five, the replies written for
// single problems, the straight-four point of Black's three, Black's next
// four-three point, and the first free point of the lower right quarter.
// The window, the solver, the checker and the generator all answer with it.
#ifndef KUVELA_CORE_RESPONDER_HPP
#define KUVELA_CORE_RESPONDER_HPP

#include <cstdint>
#include <span>

#include "core/board.hpp"
#include "core/game_state.hpp"
#include "core/rules.hpp"

namespace kuvela {

struct WhiteReply {
  int x = 0;
  int y = 0;
  bool five = false;  // a white stone at (x, y) makes five or more
};

// A cell that must hold `cell` for a problem reply to apply; cell CellEmpty
// means no requirement.
struct Requirement {
  int x;
  int y;
  std::int32_t cell;
};

// A reply written for one problem: while White answers Black's second
// stone, the reply applies when both required cells hold their stones.
struct ProblemReply {
  int problem;
  Requirement first;
  Requirement second;
  int reply_x;
  int reply_y;
};

// The table of problem replies, in the order the ladder tries them.
std::span<const ProblemReply> ProblemReplies();

// Some row of the table belongs to problem n.
bool HasProblemReplies(int problem);

struct FourThreePoint {
  bool found = false;
  Point at;  // (0, 0) when nothing was found
};

// The first point in x-then-y order where a black stone makes exactly one
// plain four together with one three (or several threes of which exactly
// one is real).
FourThreePoint FindFourThreePoint(GameState& gs);

// White's answer to Black's stone, which is already on the board; `move` is
// what ClassifyMove gave for it (code 0 or 9). (0, 0) without a five means
// no step found a point. Every point returned is an empty playable point: a
// problem reply whose point is taken is passed over like a row whose
// condition fails, and the three point is only played when it names an
// empty playable point.
WhiteReply ChooseWhiteReply(GameState& gs, Classification move);

}  // namespace kuvela

#endif  // KUVELA_CORE_RESPONDER_HPP
