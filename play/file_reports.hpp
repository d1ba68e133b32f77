// SPDX-License-Identifier: MIT
// The window's side of loading and saving: the file routines say what
// happened, and here the sound menu takes the setting read, and a save that
// failed gets its message box.
#ifndef KUVELA_PLAY_FILE_REPORTS_HPP
#define KUVELA_PLAY_FILE_REPORTS_HPP

#include "core/game_state.hpp"
#include "files/progress_file.hpp"

namespace kuvela {

class Form;

// LoadProblems, then the sound menu's check marks as the progress file sets
// them (left alone when its first token could not be read). A failed load
// is only recorded in LoadStatus: the first paint reports it once the board
// is drawn.
void LoadProblemsReporting(GameState& gs, Form& form);

// SaveProgress with the sound menu's setting; true when it saved. A save
// that fails opens its message (caption "Kuvela", OK only) and returns
// false, the game going on as it was once the box is closed.
bool SaveProgressReporting(const GameState& gs, Form& form);

// As above, with the marks beyond the collection as `beyond` says, and a
// save that fails ends the process once its report is closed: for a save whose
// failure loses nothing the file did not already hold.
void SaveProgressOrEnd(const GameState& gs, Form& form, MarksBeyond beyond = MarksBeyond::kKeep);

}  // namespace kuvela

#endif  // KUVELA_PLAY_FILE_REPORTS_HPP
