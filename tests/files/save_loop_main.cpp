// SPDX-License-Identifier: MIT
// The child of the Windows save-kill trials (save_kill_win32_test.cpp):
//
//   save_loop FOLDER
//
// saves FOLDER/kuvela31.DAT for ever through the real SaveProgress,
// alternating the two contents of save_kill_contents.hpp (the new one
// first), after creating FOLDER/started. A save that fails goes on with the
// next one; only being killed ends the program.
#include <cstdio>
#include <memory>
#include <string>

#include "core/game_state.hpp"
#include "files/progress_file.hpp"
#include "save_kill_contents.hpp"

int main(int argc, char** argv) {
  using namespace kuvela;
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  const std::string path = folder + "\\" + kProgressFileName;
  auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  gs->ProblemCount = kMaxProblems;
  if (std::FILE* f = std::fopen((folder + "\\started").c_str(), "wb")) std::fclose(f);
  for (bool next = true;; next = !next) {
    const testing::SaveKillProgress p = next ? testing::kSaveKillNew : testing::kSaveKillOld;
    for (int n = 1; n <= kMaxProblems; ++n) gs->Solved[n] = p.solved ? 1 : 0;
    // A failed save leaves the old content, which is what the trials check.
    static_cast<void>(SaveProgress(*gs, p.sound, path));
  }
}
