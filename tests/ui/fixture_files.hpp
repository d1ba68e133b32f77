// Real files for the window tests, a small problem collection with its
// progress file, and the environment of a window in a child.
#ifndef KUVELA_TESTS_UI_FIXTURE_FILES_HPP
#define KUVELA_TESTS_UI_FIXTURE_FILES_HPP

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/problem_record.hpp"
#include "support/temp_folder.hpp"

namespace kuvela::testing {

// `count` problems, each with the author "A" and the stones
//   row 8:  . . . . . . W B B . . . . . .
//   row 9:  . . . . . . . B . . . . . . .
inline void WriteCollection(const std::filesystem::path& dir, int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    bytes += Record("No." + std::to_string(k) + "[A]", "note" + std::to_string(k),
                    "hint" + std::to_string(k), RowTokens({{7, 8}, {"W B B", ". B ."}}));
  }
  WriteBytes(dir / "kuvela31.PZL", bytes);
}

// The environment of a window started in a child: offscreen, a runtime
// folder of its own, and no sound server.
inline std::map<std::string, std::string> Headless(const TempFolder& runtime) {
  return {{"QT_QPA_PLATFORM", "offscreen"},
          {"XDG_RUNTIME_DIR", runtime.str()},
          {"PULSE_SERVER", "unix:/nonexistent"}};
}

// Sound on, nothing solved.
inline void WriteProgress(const std::filesystem::path& dir, int count) {
  std::vector<std::string> lines(static_cast<size_t>(count) + 1, "--------");
  WriteLines(dir / "kuvela31.DAT", lines);
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_UI_FIXTURE_FILES_HPP
