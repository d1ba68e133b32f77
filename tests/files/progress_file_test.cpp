// SPDX-License-Identifier: MIT
#include "files/progress_file.hpp"

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "files/problem_file.hpp"
#include "files_test_support.hpp"
#ifdef _WIN32
#include "win32_file_support.hpp"
#endif

namespace kuvela {
namespace {

#ifndef _WIN32
using testing::InChild;
#endif
using testing::ReadBytes;
using testing::TempDirTest;
using testing::WriteBytes;

// The sample of three problems with sound on and problem 2 solved.
const std::string kExample40 =
    "--------\r\n"
    "--------\r\n"
    "正解済み\r\n"_cp932
    "--------\r\n";

// A sound setting as read: "on", "off", or "none" when there was none.
std::string SoundText(std::optional<bool> sound_on) {
  return !sound_on ? "none" : *sound_on ? "on" : "off";
}

// What a save came to: "saved", or the text for the user.
std::string Outcome(SaveResult result) {
  return result == SaveResult::kSaved ? "saved" : SaveFailureMessage(result);
}

class ProgressFileTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    InitGameState(gs);
  }
  // Stage 2 on the progress file, for a collection of `count` problems.
  void Read(const std::string& bytes, int count) {
    WriteBytes(kProgressFileName, bytes);
    gs.ProblemCount = count;
    gs.LoadStatus = LoadOk;
    gs.CurrentProblem = 0;
    read = ReadProgressFile(gs, kProgressFileName);
    EXPECT_EQ(read.status, gs.LoadStatus);
  }
  // The sound setting of the last Read.
  std::string Sound() const { return SoundText(read.sound_on); }
  // SaveProgress with `sound`: "saved" or the message for the user.
  std::string Save(const std::string& path = kProgressFileName) {
    return Outcome(SaveProgress(gs, sound, path));
  }
  GameState gs;
  ProgressReadResult read;
  bool sound = true;
};

TEST(SaveFailureMessage, EachFailureHasItsText) {
  struct Case {
    SaveResult result;
    const char* text;
  };
  const Case cases[] = {
      {SaveResult::kSaved, nullptr},
      {SaveResult::kMissing, "kuvela31.DATが見つかりません"_cp932},
      {SaveResult::kUnwritable, "ファイルが書き込めません"_cp932},
      {SaveResult::kBad, "ファイルが異常です"_cp932},
  };
  for (const Case& c : cases) {
    const char* text = SaveFailureMessage(c.result);
    if (!c.text) {
      EXPECT_EQ(text, nullptr);
    } else {
      EXPECT_STREQ(text, c.text);
    }
  }
}

TEST_F(ProgressFileTest, ExampleRoundTripsByteForByte) {
  ASSERT_EQ(kExample40.size(), 40u);
  Read(kExample40, 3);
  EXPECT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(Sound(), "on");
  EXPECT_EQ(gs.Marks[1], "--------");
  EXPECT_EQ(gs.Marks[2], "正解済み"_cp932);
  EXPECT_EQ(gs.Marks[3], "--------");
  EXPECT_EQ(gs.Solved[1], 0);
  EXPECT_EQ(gs.Solved[2], 1);
  EXPECT_EQ(gs.Solved[3], 0);
  EXPECT_EQ(gs.CurrentProblem, 1);

  // One token too long for a mark: no marks beyond the collection to keep.
  WriteBytes(kProgressFileName, "old-content-that-is-longer-than-the-new-one\r\n");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadBytes(kProgressFileName), kExample40);
  EXPECT_EQ(Entries(), std::vector<std::string>{kProgressFileName});
}

TEST_F(ProgressFileTest, FirstUnsolvedProblemBecomesCurrent) {
  Read("--------\r\n正解済み\r\n済\r\n--------\r\n--------\r\n"_cp932, 4);
  EXPECT_EQ(gs.CurrentProblem, 3);
  // Every problem solved: stage 2 leaves 0 for the first paint to turn into 1.
  Read("--------\r\n正解済み\r\n正解済み\r\n"_cp932, 2);
  EXPECT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.CurrentProblem, 0);
}

TEST_F(ProgressFileTest, OnlyExactTokensMeanOnAndUnsolved) {
  struct Case {
    std::string sound;
    bool on;
  };
  const Case sounds[] = {
      {"--------", true},   {"00000000", false}, {"OFF", false},
      {"---------", false}, {"-------", false},  {"ON", false},
  };
  for (const Case& c : sounds) {
    Read(c.sound + "\r\n", 0);
    EXPECT_EQ(gs.LoadStatus, LoadOk) << c.sound;
    EXPECT_EQ(Sound(), c.on ? "on" : "off") << c.sound;
  }
  // Any mark other than eight hyphens is solved and kept as read.
  Read("--------\r\n済\r\n-------\r\n--------\r\n"_cp932, 3);
  EXPECT_EQ(gs.Marks[1], "済"_cp932);
  EXPECT_EQ(gs.Marks[2], "-------");
  EXPECT_EQ(gs.Solved[1], 1);
  EXPECT_EQ(gs.Solved[2], 1);
  EXPECT_EQ(gs.Solved[3], 0);
  // ... until a save writes the program's own mark in its place.
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadBytes(kProgressFileName), "--------\r\n正解済み\r\n正解済み\r\n--------\r\n"_cp932);
}

TEST_F(ProgressFileTest, ShortFileIsBadAndKeepsWhatItRead) {
  Read("", 0);
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
  EXPECT_EQ(Sound(), "none");

  // The shortfall is the last mark only.
  Read("00000000\r\n--------\r\n正解済み\r\n"_cp932, 3);
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
  EXPECT_EQ(Sound(), "off");
  EXPECT_EQ(gs.Marks[2], "正解済み"_cp932);
  EXPECT_EQ(gs.Marks[3], "");
  EXPECT_EQ(gs.CurrentProblem, 1);
}

TEST_F(ProgressFileTest, ExtraTokensAreIgnoredAndWrittenBackAsTheyWere) {
  Read("--------\r\n--------\r\nmore tokens\tthat nobody reads\r\n", 1);
  EXPECT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.Marks[2], "");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadBytes(kProgressFileName),
            "--------\r\n--------\r\nmore\r\ntokens\r\nthat\r\nnobody\r\nreads\r\n");
}

// A shorter collection than the progress file was written for: the marks
// of the problems it lacks stay as they were, for the collection that has
// them; the reset clears them too.
TEST_F(ProgressFileTest, SaveKeepsTheMarksBeyondTheCollectionsLastProblem) {
  const std::string solved = MarkSolved;
  const std::string unsolved = MarkUnsolved;
  // 109 marks: every third solved, and one odd token the reader would take
  // as solved.
  std::string old = "00000000\r\n";
  for (int n = 1; n <= kMaxProblems; ++n)
    old += (n == 77 ? std::string("x") : n % 3 == 0 ? solved : unsolved) + "\r\n";
  struct Case {
    const char* what;
    std::string file;  // the old progress file
    MarksBeyond beyond;
    std::string tail;  // what the save writes after mark 50
  };
  std::string kept, cleared;
  for (int n = 51; n <= kMaxProblems; ++n) {
    kept += (n == 77 ? std::string("x") : n % 3 == 0 ? solved : unsolved) + "\r\n";
    cleared += unsolved + "\r\n";
  }
  const Case cases[] = {
      {"kept", old, MarksBeyond::kKeep, kept},
      {"kept with LF alone, blanks and more than 109 marks",
       [&] {
         std::string lf;
         for (const char c : old)
           if (c != '\r') lf += c == '\n' ? std::string("  \n") : std::string(1, c);
         return lf + "y\r\nz\r\n";
       }(),
       MarksBeyond::kKeep, kept},
      {"cleared by a reset", old, MarksBeyond::kClear, cleared},
      {"none: the old file is shorter than the collection", "00000000\r\n--------\r\n",
       MarksBeyond::kKeep, ""},
      {"up to a token too long for a mark",
       "00000000\r\n" +
           [&] {
             std::string marks;
             for (int n = 1; n <= 52; ++n) marks += solved + "\r\n";
             return marks + std::string(12, 'x') + "\r\n" + solved + "\r\n";
           }(),
       MarksBeyond::kKeep, solved + "\r\n" + solved + "\r\n"},
  };
  for (const Case& c : cases) {
    WriteBytes(kProgressFileName, c.file);
    InitGameState(gs);
    gs.ProblemCount = 50;
    for (int n = 1; n <= 50; ++n) gs.Solved[n] = n % 2;
    std::string head = "--------\r\n";
    for (int n = 1; n <= 50; ++n) head += (n % 2 ? solved : unsolved) + "\r\n";
    EXPECT_EQ(Outcome(SaveProgress(gs, true, kProgressFileName, c.beyond)), "saved") << c.what;
    EXPECT_EQ(ReadBytes(kProgressFileName), head + c.tail) << c.what;
    // The file reads back as it did, for this collection and for the long one.
    GameState back;
    InitGameState(back);
    back.ProblemCount = kMaxProblems;
    const bool full = c.tail == kept || c.tail == cleared;
    EXPECT_EQ(ReadProgressFile(back, kProgressFileName).status, full ? LoadOk : LoadDataFileBad)
        << c.what;
  }
}

TEST_F(ProgressFileTest, TokenLimitIs11Bytes) {
  struct Case {
    std::string token;
    int status;
  };
  const Case cases[] = {
      {std::string(11, 'x'), LoadOk},
      {std::string(12, 'x'), LoadDataFileBad},
      {"正解済み済済"_cp932, LoadDataFileBad},  // 12 bytes
      {"正解済み!!!"_cp932, LoadOk},
  };
  for (const Case& c : cases) {
    Read("--------\r\n" + c.token + "\r\n", 1);
    EXPECT_EQ(gs.LoadStatus, c.status) << c.token;
    Read(c.token + "\r\n", 0);
    EXPECT_EQ(gs.LoadStatus, c.status) << "sound token " << c.token;
  }
}

TEST_F(ProgressFileTest, TextModeAppliesAsInTheProblemFile) {
  // LF alone, tabs, a CR inside a token, and content after 0x1A unseen.
  Read(
      "-----\r---\n\t正解済み \x1A"_cp932
      "--------\r\n",
      1);
  EXPECT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(Sound(), "on");
  EXPECT_EQ(gs.Solved[1], 1);
  Read("--------\x1A\r\n--------\r\n", 1);
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
}

TEST_F(ProgressFileTest, LoadProblemsNeedsTheProgressFile) {
  WriteBytes(kProblemFileName, testing::Record("[a]", "n", "h", {}));
  InitGameState(gs);
  const LoadResult loaded = LoadProblems(gs);
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
  EXPECT_EQ(loaded.status, LoadDataFileBad);
  EXPECT_EQ(SoundText(loaded.sound_on), "none");
}

TEST_F(ProgressFileTest, SaveWritesSoundAndMarksFromTheState) {
  WriteBytes(kProgressFileName, kExample40);
  gs.ProblemCount = 2;
  gs.Solved[1] = true;
  gs.Marks[1] = "whatever";
  gs.Dirty = true;
  sound = false;
  EXPECT_EQ(Save(), "saved");
  // The old file's third mark is beyond the collection: kept.
  EXPECT_EQ(ReadBytes(kProgressFileName), "00000000\r\n正解済み\r\n--------\r\n--------\r\n"_cp932);
  // The state is left as it was.
  EXPECT_EQ(gs.Marks[1], "whatever");
  EXPECT_EQ(gs.Dirty, 1);
  EXPECT_EQ(gs.Solved[1], 1);

  // With no problems loaded every mark the file holds stays.
  gs.ProblemCount = 0;
  sound = true;
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadBytes(kProgressFileName), "--------\r\n正解済み\r\n--------\r\n--------\r\n"_cp932);
}

// POSIX only: permission bits (the Windows side keeps attributes instead).
#ifndef _WIN32
TEST_F(ProgressFileTest, SaveKeepsPermissionsAndWorksInAnyFolder) {
  std::filesystem::create_directory("play");
  const std::string path = "play/" + std::string(kProgressFileName);
  WriteBytes(path, kExample40);
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  gs.ProblemCount = 3;
  EXPECT_EQ(Save(path), "saved");
  EXPECT_EQ(ReadBytes(path), "--------\r\n--------\r\n--------\r\n--------\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Entries("play"), std::vector<std::string>{kProgressFileName});
}
#endif

// POSIX only: making a symbolic link on Windows takes a privilege users lack.
#ifndef _WIN32
TEST_F(ProgressFileTest, SaveThroughASymbolicLinkReplacesItsTarget) {
  std::filesystem::create_directory("keep");
  WriteBytes("keep/progress", kExample40);
  std::filesystem::create_symlink("keep/progress", kProgressFileName);
  gs.ProblemCount = 3;
  EXPECT_EQ(Save(), "saved");
  EXPECT_TRUE(std::filesystem::is_symlink(kProgressFileName));
  EXPECT_EQ(ReadBytes("keep/progress"), "--------\r\n--------\r\n--------\r\n--------\r\n");
  EXPECT_EQ(Entries("keep"), std::vector<std::string>{"progress"});
}
#endif

TEST_F(ProgressFileTest, SaveClearsTemporariesLeftByCutOffSaves) {
  WriteBytes(kProgressFileName, kExample40);
  WriteBytes("kuvela31.DAT.tmp-Ab3xYz", "--------\r\n");
  WriteBytes("kuvela31.DAT.tmp-keep", "not ours");
  WriteBytes("notes.txt", "mine");
  gs.ProblemCount = 1;
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{kProgressFileName, "kuvela31.DAT.tmp-keep", "notes.txt"}));
}

TEST_F(ProgressFileTest, SaveWithoutTheFileRefusesAndEnds) {
  EXPECT_EQ(Save(), "kuvela31.DATが見つかりません"_cp932);
  EXPECT_TRUE(Entries().empty());
}

// POSIX only: a forked child as another user and folder permissions (a
// Windows folder's read-only flag does not stop new files in it).
#ifndef _WIN32
TEST_F(ProgressFileTest, SaveIntoReadOnlyPlacesRefusesAndKeepsTheOldFile) {
  struct Case {
    const char* what;
    std::filesystem::perms folder, file;
  };
  const Case cases[] = {
      {"read-only folder", std::filesystem::perms(0555), std::filesystem::perms(0666)},
      {"read-only file", std::filesystem::perms(0777), std::filesystem::perms(0444)},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directory("play");
    const std::string path = "play/" + std::string(kProgressFileName);
    WriteBytes(path, kExample40);
    std::filesystem::permissions(path, c.file);
    std::filesystem::permissions("play", c.folder);
    gs.ProblemCount = 1;
    // Root would write anyway; the save runs as an ordinary user.
    const auto lines = InChild([&] { return std::vector<std::string>{Save(path)}; },
                               /*drop_root=*/true);
    EXPECT_EQ(lines, std::vector<std::string>{"ファイルが書き込めません"_cp932}) << c.what;
    std::filesystem::permissions("play", std::filesystem::perms(0755));
    EXPECT_EQ(ReadBytes(path), kExample40) << c.what;
    EXPECT_EQ(Entries("play"), std::vector<std::string>{kProgressFileName}) << c.what;
    std::filesystem::remove_all("play");
  }
}
#endif

// POSIX only: a forked child with a file size limit and SIGXFSZ.
#ifndef _WIN32
TEST_F(ProgressFileTest, FailedWriteKeepsTheOldFileWhole) {
  WriteBytes(kProgressFileName, kExample40);
  gs.ProblemCount = 3;
  // A file size limit of 15 bytes lets the first line through and cuts the
  // second one short.
  const auto lines = InChild(
      [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{15, 15};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::vector<std::string>{"no limit"};
        return std::vector<std::string>{Save()};
      },
      /*drop_root=*/false);
  EXPECT_EQ(lines, std::vector<std::string>{"ファイルが異常です"_cp932});
  EXPECT_EQ(ReadBytes(kProgressFileName), kExample40);
  EXPECT_EQ(Entries(), std::vector<std::string>{kProgressFileName});
}
#endif

#ifdef _WIN32
// The Windows side of the save: attributes stand for permissions, and a
// file held open by another program stands for a failed write.

TEST_F(ProgressFileTest, SaveKeepsAttributesAndWorksInAnyFolderWithBackslashes) {
  std::filesystem::create_directory("play");
  const std::string path = "play\\" + std::string(kProgressFileName);
  WriteBytes(path, kExample40);
  WriteBytes("play\\kuvela31.DAT.tmp-Ab3xYz", "--------\r\n");
  testing::SetFileFlags(path, {.read_only = false, .hidden = true});
  gs.ProblemCount = 3;
  EXPECT_EQ(Save(path), "saved");
  EXPECT_EQ(ReadBytes(path), "--------\r\n--------\r\n--------\r\n--------\r\n");
  EXPECT_TRUE(testing::GetFileFlags(path).hidden);
  EXPECT_EQ(Entries("play"), std::vector<std::string>{kProgressFileName});
}

TEST_F(ProgressFileTest, SaveOfAReadOnlyFileRefusesAndKeepsIt) {
  WriteBytes(kProgressFileName, kExample40);
  testing::SetFileFlags(kProgressFileName, {.read_only = true, .hidden = false});
  gs.ProblemCount = 1;
  EXPECT_EQ(Save(), "ファイルが書き込めません"_cp932);
  testing::SetFileFlags(kProgressFileName, {});
  EXPECT_EQ(ReadBytes(kProgressFileName), kExample40);
  EXPECT_EQ(Entries(), std::vector<std::string>{kProgressFileName});
}

TEST_F(ProgressFileTest, SaveOverAFileHeldOpenFailsAndKeepsTheOldFileWhole) {
  WriteBytes(kProgressFileName, kExample40);
  gs.ProblemCount = 3;
  {
    const testing::HeldOpen held(kProgressFileName);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(Save(), "ファイルが異常です"_cp932);
  }
  EXPECT_EQ(ReadBytes(kProgressFileName), kExample40);
  EXPECT_EQ(Entries(), std::vector<std::string>{kProgressFileName});
}
#endif

}  // namespace
}  // namespace kuvela
