// SPDX-License-Identifier: MIT
// One attempt at the current problem: setup, Black's stones with White's
// replies, and the timed reveal of each reply and verdict.
#include <string>

#include "core/attempt.hpp"
#include "core/board.hpp"
#include "play/form.hpp"

namespace kuvela {
namespace {

using texts::kDoubleFourText;
using texts::kDoubleThreeText;
using texts::kNextPrompt;
using texts::kOverlineText;
using texts::kSolvedText;
using texts::kStonesExceededText;
using texts::kWhiteFiveText;

// Point index of a click coordinate, truncated toward zero once at the end:
// with c = 19, 28 -> 0, 29 -> 1, 313 -> 15, 314 -> 16.
int PointOfPixel(int pixel, int c) { return static_cast<int>((pixel + c * 0.5) / c - 1); }

}  // namespace

void Form::SetupProblem() {
  GameState& g = *gs_;
  const int n = g.CurrentProblem;

  g.MoveCount = 0;
  g.Finished = false;
  view_.SetTimerEnabled(false);

  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) g.Board[x][y] = g.ProblemBoards[n][x][y];
  EndStoneX = 0;
  EndStoneY = 0;
  cursorX_ = (kBoardSize + 1) / 2;
  cursorY_ = (kBoardSize + 1) / 2;

  view_.SetVisible(Control::Label2, false);
  view_.SetVisible(Control::Label1, false);
  view_.SetVisible(Control::Label3, false);
  view_.SetCaption(Control::Label2, kPrompt);
  Announce(kPrompt);

  // The list entry's pieces without the leading zeros, and a space before
  // the author part.
  std::string title = texts::kNumberBefore + std::to_string(n) + texts::kNumberAfter + g.Marks[n];
  const std::string author = AuthorPart(g.Authors[n]);
  if (!author.empty()) title += " " + author;
  view_.SetCaption(Control::Label1, title);
  view_.SetCaption(Control::Label3, g.Notes[n]);

  view_.SetVisible(Image1, false);
  Image1 = Control::Image2;

  g.RevealTick = 0;
  g.Outcome = OutcomeContinue;
  g.HintShown = false;

  view_.SetVisible(Control::Label1, true);
  view_.SetVisible(Control::Label2, true);
  view_.SetVisible(Control::Label3, true);
  view_.SetVisible(Image1, true);
}

void Form::Announce(const std::string& text) {
  announcement_ = text;
  ++announcementRevision_;
}

void Form::FormMouseDown(MouseButton /*button*/, int X, int Y) { PlayBlackMove(X, Y); }

void Form::PlayBlackMove(int X, int Y) {
  GameState& g = *gs_;
  if (g.Finished || InputLocked()) return;

  const int c = layout_.cell;
  // A client under 17 pixels high has no grid to click on.
  if (c <= 0) return;
  const int x = PointOfPixel(X, c);
  const int y = PointOfPixel(Y, c);
  if (!IsFreePoint(g, x, y)) return;

  DrawBlackStone(x, y);
  // The cursor goes to the stone; a cursor on show is drawn there when the
  // reveal this stone starts has ended.
  if (boardFocused_ && (x != cursorX_ || y != cursorY_)) cursorRedrawDue_ = true;
  cursorX_ = x;
  cursorY_ = y;
  const StoneResult r = PlayBlackStone(g, x, y);
  RedrawPanel(Panel::black);
  // The stone is judged once its sound has ended.
  heard_ = r;
  PlayStoneSound(AfterSound::blackMove);
}

void Form::BlackMoveHeard(const StoneResult& r) {
  GameState& g = *gs_;
  if (IsPlayable(r.end.x, r.end.y)) {
    // The stone stays out of Board; DrawBoard shows it from here.
    EndStoneX = r.end.x;
    EndStoneY = r.end.y;
  }
  if (r.outcome == OutcomeSolved) {
    const int n = g.CurrentProblem;
    if (!g.Solved[n]) {
      g.Solved[n] = true;
      g.Dirty = true;
      g.Marks[n] = MarkSolved;
    }
  }
  g.RevealTick = 0;
  view_.SetTimerEnabled(true);
}

void Form::Timer1Timer() {
  GameState& g = *gs_;
  ++g.RevealTick;

  const char* verdict = nullptr;
  switch (g.Outcome) {
    case OutcomeSolved:
      verdict = kSolvedText;
      break;
    case OutcomeStonesExceeded:
      verdict = kStonesExceededText;
      break;
    case OutcomeDoubleThree:
      verdict = kDoubleThreeText;
      break;
    case OutcomeDoubleFour:
      verdict = kDoubleFourText;
      break;
    case OutcomeOverline:
      verdict = kOverlineText;
      break;
    default:
      break;
  }
  if (verdict != nullptr) {
    view_.SetCaption(Control::Label2, verdict);
    Announce(verdict);
    ShowInFaceSlot(g.Outcome == OutcomeSolved ? Control::Image5 : Control::Image4);
    view_.SetTimerEnabled(false);
    return;
  }
  // Only the codes above are ever stored; anything else ends the reveal
  // rather than leave the board locked.
  if (g.Outcome != OutcomeContinue && g.Outcome != OutcomeWhiteFive) {
    view_.SetTimerEnabled(false);
    return;
  }

  const bool hasStone = IsPlayable(g.WhiteMoveX, g.WhiteMoveY);
  if (g.RevealTick == 1) {
    if (hasStone) DrawPendingStone(g.WhiteMoveX, g.WhiteMoveY);
    return;
  }
  if (g.RevealTick != 2) {
    view_.SetTimerEnabled(false);
    return;
  }

  if (hasStone) DrawWhiteStone(g.WhiteMoveX, g.WhiteMoveY);
  RedrawPanel(Panel::white);
  if (hasStone) {
    PlayStoneSound(AfterSound::whiteStone);
  } else {
    WhiteStoneHeard();
  }
}

void Form::WhiteStoneHeard() {
  const GameState& g = *gs_;
  const bool hasStone = IsPlayable(g.WhiteMoveX, g.WhiteMoveY);
  const char* line = g.Outcome == OutcomeContinue ? kNextPrompt : kWhiteFiveText;
  Announce(hasStone ? PointName(g.WhiteMoveX, g.WhiteMoveY) + " " + line : std::string(line));
  if (g.Outcome == OutcomeContinue) {
    view_.SetCaption(Control::Label2, kNextPrompt);
    ShowInFaceSlot(g.MoveCount == 1 || g.MoveCount == 3 ? Control::Image3 : Control::Image2);
  } else {
    view_.SetCaption(Control::Label2, kWhiteFiveText);
    ShowInFaceSlot(Control::Image4);
  }
  view_.SetTimerEnabled(false);
}

}  // namespace kuvela
