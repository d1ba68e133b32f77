// SPDX-License-Identifier: MIT
// The problem collection file "kuvela31.PZL" and LoadProblems, which reads
// it and then the progress file.
#ifndef KUVELA_FILES_PROBLEM_FILE_HPP
#define KUVELA_FILES_PROBLEM_FILE_HPP

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/game_state.hpp"
#include "files/file_names.hpp"

namespace kuvela {

// The reader's buffer holds 51 bytes; a longer token makes the file bad.
inline constexpr std::size_t kMaxProblemTokenBytes = 51;
// A row token is 15 groups of 3 bytes; bytes after the 45th are ignored and a
// shorter row makes the file bad.
inline constexpr std::size_t kRowTokenBytes = 45;
inline constexpr std::size_t kCellGroupBytes = 3;
// A record is 18 tokens: heading, note, hint and the 15 rows.
inline constexpr std::size_t kProblemRecordTokens = 18;
// The largest collection file the program reads: 109 records of the longest
// tokens, each token on a line of its own ended by CR LF, take a little over
// 100 KB; eight times that leaves room for any blanks an author may leave.
// A larger file is no collection (a sparse file, a link to something else)
// and is refused as bad before it is read.
inline constexpr std::uintmax_t kMaxCollectionFileBytes =
    std::uintmax_t{8} * kMaxProblems * kProblemRecordTokens * (kMaxProblemTokenBytes + 2);

// The author of a heading, by bytes: from after the first '[' up to the
// first ']' (or the end); empty when there is no '[' or the ']' is not
// behind it. "[ゾロ]" gives the one byte 0x83.
std::string AuthorOfHeading(const std::string& heading);

// Decimal with optional sign and leading zeros, or hexadecimal after a
// leading "$", "x" or "X". false when the text is not such a number or does
// not fit a signed 32-bit integer. The sign comes before the prefix ("-$10"
// is -16), and a hexadecimal number is a magnitude like a decimal one:
// "$FFFFFFFF" does not fit, where Delphi would wrap it to -1. Nothing else
// is accepted: no blanks, no "0x".
bool StrToInt(const std::string& text, std::int32_t& value);

// Stage 1 on the file at `path`: fills Authors, Notes, Hints, ProblemBoards,
// ProblemCount and LoadStatus, and returns true when it ended normally (the
// progress file is then to be read).
//
// The file is bad (LoadDataFileBad, ProblemCount left alone) when it is not
// a regular file (a FIFO, a device, a folder), is larger than
// kMaxCollectionFileBytes, holds no record at all (empty, blank, or 0x1A
// first), ends inside a record, when any token is longer than 51 bytes, a row
// token shorter than 45 bytes, a cell group not a number, a 110th record begins, or reading or
// closing fails. Fields read before the fault stay filled; nothing is written beyond slot 109. Cell
// codes are stored as converted, without any check of range or meaning.
bool ReadProblemFile(GameState& gs, const std::string& path);
// As above; `records_begun` receives the number of records whose heading was
// read (at most 109), the broken one included, for reports of what a bad
// file held.
bool ReadProblemFile(GameState& gs, const std::string& path, int& records_begun);

// What LoadProblems found beside the fields it fills.
struct LoadResult {
  // LoadOk, LoadProblemFileMissing or LoadDataFileBad: the LoadStatus the
  // load left.
  int status = LoadOk;
  // The progress file's sound setting, when its first token was read.
  std::optional<bool> sound_on;
  // As ReadProblemFile counts them.
  int records_begun = 0;
};

// Both stages on the fixed names in the working directory; the progress
// file is read only when the problem file ended normally. Expects
// LoadStatus and CurrentProblem to be 0.
LoadResult LoadProblems(GameState& gs);

}  // namespace kuvela

#endif  // KUVELA_FILES_PROBLEM_FILE_HPP
