// SPDX-License-Identifier: MIT
// The two contents the Windows save-kill trials alternate between, and their
// exact bytes: a full collection, sound on and nothing solved, or sound off
// and all solved.
#ifndef KUVELA_TESTS_FILES_SAVE_KILL_CONTENTS_HPP
#define KUVELA_TESTS_FILES_SAVE_KILL_CONTENTS_HPP

#include <string>

#include "core/game_state.hpp"
#include "files/progress_file.hpp"

namespace kuvela::testing {

struct SaveKillProgress {
  bool sound;
  bool solved;
};
inline constexpr SaveKillProgress kSaveKillOld{true, false};
inline constexpr SaveKillProgress kSaveKillNew{false, true};

inline std::string SaveKillBytes(SaveKillProgress p) {
  std::string s = std::string(p.sound ? kSoundOnToken : kSoundOffToken) + "\r\n";
  for (int n = 1; n <= kMaxProblems; ++n) {
    s += std::string(p.solved ? MarkSolved : MarkUnsolved) + "\r\n";
  }
  return s;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_FILES_SAVE_KILL_CONTENTS_HPP
