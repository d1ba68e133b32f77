// SPDX-License-Identifier: MIT
// Upgrades killed at random moments: a child brings a play folder holding an
// earlier edition of a 109-problem collection up to date and is killed with
// SIGKILL after a random delay spread over one whole upgrade; the next start
// then runs through. Whatever the moment, and whether the progress file is
// the size the game writes or larger than the whole-file reader takes (the
// game reads any size), the new collection ends with every solved mark on
// its problem, the sound setting kept, no journal and no temporary file.
// KUVELA_UPGRADE_KILLS sets the trials of each size (60 unless said).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/game_state.hpp"
#include "files/play_folder.hpp"
#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "files/sha256.hpp"
#include "support/problem_record.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr int kProblems = 109;

// Problem n of an edition: one black stone of its own, at (n % 15 + 1,
// n / 15 + 1).
std::string Problem(int n, const std::string& edition) {
  std::vector<std::string> rows(static_cast<std::size_t>(n / 15 + 1), testing::kEmptyRow);
  rows.back() = testing::RowToken(std::string(static_cast<std::size_t>(n % 15), '.') + "B");
  return testing::Record("No." + std::to_string(n) + "[x]", "note" + edition, "hint" + edition,
                         rows);
}

// The earlier edition in order; the new one reversed, with new texts.
std::string Edition(bool reversed) {
  std::string bytes;
  for (int k = 1; k <= kProblems; ++k)
    bytes += reversed ? Problem(kProblems + 1 - k, "b") : Problem(k, "a");
  return bytes;
}

bool Solved(int n) { return n % 7 == 3 || n == 1 || n == kProblems; }

// The progress file of the earlier edition: sound off, Solved() solved;
// with `padding`, that many blanks after every token.
std::string Progress(std::size_t padding) {
  const std::string gap(padding, ' ');
  std::string bytes = std::string(kSoundOffToken) + "\r\n" + gap;
  for (int n = 1; n <= kProblems; ++n)
    bytes += std::string(Solved(n) ? MarkSolved : MarkUnsolved) + "\r\n" + gap;
  return bytes;
}

struct Tally {
  int trials = 0, killed = 0, journals = 0, temporaries = 0;
};

void Trials(const fs::path& root, const Bundle& bundle, const std::string& progress, int count,
            Tally& tally) {
  const fs::path play = root / "play";
  const std::string earlier = Edition(false), current = Edition(true);
  const auto seed = [&] {
    fs::remove_all(play);
    fs::create_directories(play);
    WriteBytes(play / kProblemFileName, earlier);
    WriteBytes(play / kProgressFileName, progress);
    // A stale backup of an older upgrade, holding less.
    WriteBytes(play / (std::string(kProgressFileName) + kBackupSuffix),
               std::string(kSoundOnToken) + "\r\n");
  };
  // One uncut upgrade sets the span the kills are spread over.
  seed();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(PreparePlayFolder(play.string(), bundle).error, "");
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  std::mt19937 random(31);
  std::uniform_int_distribution<long> delay(0, span + span / 4 + 1);
  for (int trial = 0; trial < count; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    seed();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const PlayFolderReport r = PreparePlayFolder(play.string(), bundle);
      _exit(r.error.empty() ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ++tally.trials;
    if (WIFSIGNALED(status)) {
      ++tally.killed;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    if (fs::exists(play / kUpgradeJournalName)) ++tally.journals;
    for (const std::string& name : testing::FolderEntries(play))
      if (name.find(".tmp-") != std::string::npos || name.find(".new-") != std::string::npos)
        ++tally.temporaries;

    const PlayFolderReport next = PreparePlayFolder(play.string(), bundle);
    ASSERT_EQ(next.error, "");
    ASSERT_EQ(ReadBytes(play / kProblemFileName), current);
    auto gs = std::make_unique<GameState>();
    InitGameState(*gs);
    ASSERT_TRUE(ReadProblemFile(*gs, (play / kProblemFileName).string()));
    const ProgressReadResult read = ReadProgressFile(*gs, (play / kProgressFileName).string());
    ASSERT_EQ(read.status, LoadOk);
    EXPECT_EQ(read.sound_on, false);
    int lost = 0, gained = 0;
    for (int k = 1; k <= kProblems; ++k) {
      const bool was = Solved(kProblems + 1 - k);
      lost += was && !gs->Solved[k];
      gained += !was && gs->Solved[k];
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(gained, 0);
    std::vector<std::string> expected = {kProblemFileName, kProgressFileName,
                                         std::string(kProblemFileName) + kBackupSuffix,
                                         std::string(kProgressFileName) + kBackupSuffix};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(testing::FolderEntries(play), expected);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(UpgradeKill, NoMarkLostAtAnyMomentWhateverTheProgressFileSize) {
  testing::TempFolder root;
  const fs::path bundle_folder = root.path() / "bundle";
  fs::create_directories(bundle_folder);
  WriteBytes(bundle_folder / kProblemFileName, Edition(true));
  WriteBytes(bundle_folder / kProgressFileName, std::string(kSoundOnToken) + "\r\n");
  Bundle bundle;
  bundle.folder = bundle_folder.string();
  bundle.sound = (root.path() / "no-sound").string();
  bundle.earlier = {Sha256Hex(Edition(false))};
  struct Size {
    const char* what;
    std::size_t padding;
  };
  // 1,100 bytes as the game writes it; 2.2 MB, beyond the whole-file reader.
  const Size sizes[] = {{"as the game writes it", 0}, {"larger than read whole", 20000}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.what);
    const std::string progress = Progress(size.padding);
    Tally tally;
    const char* kills = std::getenv("KUVELA_UPGRADE_KILLS");
    const int count = kills && std::atoi(kills) > 0 ? std::atoi(kills) : 60;
    Trials(root.path(), bundle, progress, count, tally);
    std::printf("%s (%zu bytes): %d trials, %d killed, %d left a journal, %d temporary files\n",
                size.what, progress.size(), tally.trials, tally.killed, tally.journals,
                tally.temporaries);
    EXPECT_EQ(tally.trials, count);
  }
}

}  // namespace
}  // namespace kuvela
