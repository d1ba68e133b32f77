// SPDX-License-Identifier: MIT
// One black stone of an attempt, as far as the state goes: the scripted
// answer to the first stone, the rewrite on the first and second, the
// judgement, the four-stone limit and White's reply. The window draws,
// sounds and times around it; the solver searches with it.
#ifndef KUVELA_CORE_ATTEMPT_HPP
#define KUVELA_CORE_ATTEMPT_HPP

#include "core/board.hpp"
#include "core/game_state.hpp"

namespace kuvela {

struct StoneResult {
  int outcome = OutcomeContinue;  // as left in gs.Outcome
  // White's stone placed in answer; (0, 0) when White placed none.
  Point white;
  // The stone that ended the attempt by its own judgement (a five or a
  // forbidden point): it is not written to Board, and the window draws it
  // on its own. (0, 0) otherwise.
  Point end;
};

// Black's stone on the free point (x, y) (IsFreePoint) of an attempt that is
// not finished, with gs.MoveCount stones played before it:
//  - MoveCount goes up by one.
//  - A first stone on a scripted code that applies (ScriptedAnswerApplies)
//    is answered there without being judged or rewriting the board.
//  - Otherwise the first and second stones rewrite the board (Normalise),
//    then the stone is judged (ClassifyMove): a five solves and a forbidden
//    point loses, both with the stone left off the board; any other stone is
//    written, and a fourth one ends the attempt; up to the third, White
//    answers (ChooseWhiteReply, led by CurrentProblem and MoveCount) and a
//    white five ends the attempt.
// Finished is set to 1 when the attempt ends, Outcome to the result, and
// WhiteMoveX/Y to White's stone whenever White was asked ((0, 0) when
// White passed). Solved, Marks and the reveal are left to the caller.
StoneResult PlayBlackStone(GameState& gs, int x, int y);

}  // namespace kuvela

#endif  // KUVELA_CORE_ATTEMPT_HPP
