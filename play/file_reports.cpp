// SPDX-License-Identifier: MIT
#include "play/file_reports.hpp"

#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "play/form.hpp"

namespace kuvela {

void LoadProblemsReporting(GameState& gs, Form& form) {
  const LoadResult loaded = LoadProblems(gs);
  if (loaded.sound_on) form.SetSoundOn(*loaded.sound_on);
}

namespace {

bool Save(const GameState& gs, Form& form, MarksBeyond beyond, AfterBox then) {
  const SaveResult saved =
      SaveProgress(gs, form.view().IsChecked(MenuItem::son), kProgressFileName, beyond);
  if (saved == SaveResult::kSaved) return true;
  form.MessageBox(SaveFailureMessage(saved), kMessageCaption, kReportBox, then);
  return false;
}

}  // namespace

bool SaveProgressReporting(const GameState& gs, Form& form) {
  return Save(gs, form, MarksBeyond::kKeep, AfterBox::nothing);
}

void SaveProgressOrEnd(const GameState& gs, Form& form, MarksBeyond beyond) {
  Save(gs, form, beyond, AfterBox::end);
}

}  // namespace kuvela
