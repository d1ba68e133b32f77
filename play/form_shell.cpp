// SPDX-License-Identifier: MIT
// Window creation, the first paint with its load report, the ways out, help.
#include "play/file_reports.hpp"
#include "play/form.hpp"

namespace kuvela {

inline constexpr const char* kSaveQuestion = "データをセーブしますか？";
inline constexpr const char* kProblemFileMissingText = "問題ファイルが見つかりません";
inline constexpr const char* kDataFileBadText = "データファイルが異常です";

void Form::FormCreate() { InitGameState(*gs_); }

void Form::FormPaint() {
  GameState& g = *gs_;
  if (g.Started == 0) {
    g.LoadStatus = LoadOk;
    g.CurrentProblem = 0;
    // An exception from here on leaves Started at 0, so the next paint
    // loads again from the start.
    LoadProblemsReporting(g, w_);
    if (g.CurrentProblem == 0) g.CurrentProblem = 1;
    g.Dirty = 0;
    SetupProblem();
    g.HintShown = 0;
    g.Started = 1;
  }
  DrawBoard();
  if (g.LoadStatus == LoadProblemFileMissing || g.LoadStatus == LoadDataFileBad) {
    w_.MessageBox(
        g.LoadStatus == LoadProblemFileMissing ? kProblemFileMissingText : kDataFileBadText,
        kMessageCaption, MB_OK);
    w_.EndProcess();
  }
}

void Form::owariClick() {
  if (gs_->Dirty == 1) SaveProgressOrEnd(*gs_, w_);
  w_.EndProcess();
}

void Form::Button4Click() {
  if (gs_->Dirty != 1) w_.EndProcess();
  const int answer =
      w_.MessageBox(kSaveQuestion, kMessageCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
  // Anything else is Cancel, Esc or the box's close button: keep playing,
  // still dirty.
  if (answer == IDYES) {
    SaveProgressOrEnd(*gs_, w_);
    w_.EndProcess();
  }
  if (answer == IDNO) w_.EndProcess();
}

void Form::FormCloseQuery() {
  if (gs_->Dirty == 1) SaveProgressOrEnd(*gs_, w_);
  w_.EndProcess();
}

void Form::herupuClick() { w_.ShowHelp(); }

}  // namespace kuvela
