// SPDX-License-Identifier: MIT
// Moving between problems, the problem list, retry, hint, sound and the reset
// of all progress.
#include <string>

#include "play/file_reports.hpp"
#include "play/form.hpp"

namespace kuvela {
namespace {

// "第001問:" ... "第109問:", the mark, then the author part with no space
// before it: "第012問:正解済み作者不明", "第105問:--------A 作".
std::string ListEntry(const GameState& g, int k) {
  std::string entry = texts::kNumberBefore;
  if (k < 10) {
    entry += "00";
  } else if (k < 100) {
    entry += "0";
  }
  return entry + std::to_string(k) + texts::kNumberAfter + g.Marks[k] + AuthorPart(g.Authors[k]);
}

// Problem n + step, counted round the collection (step +1 or -1). With no
// problems loaded the step stays on the empty problem 1 rather than reach
// slot 0.
int WrappedStep(int n, int step, int count) {
  return count > 0 ? ((n - 1 + step) % count + count) % count + 1 : 1;
}

// The first unsolved problem met going from n in the direction of `step`,
// round the end of the collection, n itself never; 0 when there is none.
int NearestUnsolved(const GameState& g, int n, int step) {
  int k = n;
  for (int i = 1; i < g.ProblemCount; ++i) {
    k = WrappedStep(k, step, g.ProblemCount);
    if (!g.Solved[k]) return k;
  }
  return 0;
}

}  // namespace

std::string AuthorPart(const std::string& author) {
  if (author.empty() || author == texts::kUnknownAuthor) return author;
  return author + texts::kAfterAuthor;
}

// Previous (step -1) and next (+1): the nearest unsolved problem that way,
// or a plain step when every other one is solved or the right button was
// pressed.
void Form::StepProblem(MouseButton button, int step) {
  if (InputLocked()) return;
  GameState& g = *gs_;
  const int n = g.CurrentProblem;
  const int found = button == MouseButton::mbRight ? 0 : NearestUnsolved(g, n, step);
  g.CurrentProblem = found != 0 ? found : WrappedStep(n, step, g.ProblemCount);
  SetupProblem();
  DrawBoard();
}

void Form::Button1MouseDown(MouseButton button) { StepProblem(button, -1); }

void Form::Button2MouseDown(MouseButton button) { StepProblem(button, +1); }

void Form::Button3Click() {
  if (InputLocked() || gs_->MoveCount == 0) return;
  SetupProblem();
  DrawBoard();
}

void Form::Button5Click() {
  GameState& g = *gs_;
  const int n = g.CurrentProblem;
  view_.SetVisible(Control::Label3, false);
  if (!g.HintShown) {
    g.HintShown = true;
    view_.SetCaption(Control::Label3, g.Hints[n]);
  } else {
    g.HintShown = false;
    view_.SetCaption(Control::Label3, g.Notes[n]);
  }
  view_.SetVisible(Control::Label3, true);
}

void Form::sentakuClick() {
  if (InputLocked()) return;
  const GameState& g = *gs_;
  view_.ListClear();
  for (int k = 1; k <= g.ProblemCount; ++k) view_.ListAppend(ListEntry(g, k));
  view_.ListSetSelected(g.CurrentProblem - 1);
  view_.SetVisible(Control::ListBox1, true);
}

void Form::ListBox1Click() {
  GameState& g = *gs_;
  const int index = view_.ListSelected();
  // A click that selected no entry keeps the problem on the board.
  if (index >= 0 && index < kMaxProblems) g.CurrentProblem = index + 1;
  view_.SetVisible(Control::ListBox1, false);
  SetupProblem();
  DrawBoard();
}

void Form::gameClick() {
  if (view_.IsVisible(Control::ListBox1)) view_.SetVisible(Control::ListBox1, false);
}

void Form::sonClick() {
  if (view_.IsChecked(MenuItem::son)) return;
  view_.SetChecked(MenuItem::son, true);
  view_.SetChecked(MenuItem::soff, false);
  gs_->Dirty = true;
}

void Form::soffClick() {
  if (view_.IsChecked(MenuItem::soff)) return;
  view_.SetChecked(MenuItem::soff, true);
  view_.SetChecked(MenuItem::son, false);
  gs_->Dirty = true;
}

void Form::R1Click() {
  MessageBox(texts::kResetQuestion, kMessageCaption, kResetQuestionBox, AfterBox::resetQuestion);
}

void Form::ResetQuestionAnswered(BoxAnswer answer) {
  if (answer != BoxAnswer::yes) return;
  GameState& g = *gs_;
  for (int n = 1; n <= g.ProblemCount; ++n) {
    g.Marks[n] = MarkUnsolved;
    g.Solved[n] = false;
    // Cleared per problem: with nothing loaded the flag stays as it was.
    g.Dirty = false;
  }
  // All progress, the marks of problems a longer collection had included. A
  // reset that cannot be saved leaves the file's marks as they were, so
  // ending here loses nothing the user meant to keep.
  SaveProgressOrEnd(g, *this, MarksBeyond::kClear);
}

}  // namespace kuvela
