// SPDX-License-Identifier: MIT
// The Windows save killed at random moments: a child saves in a loop
// (save_loop_main.cpp) and is ended by TerminateProcess after a random
// delay. The progress file must then be the old content or the new one,
// byte for byte; a temporary file left by a cut-off save never stands in
// for it, and the next save removes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/progress_file.hpp"
#include "save_kill_contents.hpp"
#include "support/temp_folder.hpp"
#include "win32_file_support.hpp"

namespace kuvela::testing {
namespace {

namespace fs = std::filesystem;

TEST(SaveKilled, LeavesTheOldOrTheNewContentWholeAndTheNextSaveClearsUp) {
  constexpr int kTrials = 100;
  // About three saves of the child under Wine.
  constexpr long kSpreadMicros = 3000;
  const TempFolder folder("kuvela-kill");
  const std::string path = folder / kProgressFileName;
  const std::string old_bytes = SaveKillBytes(kSaveKillOld);
  const std::string new_bytes = SaveKillBytes(kSaveKillNew);
  std::mt19937 rng(31);
  int found_old = 0, found_new = 0, leftovers = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    WriteBytes(path, old_bytes);
    fs::remove(folder.path() / "started");
    ChildProgram child(KUVELA_SAVE_LOOP, folder.str());
    ASSERT_TRUE(child.ok());
    for (int waited = 0; !fs::exists(folder.path() / "started"); ++waited) {
      ASSERT_LT(waited, 30000) << "the saving child did not start";
      SpinMicroseconds(1000);
    }
    SpinMicroseconds(static_cast<long>(rng() % kSpreadMicros));
    ASSERT_TRUE(child.Kill()) << "trial " << trial << ": the child ended by itself";
    const std::string bytes = ReadBytes(path);
    if (bytes == old_bytes) {
      ++found_old;
    } else if (bytes == new_bytes) {
      ++found_new;
    } else {
      FAIL() << "trial " << trial << ": the progress file holds " << bytes.size() << " bytes "
             << "that are neither content";
    }
    const std::vector<std::string> entries = FolderEntries(folder.path());
    if (entries.size() > 2) ++leftovers;
  }
  std::printf("%d kills: %d found the old content, %d the new; %d left a temporary file\n", kTrials,
              found_old, found_new, leftovers);

  auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  gs->ProblemCount = kMaxProblems;
  EXPECT_EQ(SaveProgress(*gs, true, path), SaveResult::kSaved);
  EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{kProgressFileName, "started"}));
}

}  // namespace
}  // namespace kuvela::testing
