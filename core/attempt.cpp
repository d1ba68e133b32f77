// SPDX-License-Identifier: MIT
#include "core/attempt.hpp"

#include "core/responder.hpp"
#include "core/rules.hpp"

namespace kuvela {
namespace {

// PlayBlackStone asks only about a five or a forbidden move, so the default stands for the five; a
// forbidden code without its own case would count as solved.
int OutcomeOfVerdict(int k) {
  switch (k) {
    case MoveDoubleThree:
      return OutcomeDoubleThree;
    case MoveDoubleFour:
      return OutcomeDoubleFour;
    case MoveOverline:
      return OutcomeOverline;
    default:
      return OutcomeSolved;
  }
}

StoneResult Finish(GameState& gs, int outcome, Point end) {
  gs.Finished = true;
  gs.Outcome = outcome;
  return {outcome, {}, end};
}

}  // namespace

StoneResult PlayBlackStone(GameState& gs, int x, int y) {
  ++gs.MoveCount;
  if (gs.MoveCount == 1 && ScriptedAnswerApplies(gs.Board, x, y)) {
    // The cell's value holds the scripted answer, so it is read before Black's stone overwrites
    // it.
    const std::int32_t v = gs.Board[x][y];
    const Point white{ScriptedAnswerX(v), ScriptedAnswerY(v)};
    gs.Board[x][y] = CellBlack;
    gs.Board[white.x][white.y] = CellWhite;
    gs.WhiteMoveX = white.x;
    gs.WhiteMoveY = white.y;
    gs.Outcome = OutcomeContinue;
    return {OutcomeContinue, white, {}};
  }
  // A scripted first stone returns above without this step, so the second stone has to do it.
  if (gs.MoveCount <= 2) Normalise(gs);

  const Classification move = ClassifyMove(gs, x, y);
  // The deciding stone is not written to the board, only returned as the end point.
  if (move.code == MoveFive || IsForbidden(move.code))
    return Finish(gs, OutcomeOfVerdict(move.code), {x, y});
  gs.Board[x][y] = CellBlack;
  // Tested after the verdict, so a five with the fourth stone still solves the problem.
  if (gs.MoveCount == 4) return Finish(gs, OutcomeStonesExceeded, {});

  const WhiteReply reply = ChooseWhiteReply(gs, move);
  // The ladder gives an empty playable point or (0, 0): then White passes.
  if (!IsFreePoint(gs, reply.x, reply.y)) {
    gs.WhiteMoveX = 0;
    gs.WhiteMoveY = 0;
    gs.Outcome = OutcomeContinue;
    return {OutcomeContinue, {}, {}};
  }
  gs.Board[reply.x][reply.y] = CellWhite;
  gs.WhiteMoveX = reply.x;
  gs.WhiteMoveY = reply.y;
  const int outcome = reply.five ? OutcomeWhiteFive : OutcomeContinue;
  // Set here because Finish would leave White's point out of the result.
  if (outcome == OutcomeWhiteFive) gs.Finished = true;
  gs.Outcome = outcome;
  return {outcome, {reply.x, reply.y}, {}};
}

}  // namespace kuvela
