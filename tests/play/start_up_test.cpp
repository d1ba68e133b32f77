// SPDX-License-Identifier: MIT
// What a start decides the same way on every front end: the window's
// caption for each set, and which set a play folder belongs to.
#include "play/start_up.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/hex_bytes.hpp"
#include "support/play_collection.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::HexBytes;

// The basic set keeps the caption the program has always had; every other
// set's window says which set it is ("KuvelaVer3.1 中級"), in CP932.
TEST(StartUp, EachSetsWindowIsNamedAfterTheSet) {
  const struct {
    const char* set;
    const char* hex;
  } cases[] = {
      {"intro", "4B7576656C61566572332E312093FC96E5"},
      {"basic", "4B7576656C61566572332E31"},
      {"mid", "4B7576656C61566572332E312092868B89"},
      {"hard", "4B7576656C61566572332E31208FE38B89"},
      {"expert", "4B7576656C61566572332E3120974C9269"},
      {"master", "4B7576656C61566572332E312096BC906C"},
  };
  ASSERT_EQ(std::size(cases), kBundledSets.size());
  for (const auto& c : cases) {
    const BundledSet* set = FindBundledSet(c.set);
    ASSERT_NE(set, nullptr) << c.set;
    EXPECT_EQ(HexBytes(WindowCaption(*set).c_str()), c.hex) << c.set;
  }
}

// The default set's play folder is the top one; each other set's is its
// folder inside it, found again by any name of the same folder.
TEST(StartUp, APlayFolderNamesItsSet) {
  testing::TempFolder temp;
  const fs::path base = temp.path() / "kuvela";
  for (const BundledSet& set : kBundledSets) fs::create_directories(SetPlayFolder(base, set));
  fs::create_directories(temp.path() / "elsewhere");
  // Windows (under Wine) may make no link: the case is then left out.
  std::error_code no_link;
  fs::create_directory_symlink(base / "mid", temp.path() / "link", no_link);

  EXPECT_EQ(SetPlayFolder(base, kDefaultSet), base);
  EXPECT_EQ(SetPlayFolder(base, *FindBundledSet("hard")), base / "hard");
  const struct {
    fs::path here;
    const char* strict;  // the set found, "" for none
  } cases[] = {
      {base, "basic"},
      {base / "intro", "intro"},
      {base / "mid" / ".", "mid"},
      {temp.path() / "link", "mid"},
      {base / "master", "master"},
      {temp.path() / "elsewhere", ""},
      {base / "missing", ""},
  };
  for (const auto& c : cases) {
    if (no_link && c.here == temp.path() / "link") continue;
    const BundledSet* strict = SetOfPlayFolder(c.here, base, true);
    EXPECT_EQ(strict ? std::string(strict->name) : "", c.strict) << c.here;
    const BundledSet* loose = SetOfPlayFolder(c.here, base, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->name, *c.strict ? c.strict : "basic") << c.here;
  }
  // No base (no home folder): every folder is the default set's, or none.
  EXPECT_EQ(SetOfPlayFolder(base / "mid", "", true), nullptr);
}

// The unpacked zip: the default set's program at the top, every other set's
// folder beside it with a copy of its own, each started in its folder.
TEST(StartUp, AZipFoldersCopyPlaysTheSetOfItsFolder) {
  testing::TempFolder temp;
  const fs::path top = temp.path() / "Kuvela";
  for (const BundledSet& set : kBundledSets) {
    fs::create_directories(SetPlayFolder(top, set));
    testing::WriteBytes(SetPlayFolder(top, set) / "kuvela.exe", "");
  }
  fs::create_directories(temp.path() / "loose" / "mid");
  const struct {
    fs::path here, folder;
    const char* set;
  } cases[] = {
      {top / "mid", top / "mid", "mid"},
      {top / "master", top / "master", "master"},
      {top, top, "basic"},
      // Started elsewhere than its own folder, or in a folder named as a
      // set's with no program above it.
      {top / "hard", top / "mid", "basic"},
      {temp.path() / "loose" / "mid", temp.path() / "loose" / "mid", "basic"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SetOfProgramCopy(c.here, c.folder, "kuvela.exe").name, c.set) << c.here;
}

// The set asked for, else the one remembered, else the default; the memory
// is written only when it would change, and never for the default alone.
TEST(StartUp, TheSetAskedForElseTheOneRememberedElseTheDefault) {
  const BundledSet* mid = FindBundledSet("mid");
  const BundledSet* hard = FindBundledSet("hard");
  const struct {
    const BundledSet* asked;
    std::optional<std::string_view> remembered;
    const char* plays;
    std::optional<std::string> written;
  } cases[] = {
      {nullptr, std::nullopt, "basic", std::nullopt},
      {nullptr, "hard\n", "hard", std::nullopt},
      {nullptr, "hard\r\n", "hard", "hard\n"},
      {nullptr, "nosuchset\n", "basic", "basic\n"},
      {mid, std::nullopt, "mid", "mid\n"},
      {mid, "hard\n", "mid", "mid\n"},
      {&kDefaultSet, "hard\n", "basic", "basic\n"},
      {hard, "hard\n", "hard", std::nullopt},
  };
  for (const auto& c : cases) {
    const BundledSet& set = ChooseSet(c.asked, c.remembered);
    EXPECT_EQ(set.name, c.plays);
    EXPECT_EQ(SetToRemember(set, c.remembered), c.written) << c.plays;
  }
}

// A start's command line: the set asked for and the options, or the words
// that refuse it.
TEST(StartUp, ACommandLineAsksForASetOrIsRefusedInBothLanguages) {
  using Action = StartRequest::Action;
  const struct {
    std::vector<std::string> args;
    Action action;
    const char* set;  // "" for none
    bool afresh;
    const char* english;
  } cases[] = {
      {{}, Action::kPlay, "", false, ""},
      {{"--collection", "mid", "--start-afresh"}, Action::kPlay, "mid", true, ""},
      {{"--collection=hard", "--play-folder"}, Action::kPrintFolder, "hard", false, ""},
      {{"--play-folder", "--help"}, Action::kHelp, "", false, ""},
      {{"-h"}, Action::kHelp, "", false, ""},
      {{"--version", "--bogus"}, Action::kVersion, "", false, ""},
      {{"--collections"}, Action::kListSets, "", false, ""},
      {{"--", "--help"},
       Action::kRefused,
       "",
       false,
       "unexpected argument '--help' (try 'kuvela --help')"},
      {{"-"}, Action::kRefused, "", false, "unexpected argument '-' (try 'kuvela --help')"},
      {{"--collection"},
       Action::kRefused,
       "",
       false,
       "--collection needs the name of a set: intro, basic, mid, hard, expert, master"},
      {{"--collection=nope"},
       Action::kRefused,
       "",
       false,
       "no set named 'nope'; the sets are intro, basic, mid, hard, expert, master"},
      {{"--sound"}, Action::kRefused, "", false, "unknown option '--sound' (try 'kuvela --help')"},
  };
  for (const auto& c : cases) {
    const StartRequest r = ReadStartRequest(c.args);
    const std::string line = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.action, c.action) << line;
    EXPECT_EQ(r.set ? std::string(r.set->name) : "", c.set) << line;
    EXPECT_EQ(r.start_afresh, c.afresh) << line;
    EXPECT_EQ(r.english, c.english) << line;
    EXPECT_EQ(r.japanese.empty(), r.action != Action::kRefused) << line;
  }
  EXPECT_EQ(ReadStartRequest({"--collection", "x"}).japanese,
            "そのような問題集はありません: x\n問題集: intro, basic, mid, hard, expert, master");
  EXPECT_EQ(ReadStartRequest({"--collection", "x"}).status, 2);
}

// A platform that records what the start asked of it, its guards held
// elsewhere where a test says so, and the player's answer given.
class RecordingPlatform : public StartPlatform {
 public:
  LockResult LockInstance() override {
    calls.push_back("lock instance");
    return instance_elsewhere ? LockResult::HeldElsewhere : LockResult::Acquired;
  }
  LockResult LockFolder(const std::string&) override {
    calls.push_back("lock folder");
    return LockResult::Acquired;
  }
  bool LetGuardsGo() override {
    calls.push_back("let go");
    return true;
  }
  void Failed(const std::string& japanese, const std::string&) override {
    calls.push_back("failed " + japanese.substr(0, japanese.find('\n')));
  }
  bool AskToStartAfresh(const std::string&, const BundledSet& set) override {
    calls.push_back("ask " + std::string(set.name));
    return afresh;
  }
  void Note(const std::string& line) override { notes += line + "\n"; }

  bool instance_elsewhere = false;
  bool afresh = false;
  std::vector<std::string> calls;
  std::string notes;
};

class PrepareStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(temp_.path() / "bundle");
    testing::WriteBytes(temp_.path() / "bundle" / "kuvela31.PZL", testing::SmallCollection(2));
    testing::WriteLines(temp_.path() / "bundle" / "kuvela31.DAT", {"--------", "-", "-"});
    plan_.set = FindBundledSet("mid");
    plan_.play = (temp_.path() / "kuvela" / "mid").string();
    plan_.bundle.folder = (temp_.path() / "bundle").string();
    plan_.make_folder = true;
    plan_.remember_in = (temp_.path() / "kuvela").string();
  }
  std::string Remembered() {
    const fs::path file = temp_.path() / "kuvela" / kLastSetFileName;
    return fs::exists(file) ? testing::ReadBytes(file) : "(none)";
  }

  testing::TempFolder temp_;
  StartPlan plan_;
  RecordingPlatform platform_;
};

TEST_F(PrepareStartTest, AFirstStartMakesTheFolderFromTheBundleAndRemembersTheSet) {
  fs::create_directories(plan_.remember_in);
  EXPECT_EQ(PrepareStart(plan_, platform_), StartResult::kPlay);
  EXPECT_EQ(platform_.calls, (std::vector<std::string>{"lock instance", "lock folder"}));
  EXPECT_EQ(testing::ReadBytes(fs::path(plan_.play) / "kuvela31.PZL"), testing::SmallCollection(2));
  EXPECT_TRUE(fs::exists(fs::path(plan_.play) / "kuvela31.DAT"));
  EXPECT_EQ(Remembered(), "mid\n") << platform_.notes;

  // The default set played after it is remembered in its place.
  plan_.set = &kDefaultSet;
  plan_.play = plan_.remember_in;
  EXPECT_EQ(PrepareStart(plan_, platform_), StartResult::kPlay);
  EXPECT_EQ(Remembered(), "basic\n") << platform_.notes;
}

TEST_F(PrepareStartTest, AStartTurnedAwayMakesNothingAndRemembersNothing) {
  platform_.instance_elsewhere = true;
  EXPECT_EQ(PrepareStart(plan_, platform_), StartResult::kRunning);
  EXPECT_EQ(platform_.calls, std::vector<std::string>{"lock instance"});
  EXPECT_FALSE(fs::exists(temp_.path() / "kuvela"));
}

TEST_F(PrepareStartTest, ABundleWithoutACollectionIsSaidAndNothingStarts) {
  fs::remove(temp_.path() / "bundle" / "kuvela31.PZL");
  EXPECT_EQ(PrepareStart(plan_, platform_), StartResult::kStop);
  ASSERT_EQ(platform_.calls.size(), 3u);
  EXPECT_EQ(platform_.calls[2].rfind("failed ", 0), 0u) << platform_.calls[2];
  EXPECT_EQ(Remembered(), "(none)");
}

// A progress file the game would refuse, with no backup to mend it: the
// player is asked, with the guards let go while the box is open; no ends
// the start with the file as it was, yes keeps it aside and starts the set
// afresh, and so does a start asked to beforehand, without a box.
TEST_F(PrepareStartTest, ADamagedProgressFileIsStartedAfreshOnlyWhenThePlayerSays) {
  const std::string damaged = "--------\r\n0123456789abcdef\r\n";
  const struct {
    bool asked_before, afresh;
    StartResult result;
    std::vector<std::string> calls;
  } cases[] = {
      {false, false, StartResult::kStop, {"lock instance", "lock folder", "let go", "ask mid"}},
      {false,
       true,
       StartResult::kPlay,
       {"lock instance", "lock folder", "let go", "ask mid", "lock instance", "lock folder"}},
      {true, false, StartResult::kPlay, {"lock instance", "lock folder"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(temp_.path() / "kuvela");
    fs::create_directories(plan_.play);
    testing::WriteBytes(fs::path(plan_.play) / "kuvela31.PZL", testing::SmallCollection(2));
    testing::WriteBytes(fs::path(plan_.play) / "kuvela31.DAT", damaged);
    platform_.calls.clear();
    platform_.afresh = c.afresh;
    plan_.start_afresh = c.asked_before;
    EXPECT_EQ(PrepareStart(plan_, platform_), c.result);
    EXPECT_EQ(platform_.calls, c.calls);
    const bool fresh = c.result == StartResult::kPlay;
    EXPECT_EQ(testing::ReadBytes(fs::path(plan_.play) / "kuvela31.DAT") == damaged, !fresh);
    EXPECT_EQ(Remembered(), fresh ? "mid\n" : "(none)") << platform_.notes;
  }
}

}  // namespace
}  // namespace kuvela
