// The problem collection file "kuvela31.PZL" and LoadProblems, which reads
// it and then the progress file.
#ifndef KUVELA_FILES_PROBLEM_FILE_HPP
#define KUVELA_FILES_PROBLEM_FILE_HPP

#include <cstdint>
#include <string>

#include "core/game_state.hpp"
#include "files/file_host.hpp"

namespace kuvela {

inline constexpr const char* kProblemFileName = "kuvela31.PZL";

// The author of a heading, by bytes: from after the first '[' up to the
// first ']' (or the end); empty when there is no '[' or the ']' is not
// behind it. "[ゾロ]" gives the one byte 0x83.
std::string AuthorOfHeading(const std::string& heading);

// Decimal with optional sign and leading zeros, or hexadecimal after a
// leading "$", "x" or "X". false when the text is not such a number or does
// not fit a signed 32-bit integer.
bool StrToInt(const std::string& text, std::int32_t& value);

// Stage 1 on the file at `path`: fills Authors, Notes, Hints, ProblemBoards,
// ProblemCount and LoadStatus, and returns true when it ended normally (the
// progress file is then to be read).
bool ReadProblemFile(GameState& gs, const std::string& path);

// Both stages on the fixed names in the working directory. Expects
// LoadStatus and CurrentProblem to be 0.
void LoadProblems(GameState& gs, FileHost& host);

}  // namespace kuvela

#endif  // KUVELA_FILES_PROBLEM_FILE_HPP
