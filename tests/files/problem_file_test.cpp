// SPDX-License-Identifier: MIT
#include "files/problem_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "files/progress_file.hpp"
#include "files/whole_file.hpp"
#include "files_test_support.hpp"

namespace kuvela {
namespace {

using testing::kEmptyRow;
using testing::Record;
using testing::RowToken;
using testing::TempDirTest;
using testing::WriteBytes;

// The example record of the collection format: two black stones, a white
// stone, a problem's white stone, and at (10, 9) the scripted answer 113,
// which names (7, 8).
const std::vector<std::string> kExampleRows = {
    kEmptyRow,
    kEmptyRow,
    kEmptyRow,
    kEmptyRow,
    kEmptyRow,
    kEmptyRow,
    "000000000000000000001001000000000000000000000",
    "000000000000000000000002009000000000000000000",
    "000000000000000000000000000113000000000000000",
};

GameState FreshState() {
  GameState gs;
  InitGameState(gs);
  return gs;
}

// A progress file that satisfies stage 2 for `count` problems.
std::string UnsolvedProgress(int count) {
  std::string text = "--------\r\n";
  for (int n = 0; n < count; ++n) text += "--------\r\n";
  return text;
}

TEST(AuthorOfHeading, TakesTheBytesBetweenTheFirstBrackets) {
  struct Case {
    std::string heading, author;
  };
  const Case cases[] = {
      {"[abc]", "abc"},
      {"x[abc]y", "abc"},
      {"abc", ""},
      {"[abc", "abc"},
      {"]abc[", ""},
      {"[]", ""},
      {"[", ""},
      {"", ""},
      {"[a]b]", "a"},
      {"[[a]", "[a"},
      {"No.1[出題者A]"_cp932, "出題者A"_cp932},
      // The second byte of ゾ (83 5D) is taken for the closing bracket.
      {"[ゾロ]"_cp932, "\x83"},
  };
  for (const Case& c : cases) EXPECT_EQ(AuthorOfHeading(c.heading), c.author) << c.heading;
}

TEST(StrToInt, AcceptsDecimalAndDelphiStyleHexadecimal) {
  struct Accepted {
    std::string text;
    std::int32_t value;
  };
  const Accepted accepted[] = {{"000", 0},
                               {"009", 9},
                               {"113", 113},
                               {"240", 240},
                               {"+12", 12},
                               {"-01", -1},
                               {"$1F", 31},
                               {"x1f", 31},
                               {"X7F", 127},
                               {"-$10", -16},
                               {"+x0A", 10},
                               {"2147483647", 2147483647},
                               {"-2147483648", INT32_MIN},
                               {"$7FFFFFFF", 2147483647},
                               {"-$80000000", INT32_MIN}};
  for (const Accepted& c : accepted) {
    std::int32_t value = 12345;
    EXPECT_TRUE(StrToInt(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // "0x1": only a leading "$", "x" or "X" introduces hex.
  const std::string rejected[] = {"2147483648",
                                  "-2147483649",
                                  "$80000000",
                                  "$FFFFFFFF",
                                  "99999999999999999999",
                                  "",
                                  "-",
                                  "$",
                                  "-$",
                                  "0x1",
                                  "$-1",
                                  "1F",
                                  " 12",
                                  "12 ",
                                  "--1",
                                  "1.0",
                                  std::string{'1', '\0', '2'},
                                  "００１"_cp932};
  for (const std::string& text : rejected) {
    std::int32_t value = 12345;
    EXPECT_FALSE(StrToInt(text, value)) << text;
  }
}

TEST(Texts, NarrowLiteralsAreCp932) {
  EXPECT_EQ(std::string(MarkSolved), "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD");
}

class ProblemFileTest : public TempDirTest {
 protected:
  void Load(const std::string& problem_bytes) {
    WriteBytes(kProblemFileName, problem_bytes);
    gs = FreshState();
    Loaded();
  }
  // LoadProblems on the files there, keeping its result.
  void Loaded() {
    loaded = LoadProblems(gs);
    EXPECT_EQ(loaded.status, gs.LoadStatus);
  }
  // The sound setting the load read: "on", "off", or "none" when the
  // progress file was not read as far.
  std::string Sound() const { return !loaded.sound_on ? "none" : *loaded.sound_on ? "on" : "off"; }
  GameState gs;
  LoadResult loaded;
};

TEST_F(ProblemFileTest, LoadsTheExampleRecord) {
  WriteBytes(kProgressFileName, UnsolvedProgress(1));
  Load(Record("No.1[出題者A]"_cp932, "白の四に注意"_cp932, "三と四を同時に"_cp932, kExampleRows));
  EXPECT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.ProblemCount, 1);
  EXPECT_EQ(gs.Authors[1], "出題者A"_cp932);
  EXPECT_EQ(gs.Notes[1], "白の四に注意"_cp932);
  EXPECT_EQ(gs.Hints[1], "三と四を同時に"_cp932);
  EXPECT_EQ(gs.CurrentProblem, 1);
  for (int x = 1; x <= 15; ++x) {
    for (int y = 1; y <= 15; ++y) {
      int expected = 0;
      if ((x == 7 || x == 8) && y == 7) expected = 1;
      if (x == 8 && y == 8) expected = 2;
      if (x == 9 && y == 8) expected = 9;
      if (x == 10 && y == 9) expected = 113;
      EXPECT_EQ(gs.ProblemBoards[1][x][y], expected) << x << "," << y;
    }
  }
}

TEST_F(ProblemFileTest, RowsListColumnsLeftToRight) {
  WriteBytes(kProgressFileName, UnsolvedProgress(1));
  Load(Record("[a]", "n", "h",
              {
                  RowToken("B . . . . . . . . . . . . . W"),
                  RowToken(". 9 . . . . . . . . . . . . ."),
              }));
  ASSERT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.ProblemBoards[1][1][1], CellBlack);
  EXPECT_EQ(gs.ProblemBoards[1][15][1], CellWhite);
  EXPECT_EQ(gs.ProblemBoards[1][2][2], CellWhiteAlt);
  EXPECT_EQ(gs.ProblemBoards[1][1][15], CellEmpty);
}

TEST_F(ProblemFileTest, StoresCellCodesUnchecked) {
  // Codes the play layer has no meaning for are the loader's business only
  // to store.
  WriteBytes(kProgressFileName, UnsolvedProgress(1));
  Load(Record("[a]", "n", "h", {"003010$FF-01x1f999240016+05000000000000000000"}));
  ASSERT_EQ(gs.LoadStatus, LoadOk);
  const std::int32_t expected[] = {3, 10, 255, -1, 31, 999, 240, 16, 5, 0, 0, 0, 0, 0, 0};
  for (int x = 1; x <= 15; ++x) EXPECT_EQ(gs.ProblemBoards[1][x][1], expected[x - 1]) << x;
}

TEST_F(ProblemFileTest, EmptyOrBlankFileIsRefusedAsDamaged) {
  // A collection without a problem is no collection: taking it would leave
  // an empty window and a save that drops every mark.
  for (const std::string bytes : {"", " \t\r\n\v\f\r\n",
                                  "\x1A"
                                  "[a] n h"}) {
    WriteBytes(kProgressFileName, "00000000\r\n--------\r\n");
    Load(bytes);
    EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
    EXPECT_EQ(gs.ProblemCount, 0);
    EXPECT_EQ(loaded.records_begun, 0);
    // Stage 2 did not run.
    EXPECT_EQ(Sound(), "none");
  }
}

TEST_F(ProblemFileTest, CompleteLastRecordEndsNormallyWhateverFollows) {
  const std::string rec = Record("[a]", "n", "h", {});
  for (const std::string tail : {"", "\r\n", "   \t",
                                 "\r\n\r\n\x1A"
                                 "garbage",
                                 "\x1A"}) {
    WriteBytes(kProgressFileName, UnsolvedProgress(2));
    Load(rec + rec.substr(0, rec.size() - 2) + tail);
    EXPECT_EQ(gs.LoadStatus, LoadOk) << tail;
    EXPECT_EQ(gs.ProblemCount, 2) << tail;
  }
}

TEST_F(ProblemFileTest, FileEndingInsideARecordIsBad) {
  // Cut the second record after 1 (heading only), 2, 3, ... 17 tokens.
  const std::string first = Record("[first]", "n1", "h1", {});
  std::vector<std::string> tokens = {"[second]", "n2", "h2"};
  for (int y = 1; y <= 15; ++y)
    tokens.push_back(RowToken(y == 1 ? "B . . . . . . . . . . . . . ." : ""));
  for (std::size_t kept = 1; kept < tokens.size(); ++kept) {
    std::string bytes = first;
    for (std::size_t i = 0; i < kept; ++i) bytes += tokens[i] + "\r\n";
    WriteBytes(kProgressFileName, UnsolvedProgress(2));
    Load(bytes);
    EXPECT_EQ(gs.LoadStatus, LoadDataFileBad) << kept;
    EXPECT_EQ(gs.ProblemCount, 0) << kept;
    EXPECT_EQ(loaded.records_begun, 2) << kept;
    EXPECT_EQ(Sound(), "none") << "progress read after a bad record, kept " << kept;
    // What was read before the break stays.
    EXPECT_EQ(gs.Notes[1], "n1");
    EXPECT_EQ(gs.Authors[2], "second");
    EXPECT_EQ(gs.Notes[2], kept >= 2 ? "n2" : "");
    EXPECT_EQ(gs.Hints[2], kept >= 3 ? "h2" : "");
    EXPECT_EQ(gs.ProblemBoards[2][1][1], kept >= 4 ? 1 : 0);
  }
}

TEST_F(ProblemFileTest, TokenLengthLimits) {
  struct Case {
    const char* what;
    std::string note;
    std::string row;
    int status;
  };
  const std::string row45 = RowToken("B . . . . . . . . . . . . . B");
  const Case cases[] = {
      {"note of 51 bytes", std::string(51, 'n'), row45, LoadOk},
      {"note of 52 bytes", std::string(52, 'n'), row45, LoadDataFileBad},
      {"note of 25 double-byte characters and one byte",
       [] {
         std::string s;
         for (int i = 0; i < 25; ++i) s += "白"_cp932;
         return s + "!";
       }(),
       row45, LoadOk},
      {"row of 46 bytes", "n", row45 + "9", LoadOk},
      {"row of 50 bytes", "n", row45 + "zzzzz", LoadOk},
      {"row of 51 bytes", "n", row45 + "999999", LoadOk},
      {"row of 52 bytes", "n", row45 + "9999999", LoadDataFileBad},
      {"row of 44 bytes", "n", row45.substr(0, 44), LoadDataFileBad},
      {"row of 1 byte", "n", "0", LoadDataFileBad},
      {"row with a group that is not a number", "n",
       "000000000000000000000000000000000000000000a00", LoadDataFileBad},
  };
  for (const Case& c : cases) {
    WriteBytes(kProgressFileName, UnsolvedProgress(1));
    Load(Record("[a]", c.note, "h", {c.row}));
    EXPECT_EQ(gs.LoadStatus, c.status) << c.what;
    if (c.status == LoadOk) {
      EXPECT_EQ(gs.Notes[1], c.note) << c.what;
      EXPECT_EQ(gs.ProblemBoards[1][1][1], 1) << c.what;
      EXPECT_EQ(gs.ProblemBoards[1][15][1], 1) << c.what;
    } else {
      EXPECT_EQ(gs.ProblemCount, 0) << c.what;
    }
  }
}

TEST_F(ProblemFileTest, HeadingLongerThan51BytesIsBad) {
  WriteBytes(kProgressFileName, UnsolvedProgress(1));
  Load(Record("[" + std::string(51, 'a') + "]", "n", "h", {}));
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
  Load(Record("[" + std::string(49, 'a') + "]", "n", "h", {}));
  EXPECT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.Authors[1], std::string(49, 'a'));
}

TEST_F(ProblemFileTest, TextModeDropsCrAndStopsAt1A) {
  WriteBytes(kProgressFileName, UnsolvedProgress(1));
  // CR bytes vanish before tokens are split: "n\rote" is "note"; a lone CR
  // between tokens separates nothing.
  std::string bytes = "[a]\r\nn\rote\r\nhint" + std::string("\r\r") + "x\n";
  for (int y = 1; y <= 15; ++y) bytes += kEmptyRow + (y % 2 ? "\n" : "\t\v\f ");
  Load(bytes);
  ASSERT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.Notes[1], "note");
  EXPECT_EQ(gs.Hints[1], "hintx");

  // 0x1A in the middle of a record ends the content there.
  const std::string rec = Record("[a]", "n", "h", {});
  Load(rec.substr(0, 60) + "\x1A" + rec.substr(60));
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
}

TEST_F(ProblemFileTest, NulAndFullWidthSpaceAreTokenBytes) {
  WriteBytes(kProgressFileName, UnsolvedProgress(1));
  const std::string note("a\0b", 3);
  const std::string hint = "三　四"_cp932;  // a full-width space inside
  Load(Record("[x\0y]", note, hint, {}));
  ASSERT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.Notes[1], note);
  EXPECT_EQ(gs.Hints[1], hint);
}

TEST_F(ProblemFileTest, MissingProblemFileSkipsTheProgressFile) {
  WriteBytes(kProgressFileName, UnsolvedProgress(0));
  gs = FreshState();
  Loaded();
  EXPECT_EQ(gs.LoadStatus, LoadProblemFileMissing);
  EXPECT_EQ(gs.ProblemCount, 0);
  EXPECT_EQ(gs.CurrentProblem, 0);
  EXPECT_EQ(Sound(), "none");
}

TEST_F(ProblemFileTest, UnreadableProblemFileIsBad) {
  // Opening a folder succeeds and reading it fails. Windows does not open a
  // folder as a file at all: there it is a problem file that cannot be
  // opened.
  std::filesystem::create_directory(kProblemFileName);
  WriteBytes(kProgressFileName, UnsolvedProgress(0));
  gs = FreshState();
  Loaded();
#ifdef _WIN32
  EXPECT_EQ(gs.LoadStatus, LoadProblemFileMissing);
#else
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
#endif
  EXPECT_EQ(Sound(), "none");
}

TEST_F(ProblemFileTest, HoldsAtMost109Records) {
  std::string bytes;
  for (int n = 1; n <= 109; ++n) {
    bytes += Record("[" + std::to_string(n) + "]", "n", "h",
                    {RowToken(std::string(static_cast<std::size_t>(n % 15 + 1), 'B'))});
  }
  WriteBytes(kProgressFileName, UnsolvedProgress(109));
  Load(bytes);
  EXPECT_EQ(gs.LoadStatus, LoadOk);
  EXPECT_EQ(gs.ProblemCount, 109);
  EXPECT_EQ(gs.Authors[109], "109");

  // Enough marks for 110 problems, so only the reader can refuse the file.
  WriteBytes(kProgressFileName, UnsolvedProgress(110));
  Load(bytes + Record("[110]", "n", "h", {}));
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
  EXPECT_EQ(Sound(), "none");
  EXPECT_EQ(gs.ProblemCount, 0);
  EXPECT_EQ(gs.Authors[109], "109");
  // A 110th heading alone is refused too.
  Load(bytes + "[110]\r\n");
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
}

TEST_F(ProblemFileTest, ReadsAnyPath) {
  std::filesystem::create_directory("sub");
  WriteBytes("sub/other.pzl", Record("[a]", "n", "h", {}));
  gs = FreshState();
  int begun = -1;
  EXPECT_TRUE(ReadProblemFile(gs, "sub/other.pzl", begun));
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(gs.ProblemCount, 1);
}

TEST_F(ProblemFileTest, HugeTokenIsBad) {
  // A single token of 8 MiB: refused as any token over 51 bytes.
  WriteBytes(kProblemFileName, std::string(8u << 20, 'a'));
  gs = FreshState();
  EXPECT_FALSE(ReadProblemFile(gs, kProblemFileName));
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
  EXPECT_EQ(gs.Authors[1], "");
}

// POSIX only: /dev/zero.
#ifndef _WIN32
TEST_F(ProblemFileTest, EndlessSourceStopsAtTheFirstTooLongToken) {
  // NUL bytes are token bytes, so /dev/zero is one token that never ends:
  // the load must give up at byte 52 instead of reading for ever.
  std::filesystem::create_symlink("/dev/zero", kProblemFileName);
  gs = FreshState();
  EXPECT_FALSE(ReadProblemFile(gs, kProblemFileName));
  EXPECT_EQ(gs.LoadStatus, LoadDataFileBad);
}
#endif

// POSIX only: mkfifo and /dev/zero.
#ifndef _WIN32
TEST_F(ProblemFileTest, EveryReaderRefusesWhatIsNotARegularFileAtOnce) {
  // A FIFO would block the open until a writer came; a device or a folder
  // never holds a collection. Each read runs in a child, so a reader that
  // blocks fails the test instead of hanging it.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    // Whether a save is tried on it too: never over a link to a device,
    // which a save that took it would replace.
    bool save;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
      {"/dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       false},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, true},
  };
  const std::string collection = Record("[a]", "n", "h", {});
  for (const Case& c : cases) {
    const testing::ChildResult r = testing::RunInChild(
        [&] {
          std::string out;
          std::filesystem::remove_all(kProblemFileName);
          std::filesystem::remove_all(kProgressFileName);
          c.make(kProblemFileName);
          GameState state;
          InitGameState(state);
          out += "collection " + std::to_string(LoadProblems(state).status) + "|";
          std::string bytes;
          out += std::string("whole ") +
                 (ReadWholeFile(kProblemFileName, bytes) ? "read" : "refused") + "|";
          std::filesystem::remove_all(kProblemFileName);
          WriteBytes(kProblemFileName, collection);
          c.make(kProgressFileName);
          InitGameState(state);
          out += "progress " + std::to_string(LoadProblems(state).status);
          if (c.save) {
            state.ProblemCount = 1;
            const char* message = SaveFailureMessage(SaveProgress(state, true));
            out += std::string("|save ") + (message ? message : "saved");
          }
          return out;
        },
        10);
    EXPECT_TRUE(r.exited) << c.what << ": ended by signal " << r.code;
    EXPECT_EQ(r.output, "collection " + std::to_string(LoadDataFileBad) +
                            "|whole refused|progress " + std::to_string(LoadDataFileBad) +
                            (c.save ? std::string("|save ") + kSaveBadMessage : ""))
        << c.what;
  }
}
#endif

#ifdef _WIN32
// The Windows side: a device name opens as a character device, not a disk
// file, and every reader refuses it.
TEST_F(ProblemFileTest, EveryReaderRefusesADeviceName) {
  GameState state;
  InitGameState(state);
  EXPECT_FALSE(ReadProblemFile(state, "NUL"));
  EXPECT_EQ(state.LoadStatus, LoadDataFileBad);
  InitGameState(state);
  state.ProblemCount = 1;
  EXPECT_EQ(ReadProgressFile(state, "NUL").status, LoadDataFileBad);
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile("NUL", bytes));
  EXPECT_EQ(SaveProgress(state, true, "NUL"), SaveResult::kBad);
}
#endif

TEST_F(ProblemFileTest, CollectionFarLargerThan109ProblemsIsRefusedUnread) {
  // 109 records of the longest tokens, one a line, fit many times over.
  static_assert(kMaxCollectionFileBytes >= 8u * kMaxProblems * 18 * (kMaxProblemTokenBytes + 2));
  const std::string record = Record("[a]", "n", "h", {});
  struct Case {
    std::size_t size;
    bool read;
  };
  for (const Case& c :
       {Case{kMaxCollectionFileBytes, true}, Case{kMaxCollectionFileBytes + 1, false}}) {
    WriteBytes(kProgressFileName, UnsolvedProgress(1));
    Load(record + std::string(c.size - record.size(), ' '));
    EXPECT_EQ(gs.LoadStatus, c.read ? LoadOk : LoadDataFileBad) << c.size;
    EXPECT_EQ(gs.Authors[1], c.read ? "a" : "") << c.size;
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(kProblemFileName, bytes), c.read) << c.size;
    if (c.read) {
      EXPECT_EQ(bytes.size(), c.size);
    }
  }
}

// POSIX only: a sparse file and the child's peak memory.
#ifndef _WIN32
TEST_F(ProblemFileTest, OneGigabyteCollectionIsRefusedWithoutReadingIt) {
  { std::ofstream out(kProblemFileName, std::ios::binary); }
  std::filesystem::resize_file(kProblemFileName, std::uintmax_t{1} << 30);
  const testing::ChildResult r = testing::RunInChild([] {
    std::string bytes;
    GameState state;
    InitGameState(state);
    const bool game = ReadProblemFile(state, kProblemFileName);
    return std::string(ReadWholeFile(kProblemFileName, bytes) ? "read" : "refused") +
           (game ? " read" : " refused");
  });
  EXPECT_EQ(r.output, "refused refused");
  EXPECT_LT(r.peak_growth_kib, 16 * 1024);
}
#endif

}  // namespace
}  // namespace kuvela
