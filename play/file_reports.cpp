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

bool SaveProgressReporting(const GameState& gs, Form& form) {
  const SaveResult saved = SaveProgress(gs, form.view().IsChecked(MenuItem::son));
  if (saved == SaveResult::kSaved) return true;
  form.MessageBox(SaveFailureMessage(saved), kMessageCaption, MB_OK);
  return false;
}

void SaveProgressOrEnd(const GameState& gs, Form& form) {
  if (!SaveProgressReporting(gs, form)) form.EndProcess();
}

}  // namespace kuvela
