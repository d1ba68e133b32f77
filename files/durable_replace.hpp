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

// Writes `bytes` as the whole file at `path`, which need not exist yet, for
// the files an author makes with the tool: the same temporary file, the
// same single step into place and the same removal of temporaries left by
// earlier cut-off writes, so a full disk, a file size limit or a killed
// process leaves the file as it was. A new file gets the permissions a
// file created in place would; an existing one keeps its own, and one its
// owner made read-only is refused. What is no regular file (a device such
// as /dev/null, a FIFO, a console) holds nothing to keep and is written in
// place; a FIFO nobody reads is refused at once instead of waiting for a
// reader. 0 when written, else the cause as an errno value (ENOSPC, EFBIG,
// EACCES, ENOENT for a missing folder, ...).
int WriteWholeFileInOneStep(const std::string& path, const std::string& bytes);

}  // namespace kuvela

#endif  // KUVELA_FILES_DURABLE_REPLACE_HPP
