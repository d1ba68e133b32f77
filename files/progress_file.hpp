// SPDX-License-Identifier: MIT
// The progress file "kuvela31.DAT": the sound setting and one mark per
// problem, read after the problem file and rewritten whole by SaveProgress.
#ifndef KUVELA_FILES_PROGRESS_FILE_HPP
#define KUVELA_FILES_PROGRESS_FILE_HPP

#include <cstddef>
#include <string>

#include "core/game_state.hpp"
#include "files/file_host.hpp"
#include "files/file_names.hpp"

namespace kuvela {

// The reader's buffer holds 11 bytes; a longer token makes the file bad.
inline constexpr std::size_t kMaxProgressTokenBytes = 11;
// The sound token as written: on, off.
inline constexpr const char* kSoundOnToken = "--------";
inline constexpr const char* kSoundOffToken = "00000000";

// Message texts of SaveProgress.
inline constexpr const char* kSaveMissingMessage = "kuvela31.DATが見つかりません";
inline constexpr const char* kSaveBadMessage = "ファイルが異常です";
inline constexpr const char* kSaveUnwritableMessage = "ファイルが書き込めません";

// Stage 2 of LoadProblems on the file at `path`: Marks, Solved,
// CurrentProblem (the first unsolved problem, 0 if none) and the sound
// setting; sets LoadStatus to LoadDataFileBad on any failure, a token
// longer than 11 bytes included.
void ReadProgressFile(GameState& gs, FileHost& host, const std::string& path);

// Writes the whole progress file at `path` from Solved, ProblemCount and the
// sound setting. The new content goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old one, so the old file
// stays whole if the save is interrupted; the new file keeps the old one's
// permission bits. A progress file that is missing gets "kuvela31.DATが見つ
// かりません"; one that is read-only, or a folder where the temporary file
// cannot be made, "ファイルが書き込めません"; any write, sync, close or
// rename failure "ファイルが異常です", with the temporary file removed. Each
// message has the caption "Kuvela" and OK only, after which the process ends
// through the host. No field of the state changes.
void SaveProgress(GameState& gs, FileHost& host, const std::string& path = kProgressFileName);

}  // namespace kuvela

#endif  // KUVELA_FILES_PROGRESS_FILE_HPP
