// SPDX-License-Identifier: MIT
// Rewriting a whole file so that an interruption at any moment (a crash, a
// power cut, the process killed) leaves either the old content or the new
// one, never a mix. The steps differ by platform: durable_replace_posix.cpp
// and durable_replace_win32.cpp implement the same promise.
#ifndef KUVELA_FILES_DURABLE_REPLACE_HPP
#define KUVELA_FILES_DURABLE_REPLACE_HPP

#include <string>

namespace kuvela {

enum class ReplaceResult {
  kReplaced,
  // The file is read-only, or its folder takes no new file: nothing changed.
  kUnwritable,
  // Writing, flushing or the final replace failed: the old file is whole.
  kFailed,
};

// Replaces the content of the existing file at `path` with `bytes`. The new
// content goes to a temporary file "<name>.tmp-XXXXXX" beside the file's
// real location (behind a symbolic link, where it points), reaches the disk,
// and then takes the old file's place in one step; the new file keeps the
// old one's permissions. Temporary files of that form left by earlier cut-off
// replaces are removed first (one copy of the program runs, so none is in
// use); a failed replace removes its own.
ReplaceResult ReplaceWholeFile(const std::string& path, const std::string& bytes);

}  // namespace kuvela

#endif  // KUVELA_FILES_DURABLE_REPLACE_HPP
