// SPDX-License-Identifier: MIT
// Window creation, the first paint with its load report, the ways out, help.
#include "play/file_reports.hpp"
#include "play/form.hpp"

namespace kuvela {

void Form::FormCreate() { InitGameState(*gs_); }

void Form::FormPaint() {
  GameState& g = *gs_;
  if (!g.Started) {
    g.LoadStatus = LoadOk;
    g.CurrentProblem = 0;
    // An exception from here on leaves Started at 0, so the next paint
    // loads again from the start.
    LoadProblemsReporting(g, *this);
    if (g.CurrentProblem == 0) g.CurrentProblem = 1;
    g.Dirty = false;
    SetupProblem();
    g.HintShown = false;
    g.Started = true;
  }
  DrawBoard();
  if (g.LoadStatus == LoadProblemFileMissing || g.LoadStatus == LoadDataFileBad) {
    MessageBox(g.LoadStatus == LoadProblemFileMissing ? texts::kProblemFileMissingText
                                                      : texts::kDataFileBadText,
               kMessageCaption, kReportBox, AfterBox::end);
  }
}

// A close whose save fails keeps the game open, still dirty: ending would
// lose the solves since the last save, and the user may mend the file (make
// it writable, put it back, free the disk) and close again. The quit
// button's "no" is the way out without saving.
void Form::owariClick() {
  if (gs_->Dirty && !SaveProgressReporting(*gs_, *this)) return;
  EndProcess();
}

void Form::Button4Click() {
  if (!gs_->Dirty) EndProcess();
  MessageBox(texts::kSaveQuestion, kMessageCaption, kSaveQuestionBox, AfterBox::saveQuestion);
}

void Form::SaveQuestionAnswered(BoxAnswer answer) {
  // Anything else is Cancel, Esc or the box's close button: keep playing,
  // still dirty. A save that fails keeps playing once its report is closed.
  if (answer == BoxAnswer::yes && SaveProgressReporting(*gs_, *this)) EndProcess();
  if (answer == BoxAnswer::no) EndProcess();
}

void Form::FormCloseQuery() {
  if (gs_->Dirty && !SaveProgressReporting(*gs_, *this)) return;
  EndProcess();
}

void Form::herupuClick() { fe_.ShowHelp(); }

}  // namespace kuvela
