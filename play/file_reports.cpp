// SPDX-License-Identifier: MIT
#include "play/file_reports.hpp"

#include <string>

#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "play/form.hpp"

namespace kuvela {

void LoadProblemsReporting(GameState& gs, Form& form) {
  const LoadResult loaded = LoadProblems(gs);
  // This asks whether a setting was read, not whether it is on: a setting of off is passed on too,
  // and checks soff.
  if (loaded.sound_on) form.SetSoundOn(*loaded.sound_on);
}

namespace {

// `report` opens the failure's message box.
template <class Report>
bool Save(const GameState& gs, bool soundOn, MarksBeyond beyond, Report report) {
  const SaveResult saved = SaveProgress(gs, soundOn, kProgressFileName, beyond);
  if (saved == SaveResult::kSaved) return true;
  // Runs before Save returns, so the callers' lambdas may capture `form` by reference.
  report(SaveFailureMessage(saved));
  return false;
}

}  // namespace

bool SaveProgressReporting(const GameState& gs, Form& form) {
  return Save(gs, form.view().IsChecked(MenuItem::son), MarksBeyond::kKeep,
              [&](const std::string& message) {
                form.MessageBox(message, kMessageCaption, kReportBox, AfterBox::nothing);
              });
}

void SaveProgressOrEnd(const GameState& gs, Form& form, MarksBeyond beyond) {
  Save(gs, form.view().IsChecked(MenuItem::son), beyond, [&](const std::string& message) {
    // With a front end that answers later, MessageBox only queues AfterBox::end and returns, so
    // the caller goes on until Form::BoxAnswered ends the process.
    form.MessageBox(message, kMessageCaption, kReportBox, AfterBox::end);
  });
}

}  // namespace kuvela
