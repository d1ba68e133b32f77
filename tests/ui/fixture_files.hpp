// SPDX-License-Identifier: MIT
// Real files for the window tests, a small problem collection with its
// progress file, and the environment of a window in a child.
#ifndef KUVELA_TESTS_UI_FIXTURE_FILES_HPP
#define KUVELA_TESTS_UI_FIXTURE_FILES_HPP

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/play_collection.hpp"
#include "support/temp_folder.hpp"

namespace kuvela::testing {

// SmallCollection(count) as the problem file of `dir`.
inline void WriteCollection(const std::filesystem::path& dir, int count) {
  WriteBytes(dir / "kuvela31.PZL", SmallCollection(count));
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
