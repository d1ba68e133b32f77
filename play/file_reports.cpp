// SPDX-License-Identifier: MIT
#include "play/file_reports.hpp"

#include "files/problem_file.hpp"
#include "files/progress_file.hpp"

namespace kuvela {

void LoadProblemsReporting(GameState& gs, Window& w) {
  const LoadResult loaded = LoadProblems(gs);
  if (loaded.sound_on) w.SetSoundOn(*loaded.sound_on);
}

void SaveProgressOrEnd(const GameState& gs, Window& w) {
  const SaveResult saved = SaveProgress(gs, w.SoundOn());
  if (saved == SaveResult::kSaved) return;
  w.MessageBox(SaveFailureMessage(saved), kMessageCaption, MB_OK);
  w.EndProcess();
}

}  // namespace kuvela
