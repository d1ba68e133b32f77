// SPDX-License-Identifier: MIT
// The progress file "kuvela31.DAT": the sound setting and one mark per
// problem, read after the problem file and rewritten whole by SaveProgress.
#ifndef KUVELA_FILES_PROGRESS_FILE_HPP
#define KUVELA_FILES_PROGRESS_FILE_HPP

#include <cstddef>
#include <optional>
#include <string>

#include "core/cp932_literal.hpp"
#include "core/game_state.hpp"
#include "files/file_names.hpp"

namespace kuvela {

// The reader's buffer holds 11 bytes; a longer token makes the file bad.
inline constexpr std::size_t kMaxProgressTokenBytes = 11;
// The sound token as written: on, off.
inline constexpr const char* kSoundOnToken = "--------";
inline constexpr const char* kSoundOffToken = "00000000";

// The texts for the user of a save that failed.
inline constexpr const char* kSaveMissingMessage = "kuvela31.DATが見つかりません"_cp932;
inline constexpr const char* kSaveBadMessage = "ファイルが異常です"_cp932;
inline constexpr const char* kSaveUnwritableMessage = "ファイルが書き込めません"_cp932;

// What reading the progress file found beside the fields it fills.
struct ProgressReadResult {
  // LoadOk, or LoadDataFileBad, which LoadStatus then holds too.
  int status = LoadOk;
  // The sound setting (on for the "on" token, off for any other), once the
  // first token has been read whole; a file that turns out bad later still
  // gives it, as the window's check marks show it from then on.
  std::optional<bool> sound_on;
};

// Stage 2 of LoadProblems on the file at `path`: Marks, Solved and
// CurrentProblem (the first unsolved problem, 0 if none), and the sound
// setting in the result; sets LoadStatus to LoadDataFileBad on any failure,
// a token longer than 11 bytes included.
ProgressReadResult ReadProgressFile(GameState& gs, const std::string& path);

// How a save ended; every failure but kSaved leaves the old file as it was.
enum class SaveResult {
  kSaved,
  kMissing,     // no progress file: the program never creates it
  kUnwritable,  // the file is read-only, or no temporary file can be made
  kBad,         // not a regular file, or a write, sync, close or rename failed
};

// What a save writes after the collection's last problem. A progress file
// may hold more marks than the collection has problems (it was written for a
// longer one); the reader ignores them, and a save keeps them as they were,
// so that going back to the longer collection finds its marks. A reset of
// all progress clears them too.
enum class MarksBeyond {
  kKeep,   // each as it was, up to mark 109
  kClear,  // each made the unsolved mark
};

// The text for the user of a save that failed (CP932): kSaveMissingMessage,
// kSaveUnwritableMessage or kSaveBadMessage; nullptr for kSaved.
const char* SaveFailureMessage(SaveResult result);

// Writes the whole progress file at `path` from Solved, ProblemCount and
// `sound_on`, then the old file's marks beyond ProblemCount as `beyond`
// says (those up to mark 109 that read as marks: the first token longer than
// 11 bytes ends them). The new content goes to a temporary file in the same folder,
// is flushed to disk and renamed over the old one, so the old file stays
// whole if the save is interrupted; the new file keeps the old one's
// permission bits. A temporary file of a failed write is removed. No field
// of the state changes.
[[nodiscard]] SaveResult SaveProgress(const GameState& gs, bool sound_on,
                                      const std::string& path = kProgressFileName,
                                      MarksBeyond beyond = MarksBeyond::kKeep);

}  // namespace kuvela

#endif  // KUVELA_FILES_PROGRESS_FILE_HPP
