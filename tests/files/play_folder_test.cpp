// SPDX-License-Identifier: MIT
// The play folder brought up to date before a start: files seeded, an
// earlier bundled collection replaced with its solved marks following each
// problem, a user's own collection left alone, and short progress files
// completed, each change with the old file kept beside the new one.
#include "files/play_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/bundled_sets.hpp"
#include "files/sha256.hpp"
#include "files_test_support.hpp"
#include "play_folder_support.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;

using namespace testing::play_folder;

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first padding block.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Problem k: one black stone at column k of the first row, and texts that
// say which edition of the collection it comes from.
class PlayFolderTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories("bundle");
    bundle_.folder = (folder_->path() / "bundle").string();
    bundle_.sound = (folder_->path() / "bundle/kuvela31.wav").string();
    WriteBytes("bundle/kuvela31.wav", "RIFF");
  }
  // The bundled collection, with the editions shipped before it.
  void Bundle(const std::string& collection, const std::string& first_progress,
              const std::vector<std::string>& earlier) {
    WriteBytes("bundle/kuvela31.PZL", collection);
    WriteBytes("bundle/kuvela31.DAT", first_progress);
    bundle_.earlier.clear();
    for (const std::string& c : earlier) bundle_.earlier.push_back(Sha256Hex(c));
  }
  PlayFolderReport Prepare() {
    return PreparePlayFolder((folder_->path() / "play").string(), bundle_);
  }
  void Put(const std::string& name, const std::string& bytes) {
    fs::create_directories("play");
    WriteBytes(fs::path("play") / name, bytes);
  }
  std::string Get(const std::string& name) { return ReadBytes(fs::path("play") / name); }
  // A start whose upgrade stops after step `cut_at`, as a kill or a power
  // cut stops it: true when it stopped there; a start that ran through has
  // no error.
  bool CutAfter(int cut_at) {
    struct Cut {};
    bundle_.after_upgrade_step = [cut_at](int step) {
      if (step == cut_at) throw Cut{};
    };
    bool cut = false;
    try {
      EXPECT_EQ(Prepare().error, "");
    } catch (const Cut&) {
      cut = true;
    }
    bundle_.after_upgrade_step = nullptr;
    return cut;
  }

  kuvela::Bundle bundle_;
};

TEST_F(PlayFolderTest, SeedsAnEmptyFolderWithTheBundle) {
  Bundle(Problem(1) + Problem(2), kOn + kOpen + kOpen, {});
  const PlayFolderReport r = Prepare();
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Get("kuvela31.PZL"), Problem(1) + Problem(2));
  EXPECT_EQ(Get("kuvela31.DAT"), kOn + kOpen + kOpen);
  EXPECT_EQ(Get("kuvela31.wav"), "RIFF");
  EXPECT_EQ(Entries("play"),
            (std::vector<std::string>{"kuvela31.DAT", "kuvela31.PZL", "kuvela31.wav"}));
  // A second start changes nothing.
  EXPECT_TRUE(Prepare().done.empty());
}

TEST_F(PlayFolderTest, AnEarlierBundledCollectionIsReplacedAndEveryMarkFollowsItsProblem) {
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  // The new edition: problem 3 moved first with new texts, 2 gone, 4 new.
  const std::string current = Problem(3, "b") + Problem(4, "b") + Problem(1, "b");
  Bundle(current, kOn + kOpen + kOpen + kOpen, {earlier});
  Put("kuvela31.PZL", earlier);
  Put("kuvela31.DAT", kOff + kDone + kDone + kDone);

  const PlayFolderReport r = Prepare();
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(r.done.size(), 1u);
  EXPECT_EQ(r.done[0], "updated the collection to the bundled one (3 problems, 2 solved)");
  EXPECT_EQ(Get("kuvela31.PZL"), current);
  EXPECT_EQ(Get("kuvela31.DAT"), kOff + kDone + kOpen + kDone) << "sound stays off";
  EXPECT_EQ(Get("kuvela31.PZL.bak"), earlier);
  EXPECT_EQ(Get("kuvela31.DAT.bak"), kOff + kDone + kDone + kDone);
  EXPECT_TRUE(Prepare().done.empty());
}

// A set made again, with new positions but for one: the mark of the
// position that remains follows it, and the progress file of the earlier
// edition stays beside the new one, as the .bak file or, where that holds
// more marks, under a name of its own. No progress file is deleted.
TEST_F(PlayFolderTest, ASetMadeAgainKeepsTheMarksOfWhatRemainsAndTheEarlierProgressBeside) {
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  const std::string again = Problem(4, "b") + Problem(3, "b") + Problem(5, "b");
  const std::string played = kOff + kDone + kDone + kOpen;  // 1 and 2 solved, 3 not
  const std::string older = kOn + kDone + kDone + kDone;    // a backup that holds more
  for (const bool older_backup : {false, true}) {
    SCOPED_TRACE(older_backup ? "beside a backup that holds more" : "no backup yet");
    fs::remove_all("play");
    Bundle(again, kOn + kOpen + kOpen + kOpen, {earlier});
    Put("kuvela31.PZL", earlier);
    Put("kuvela31.DAT", played);
    if (older_backup) Put("kuvela31.DAT.bak", older);
    ASSERT_EQ(Prepare().error, "");
    EXPECT_EQ(Get("kuvela31.PZL"), again);
    EXPECT_EQ(Get("kuvela31.DAT"), kOff + kOpen + kOpen + kOpen);
    EXPECT_EQ(Get("kuvela31.PZL.bak"), earlier);
    const std::string kept = "kuvela31.DAT." + Sha256Hex(played).substr(0, 8) + ".bak";
    if (older_backup) {
      EXPECT_EQ(Get("kuvela31.DAT.bak"), older);
      EXPECT_EQ(Get(kept), played);
    } else {
      EXPECT_EQ(Get("kuvela31.DAT.bak"), played);
      EXPECT_FALSE(fs::exists(fs::path("play") / kept));
    }
  }
  // Solved where the position remains, wherever it moved.
  fs::remove_all("play");
  Bundle(again, kOn + kOpen + kOpen + kOpen, {earlier});
  Put("kuvela31.PZL", earlier);
  Put("kuvela31.DAT", kOn + kOpen + kOpen + kDone);
  ASSERT_EQ(Prepare().error, "");
  EXPECT_EQ(Get("kuvela31.DAT"), kOn + kOpen + kDone + kOpen);
  EXPECT_EQ(Get("kuvela31.DAT.bak"), kOn + kOpen + kOpen + kDone);
}

// An upgrade cut off after any of its steps, and the start after it cut off
// again anywhere: the start that finally runs through finds the new
// collection with every mark carried, as an upgrade never cut off does.
TEST_F(PlayFolderTest, AnUpgradeCutOffAnywhereEndsWithTheMarksCarried) {
  struct Cut {};
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  const std::string current = Problem(3, "b") + Problem(4, "b") + Problem(1, "b");
  struct Case {
    const char* what;
    bool progress;  // whether the old collection has a progress file
    std::string carried;
  };
  const Case cases[] = {
      {"with progress", true, kOff + kOpen + kOpen + kDone},
      {"without progress: a first one for the new collection", false, kOn + kOpen + kOpen + kOpen},
  };
  // Starts until one runs through, the first cut after step `first`, the
  // second after step `second` (0: not cut); how many were cut.
  const auto starts = [&](const Case& c, int first, int second) {
    int cuts = 0;
    for (int cut_at : {first, second, 0}) {
      bundle_.after_upgrade_step = [&](int step) {
        if (step == cut_at) throw Cut{};
      };
      try {
        EXPECT_EQ(Prepare().error, "");
        break;
      } catch (const Cut&) {
        ++cuts;
        // What the game would meet, were it started now: a journal that
        // sends the next start back to the old pair, or a whole pair.
        if (!fs::exists("play/kuvela31.upgrade")) {
          if (Get("kuvela31.PZL") == earlier) {
            if (c.progress) {
              EXPECT_EQ(Get("kuvela31.DAT"), kOff + kDone + kOpen + kOpen);
            }
          } else {
            EXPECT_EQ(Get("kuvela31.PZL"), current);
            EXPECT_EQ(Get("kuvela31.DAT"), c.carried);
          }
        }
      }
    }
    bundle_.after_upgrade_step = nullptr;
    return cuts;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bundle(current, kOn + kOpen + kOpen + kOpen, {earlier});
    for (int first = 1;; ++first) {
      bool cut_first = true;
      for (int second = 0; second < 8; ++second) {
        SCOPED_TRACE("cut after step " + std::to_string(first) + ", then " +
                     std::to_string(second));
        fs::remove_all("play");
        Put("kuvela31.PZL", earlier);
        // Problem 1 solved, 2 and 3 open; a stale backup of an older
        // upgrade is never taken for this one's.
        if (c.progress) Put("kuvela31.DAT", kOff + kDone + kOpen + kOpen);
        Put("kuvela31.DAT.bak", kOff + kDone + kDone + kDone);
        const int cuts = starts(c, first, second);
        cut_first = cuts > 0;
        EXPECT_EQ(Get("kuvela31.PZL"), current);
        EXPECT_EQ(Get("kuvela31.DAT"), c.carried);
        EXPECT_FALSE(fs::exists("play/kuvela31.upgrade"));
        if (cuts < (second > 0 ? 2 : 1)) break;
      }
      if (!cut_first) break;
    }
  }
}

TEST_F(PlayFolderTest, ACollectionTheUserChangedOrChoseIsNeverReplaced) {
  const std::string earlier = Problem(1) + Problem(2);
  Bundle(Problem(1, "b") + Problem(2, "b"), kOn + kOpen + kOpen, {earlier});
  for (const std::string& mine : {Problem(1) + Problem(2, "mine"), Problem(5) + Problem(6)}) {
    Put("kuvela31.PZL", mine);
    Put("kuvela31.DAT", kOn + kDone + kOpen);
    const PlayFolderReport r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.done.empty());
    EXPECT_EQ(Get("kuvela31.PZL"), mine);
    EXPECT_EQ(Get("kuvela31.DAT"), kOn + kDone + kOpen);
    EXPECT_FALSE(fs::exists("play/kuvela31.PZL.bak"));
  }
}

TEST_F(PlayFolderTest, AProgressFileShorterThanItsCollectionIsCompleted) {
  Bundle(Problem(1), kOn + kOpen, {});
  const std::string collection = Problem(1) + Problem(2) + Problem(3);
  struct Case {
    const char* what;
    std::string before;
    std::string after;  // the before bytes when it is to stay
  };
  const Case cases[] = {
      {"two marks short", kOff + kDone, kOff + kDone + kOpen + kOpen},
      {"the last mark short, no final line end", kOn + kOpen + "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD",
       kOn + kOpen + kDone + kOpen},
      {"empty: a first progress file", "", kOn + kOpen + kOpen + kOpen},
      {"long enough", kOff + kOpen + kOpen + kOpen, kOff + kOpen + kOpen + kOpen},
      {"longer than needed", kOn + kOpen + kOpen + kOpen + kDone,
       kOn + kOpen + kOpen + kOpen + kDone},
      {"a token too long: the program reports it", kOn + "------------\r\n",
       kOn + "------------\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("play");
    Put("kuvela31.PZL", collection);
    Put("kuvela31.DAT", c.before);
    const PlayFolderReport r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(Get("kuvela31.DAT"), c.after);
    const bool changed = c.after != c.before;
    EXPECT_EQ(fs::exists("play/kuvela31.DAT.bak"), changed);
    if (changed) {
      EXPECT_EQ(Get("kuvela31.DAT.bak"), c.before);
    }
    EXPECT_EQ(r.done.size(), changed ? 1u : 0u);
  }

  // No progress file beside a collection of the user's own: a first one for
  // it, not the bundle's.
  fs::remove("play/kuvela31.DAT");
  EXPECT_EQ(Prepare().error, "");
  EXPECT_EQ(Get("kuvela31.DAT"), kOn + kOpen + kOpen + kOpen);
}

TEST_F(PlayFolderTest, FailuresAreReportedNotThrown) {
  Bundle(Problem(1), kOn + kOpen, {});
  // A play folder whose parent is a file.
  WriteBytes("file", "x");
  PlayFolderReport r = PreparePlayFolder((folder_->path() / "file/play").string(), bundle_);
  EXPECT_EQ(
      r.error.rfind(
          "cannot make the play folder " + (folder_->path() / "file/play").string() + ": ", 0),
      0u)
      << r.error;
  // A bundle without its collection.
  fs::remove("bundle/kuvela31.PZL");
  r = Prepare();
  EXPECT_EQ(r.error, "no problem collection (kuvela31.PZL) in " + bundle_.folder);
}

// A backup is the user's way back: a file that holds less than it never
// takes its place, whichever change would make the backup. An empty progress
// file, all a save cut short may leave, takes the backup's marks.
TEST_F(PlayFolderTest, ABackupIsNeverReplacedByAWorseFile) {
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  const std::string current = Problem(3, "b") + Problem(1, "b") + Problem(2, "b");
  const std::string good = kOff + kDone + kDone + kOpen;
  struct Case {
    const char* what;
    std::string collection;
    std::string progress;
    std::string progress_after;
  };
  const Case cases[] = {
      {"an empty progress file takes the backup's marks", earlier, "", good},
      {"a progress file with fewer marks completed", earlier, kOff + kDone,
       kOff + kDone + kOpen + kOpen},
      {"an empty progress file beside an upgraded collection", current, "", good},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("play");
    Bundle(Problem(1), kOn + kOpen, {});
    Put("kuvela31.PZL", c.collection);
    Put("kuvela31.DAT", c.progress);
    Put("kuvela31.DAT.bak", good);
    const PlayFolderReport r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(Get("kuvela31.DAT"), c.progress_after);
    EXPECT_EQ(Get("kuvela31.DAT.bak"), good);
  }

  // An upgrade over an empty progress file takes the good backup's marks
  // first and keeps the backup, and one cut off still puts back exactly the
  // pair it started from.
  for (int cut_at = 1; cut_at <= 8; ++cut_at) {
    SCOPED_TRACE("upgrade cut after step " + std::to_string(cut_at));
    fs::remove_all("play");
    Bundle(current, kOn + kOpen + kOpen + kOpen, {earlier});
    Put("kuvela31.PZL", earlier);
    Put("kuvela31.DAT", "");
    Put("kuvela31.DAT.bak", good);
    const bool cut = CutAfter(cut_at);
    EXPECT_EQ(Prepare().error, "");
    EXPECT_EQ(Get("kuvela31.PZL"), current);
    EXPECT_EQ(Get("kuvela31.DAT"), kOff + kOpen + kDone + kDone);
    EXPECT_EQ(Get("kuvela31.DAT.bak"), good);
    if (!cut) break;
  }
}

// A progress file the game would refuse stays as it is for the game to
// report, as one beside a collection of the user's does: an upgrade that
// read what it could of it would lose every mark after the bad one.
TEST_F(PlayFolderTest, AProgressFileTheGameWouldRefuseIsNeverRewritten) {
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  const std::string current = Problem(3, "b") + Problem(1, "b") + Problem(2, "b");
  const std::string cases[] = {
      kOff + kDone + "0123456789abcdef\r\n" + kDone,
      kOff + kDone + kDone + "0123456789abcdef",
      "0123456789abcdef\r\n" + kDone + kDone + kDone,
  };
  for (const std::string& progress : cases) {
    SCOPED_TRACE(progress);
    fs::remove_all("play");
    Bundle(current, kOn + kOpen + kOpen + kOpen, {earlier});
    Put("kuvela31.PZL", earlier);
    Put("kuvela31.DAT", progress);
    const PlayFolderReport r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.done.empty());
    EXPECT_EQ(Get("kuvela31.PZL"), earlier);
    EXPECT_EQ(Get("kuvela31.DAT"), progress);
    EXPECT_EQ(Entries("play"),
              (std::vector<std::string>{"kuvela31.DAT", "kuvela31.PZL", "kuvela31.wav"}));
  }
}

// A play folder whose files' names would not fit a path: said so, before
// anything is made.
TEST_F(PlayFolderTest, AFolderNameTooLongIsSaidSoAndLeavesNothingBehind) {
  Bundle(Problem(1), kOn + kOpen, {});
  // A folder of 4,069 characters, as an XDG_DATA_HOME of 4,062 gives; on
  // Windows one that still fits MAX_PATH while the names inside it do not.
#ifdef _WIN32
  constexpr std::size_t kParent = 230;
#else
  constexpr std::size_t kParent = 4062;
#endif
  fs::path deep = folder_->path();
  ASSERT_LT(deep.string().size() + 2, kParent);
  while (deep.string().size() + 201 < kParent) deep /= std::string(200, 'd');
  deep /= std::string(kParent - deep.string().size() - 1, 'e');
  ASSERT_EQ(deep.string().size(), kParent);
  const fs::path play = deep / "kuvela";
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "a folder with a short progress file" : "no folder yet");
    fs::create_directories(deep);
    if (exists) {
      fs::create_directories(play);
      WriteBytes(play / "kuvela31.PZL", Problem(1) + Problem(2));
      WriteBytes(play / "kuvela31.DAT", kOff + kDone);
    }
    const PlayFolderReport r = PreparePlayFolder(play.string(), bundle_);
    EXPECT_EQ(r.problem, PlayFolderProblem::kNameTooLong);
    EXPECT_EQ(r.error, "the name of the play folder " + play.string() + " is too long");
    if (exists) {
      EXPECT_EQ(Entries(play), (std::vector<std::string>{"kuvela31.DAT", "kuvela31.PZL"}));
      EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), kOff + kDone);
    } else {
      EXPECT_FALSE(fs::exists(play));
    }
  }
}

TEST(DigestList, ReadsSha256sumLinesAndSkipsTheRest) {
  const std::string a(64, 'a'),
      b = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  const fs::path list =
      fs::temp_directory_path() / ("kuvela-digests-" + std::to_string(::getpid()));
  WriteBytes(list, "# a comment " + a + "\n" + a + "  kuvela31.PZL\n\n" + b + "\nshort\n" +
                       std::string(64, 'G') + "\n" + b);
  EXPECT_EQ(ReadDigestList(list.string()), (std::vector<std::string>{a, b, b}));
  fs::remove(list);
  EXPECT_TRUE(ReadDigestList(list.string()).empty());
}

// The collection in the source tree, as users have it in their play folders
// today, against a changed edition of it: every problem moved and its texts
// rewritten.
TEST_F(PlayFolderTest, UpgradeFromTheCurrentBundledCollection) {
  const std::string current = ReadBytes(fs::path(KUVELA_SOURCE_DIR) / "assets/kuvela31.PZL");
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < current.size()) {
    std::size_t end = at;
    for (int line = 0; line < 18; ++line) end = current.find("\r\n", end) + 2;
    records.push_back(current.substr(at, end - at));
    at = end;
  }
  ASSERT_EQ(records.size(), 109u);
  std::string changed;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    std::string r = *it;
    const std::size_t note = r.find("\r\n") + 2;
    r.insert(note, "\x90\x56");  // 新 before every note
    changed += r;
  }
  Bundle(changed, kOn, {current});
  std::string progress = kOff;
  for (int n = 1; n <= 109; ++n) progress += (n == 1 || n == 50 || n == 109) ? kDone : kOpen;
  Put("kuvela31.PZL", current);
  Put("kuvela31.DAT", progress);

  ASSERT_EQ(Prepare().error, "");
  EXPECT_EQ(Get("kuvela31.PZL"), changed);
  std::string expected = kOff;
  for (int n = 1; n <= 109; ++n) expected += (n == 109 || n == 60 || n == 1) ? kDone : kOpen;
  EXPECT_EQ(Get("kuvela31.DAT"), expected);
}

// The names in the play folder that begin with `head`.
std::vector<std::string> Named(const std::string& head) {
  std::vector<std::string> names;
  for (const std::string& name : testing::FolderEntries("play"))
    if (name.rfind(head, 0) == 0) names.push_back(name);
  return names;
}

// A damaged progress file ("kuvela31.DAT.damaged-" and the local time,
// YYYYMMDD-HHMMSS) is kept aside whatever takes its place.
void ExpectKeptAside(const std::string& bytes) {
  const std::vector<std::string> aside = Named("kuvela31.DAT.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  const std::string stamp = aside[0].substr(std::string("kuvela31.DAT.damaged-").size());
  EXPECT_EQ(stamp.size(), 15u) << stamp;
  EXPECT_EQ(stamp[8], '-') << stamp;
  EXPECT_EQ(ReadBytes(fs::path("play") / aside[0]), bytes);
}

// A progress file the game would refuse beside a backup it reads whole: the
// backup's marks, read with the collection they belong to (the backed-up one
// of an upgrade, else the collection there), and the damaged file kept
// aside. Random bytes, a file cut to nothing, a mark too long.
TEST_F(PlayFolderTest, ADamagedProgressFileTakesTheMarksOfAGoodBackup) {
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  const std::string current = Problem(3, "b") + Problem(1, "b") + Problem(2, "b");
  std::string random_bytes;
  std::uint32_t x = 31;
  for (int n = 0; n < 600; ++n) {
    x = x * 1103515245u + 12345u;
    random_bytes += static_cast<char>(x >> 24);
  }
  struct Case {
    const char* what;
    std::string damaged;
    const char* collection_backup;  // nullptr: none
    std::string progress_after;
  };
  const Case cases[] = {
      {"random bytes", random_bytes, nullptr, kOff + kDone + kOpen + kDone},
      {"cut to nothing", "", nullptr, kOff + kDone + kOpen + kDone},
      {"a mark too long", kOn + "--------------\r\n", nullptr, kOff + kDone + kOpen + kDone},
      // What it still holds stays, but for the mark the cut shortened.
      {"cut inside a line", kOn + kDone + "----", nullptr, kOn + kDone + kOpen + kDone},
      {"cut inside the sound token", "----", nullptr, kOff + kDone + kOpen + kDone},
      // The backup of an upgrade from `earlier`: problem 1 and 3 of it are
      // 2 and 1 of the collection.
      {"beside an upgrade's pair", random_bytes, "earlier", kOff + kDone + kDone + kOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("play");
    Bundle(current, kOn + kOpen + kOpen + kOpen, {earlier});
    Put("kuvela31.PZL", current);
    Put("kuvela31.DAT", c.damaged);
    Put("kuvela31.DAT.bak", kOff + kDone + kOpen + kDone);
    if (c.collection_backup) Put("kuvela31.PZL.bak", earlier);
    const PlayFolderReport r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.damaged, "");
    EXPECT_EQ(Get("kuvela31.DAT"), c.progress_after);
    EXPECT_EQ(Get("kuvela31.DAT.bak"), kOff + kDone + kOpen + kDone);
    ExpectKeptAside(c.damaged);
    ASSERT_FALSE(r.done.empty());
    EXPECT_EQ(r.done[0].rfind("kept the damaged progress file aside as kuvela31.DAT.damaged-", 0),
              0u)
        << r.done[0];
    EXPECT_TRUE(Prepare().done.empty()) << "once is enough";
  }
}

// Without a backup the game reads whole, the damaged file is named and left
// as it is, the rest of the folder made ready; the player's way on is a
// fresh start, which keeps the damaged file aside.
TEST_F(PlayFolderTest, ADamagedProgressFileWithoutAGoodBackupIsNamedAndCanStartAfresh) {
  const std::string collection = Problem(1) + Problem(2) + Problem(3);
  const std::string damaged = kOff + kDone + "0123456789abcdef\r\n" + kDone;
  struct Case {
    const char* what;
    const char* backup;  // nullptr: none
  };
  const Case cases[] = {
      {"no backup", nullptr},
      {"a backup cut short", "--------\r\n"},
      {"a damaged backup", "--------\r\n0123456789abcdef\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("play");
    Bundle(collection, kOn + kOpen + kOpen + kOpen, {});
    Put("kuvela31.PZL", collection);
    Put("kuvela31.DAT", damaged);
    if (c.backup) Put("kuvela31.DAT.bak", c.backup);
    PlayFolderReport r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.damaged, (folder_->path() / "play" / "kuvela31.DAT").string());
    EXPECT_EQ(Get("kuvela31.DAT"), damaged);
    EXPECT_TRUE(fs::exists("play/kuvela31.wav"));

    r = StartProgressAfresh((folder_->path() / "play").string());
    EXPECT_EQ(r.error, "");
    ASSERT_EQ(r.done.size(), 1u);
    EXPECT_EQ(r.done[0].rfind("started the collection afresh with a first progress file (the old "
                              "one is kuvela31.DAT.damaged-",
                              0),
              0u)
        << r.done[0];
    EXPECT_EQ(Get("kuvela31.DAT"), kOn + kOpen + kOpen + kOpen);
    ExpectKeptAside(damaged);
    r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.damaged, "");
  }
}

// A collection the game cannot read in the play folder is mended from the
// bundle at the next start: the damaged one kept aside, the progress file
// and its marks as they were.
TEST_F(PlayFolderTest, ADamagedCollectionIsMendedFromTheBundleAndTheMarksStay) {
  const std::string collection = Problem(1) + Problem(2) + Problem(3);
  const std::string progress = kOff + kDone + kOpen + kDone;
  const std::string cases[] = {
      collection.substr(0, collection.size() / 2),                 // cut short
      collection.substr(0, 100) + "xyz" + collection.substr(103),  // a cell not a number
      "",                                                          // cut to nothing
  };
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(damaged.size());
    fs::remove_all("play");
    Bundle(collection, kOn + kOpen + kOpen + kOpen, {});
    Put("kuvela31.PZL", damaged);
    Put("kuvela31.DAT", progress);
    const PlayFolderReport r = Prepare();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(Get("kuvela31.PZL"), collection);
    EXPECT_EQ(Get("kuvela31.DAT"), progress);
    const std::vector<std::string> aside = Named("kuvela31.PZL.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(fs::path("play") / aside[0]), damaged);
    EXPECT_TRUE(Prepare().done.empty());
  }
}

// A set whose bundle is not installed plays what its folder holds; only a
// folder without a collection needs the bundle.
TEST_F(PlayFolderTest, ABundleWithoutItsCollectionStillPlaysTheFolder) {
  Put("kuvela31.PZL", Problem(1) + Problem(2));
  Put("kuvela31.DAT", kOff + kDone);
  const PlayFolderReport r = Prepare();
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Get("kuvela31.DAT"), kOff + kDone + kOpen) << "completed all the same";
}

// Temporary files of writes cut off (the crash-safe replace's and a new
// file's) are gone after the next start; nothing else of the folder is.
TEST_F(PlayFolderTest, TemporaryFilesOfAStartCutOffAreRemoved) {
  Bundle(Problem(1), kOn + kOpen, {});
  Put("kuvela31.PZL", Problem(1));
  Put("kuvela31.DAT", kOn + kDone);
  const std::vector<std::string> leftovers = {
      "kuvela31.DAT.tmp-a1B2c3",
      "kuvela31.PZL.bak.tmp-XyZ123",
      "kuvela31.upgrade.tmp-000000",
      "kuvela31.PZL.new-0123456789abcdef",
      "kuvela31.DAT.bak.new-fedcba9876543210",
  };
  const std::vector<std::string> kept = {"kuvela31.DAT.tmp-toolong1", "kuvela31.PZL.new-xyz",
                                         "mine.tmp-abcdef", "kuvela31.DAT.damaged-20260101-000000"};
  for (const std::string& name : leftovers) Put(name, "x");
  for (const std::string& name : kept) Put(name, "x");
  const PlayFolderReport r = Prepare();
  EXPECT_EQ(r.error, "");
  ASSERT_FALSE(r.done.empty());
  EXPECT_EQ(r.done[0], "removed 5 temporary file(s) of a start cut off");
  std::vector<std::string> expected = kept;
  for (const char* name : {"kuvela31.DAT", "kuvela31.PZL", "kuvela31.wav"})
    expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries("play"), expected);
}

// A progress file larger than the whole-file reader takes, as the game reads
// any size: its upgrade makes its backup all the same (every token the game
// reads), so that one cut off anywhere puts the real pair back and ends with
// every mark carried; a stale backup holding less is never taken for it.
TEST_F(PlayFolderTest, AnUpgradeOfAProgressFileOfAnySizeLosesNoMark) {
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  const std::string current = Problem(3, "b") + Problem(4, "b") + Problem(1, "b");
  // Problems 1 and 3 solved, a megabyte of blanks between the marks.
  const std::string blanks(std::size_t{1} << 19, ' ');
  const std::string large = kOff + blanks + kDone + blanks + kOpen + kDone;
  Bundle(current, kOn + kOpen + kOpen + kOpen, {earlier});
  for (int cut_at = 1; cut_at <= 8; ++cut_at) {
    SCOPED_TRACE("cut after step " + std::to_string(cut_at));
    fs::remove_all("play");
    Put("kuvela31.PZL", earlier);
    Put("kuvela31.DAT", large);
    Put("kuvela31.DAT.bak", kOff + kOpen + kOpen + kOpen);
    const bool cut = CutAfter(cut_at);
    EXPECT_EQ(Prepare().error, "");
    EXPECT_EQ(Get("kuvela31.PZL"), current);
    EXPECT_EQ(Get("kuvela31.DAT"), kOff + kDone + kOpen + kDone);
    EXPECT_EQ(Get("kuvela31.DAT.bak"), kOff + kDone + kOpen + kDone);
    EXPECT_FALSE(fs::exists("play/kuvela31.upgrade"));
    if (!cut) break;
  }
}

TEST(BundledCollections, TheCurrentOneIsListed) {
  const std::string current =
      testing::ReadBytes(fs::path(KUVELA_SOURCE_DIR) / "assets/kuvela31.PZL");
  const std::vector<std::string> listed =
      ReadDigestList(KUVELA_SOURCE_DIR "/assets/bundled-collections.sha256");
  EXPECT_NE(std::find(listed.begin(), listed.end(), Sha256Hex(current)), listed.end())
      << "assets/kuvela31.PZL changed: add its digest " << Sha256Hex(current)
      << " to assets/bundled-collections.sha256, so that play folders holding it are updated "
         "when it changes again";
}

// What a kuvela-set file's bytes make the launcher play: intro, listed
// first, is no more than any other set the one played where none is.
TEST(BundledSets, TheRememberedSet) {
  struct Case {
    std::string_view bytes, set;
  };
  const Case cases[] = {
      {"mid\n", "mid"},       {"hard", "hard"},        {"expert\r\n", "expert"},
      {"master\n", "master"}, {"basic\n", "basic"},    {"", "basic"},
      {"\n", "basic"},        {"MID\n", "basic"},      {"mid\n\n", "basic"},
      {" mid\n", "basic"},    {"sets/mid\n", "basic"}, {"mid\nhard\n", "basic"},
      {"mid\r", "mid"},       {"nonesuch\n", "basic"}, {std::string_view("mid\0", 4), "basic"},
      {"intro\n", "intro"},   {"INTRO\n", "basic"},    {"intro", "intro"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RememberedSet(c.bytes).name, c.set) << "'" << std::string(c.bytes) << "'";
}

// Each set's folder in the bundle lists its own collection among its
// editions, and no other set's: an upgrade stays within its set.
TEST(BundledSets, EachSetsEditionsAreItsOwn) {
  const fs::path assets = fs::path(KUVELA_SOURCE_DIR) / "assets";
  for (const BundledSet& set : kBundledSets) {
    SCOPED_TRACE(std::string(set.name));
    const std::vector<std::string> own =
        ReadDigestList((assets / set.folder / "bundled-collections.sha256").string());
    for (const BundledSet& other : kBundledSets) {
      const std::string digest = Sha256Hex(ReadBytes(assets / other.folder / "kuvela31.PZL"));
      EXPECT_EQ(std::count(own.begin(), own.end(), digest), &other == &set ? 1 : 0)
          << std::string(other.name);
    }
  }
}

// A play folder holding the edition bundled before the notes and hints were
// written from the measures (kept beside this test) gets the current one,
// and every mark stays on its problem: the cells did not move.
TEST_F(PlayFolderTest, UpgradeFromTheEditionBeforeTheRewrittenTexts) {
  const fs::path source(KUVELA_SOURCE_DIR);
  const std::string previous = ReadBytes(source / "tests/files/kuvela31-hints-that-fit.PZL");
  const std::string current = ReadBytes(source / "assets/kuvela31.PZL");
  ASSERT_NE(previous, current);
  Bundle(current, ReadBytes(source / "assets/kuvela31.DAT"), {});
  bundle_.earlier = ReadDigestList((source / "assets/bundled-collections.sha256").string());
  std::string progress = kOff;
  for (int n = 1; n <= 109; ++n) progress += n % 7 == 1 || n == 109 ? kDone : kOpen;
  Put("kuvela31.PZL", previous);
  Put("kuvela31.DAT", progress);

  ASSERT_EQ(Prepare().error, "");
  EXPECT_EQ(Get("kuvela31.PZL"), current);
  EXPECT_EQ(Get("kuvela31.DAT"), progress);
}

}  // namespace
}  // namespace kuvela
