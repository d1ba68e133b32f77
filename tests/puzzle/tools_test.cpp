// SPDX-License-Identifier: MIT
// The collection commands of kuvela-tool, run as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "puzzle/collection.hpp"
#include "puzzle/generator.hpp"
#include "puzzle/measures.hpp"
#include "support/child_process.hpp"
#include "tests/puzzle/fixtures.hpp"

namespace kuvela::puzzle {
namespace {

using kuvela::testing::TempFolder;
using testing::FixtureProblem;

using kuvela::testing::ProgramRun;

// Runs kuvela-tool with `args` (words separated by blanks), standard input
// empty, in a UTF-8 locale.
ProgramRun Tool(const std::string& args) {
  // Words are split at whitespace only, with no quoting, so a path holding a blank would reach the
  // tool as two arguments. The program comes first, as argv[0].
  std::vector<std::string> argv = {KUVELA_TOOL};
  std::istringstream words(args);
  for (std::string word; words >> word;) argv.push_back(word);
  return kuvela::testing::RunProgram(argv, "", std::filesystem::current_path(),
                                     {{"LC_ALL", "C.UTF-8"}});
}

// Writes c.PZL and a fresh c.DAT for the same number of problems, but returns only the
// collection's path; tests name c.DAT themselves. A second call in the same folder replaces both
// files.
std::string WriteFixtures(const TempFolder& dir, std::vector<Problem> problems) {
  const std::string path = dir / "c.PZL";
  WriteFile(path, FormatCollection(problems));
  WriteFile(dir / "c.DAT", FormatFreshProgress(static_cast<int>(problems.size())));
  return path;
}

// The second problem is an empty board, which gives the run over the whole file a position with no
// win: status 0 when the one problem asked for is won, 1 when a position has none, 2 when the
// request itself cannot be met.
TEST(ToolSolve, PrintsTheWinningFirstMovesAndALine) {
  TempFolder dir;
  Problem unwinnable = FixtureProblem(2);
  unwinnable.cells = Cells{};
  const std::string file = WriteFixtures(dir, {FixtureProblem(1), unwinnable});
  ProgramRun r = Tool("solve " + file + " 1");
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind with position 0 can match only at the start, so comparing it with 0 tests for a prefix
  // and leaves the rest of the line free. The same idiom is used throughout these tests.
  EXPECT_EQ(r.out.rfind("1: win; first moves 11,5; line B11,5 W14,2 B9,5 W10,5 ", 0), 0u) << r.out;
  r = Tool("solve " + file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\n2: no win\n"), std::string::npos) << r.out;
  // The collection holds two problems, so number 3 is out of range.
  EXPECT_EQ(Tool("solve " + file + " 3").status, 2);
  EXPECT_EQ(Tool("solve " + dir / "missing").status, 2);
}

// The two fixtures hold the same position, so the later one is reported against the earlier and
// the output is exactly that one line.
TEST(ToolCheck, ExitsOneWithOneLinePerFinding) {
  TempFolder dir;
  const std::string file = WriteFixtures(dir, {FixtureProblem(1), FixtureProblem(2)});
  ProgramRun r = Tool("check " + file + " " + dir / "c.DAT");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "2: the same position as problem 1\n");
  // A fresh progress file for 0 problems has 1 token, while the two problems in the collection
  // need 3: one for each problem and one more.
  WriteFile(dir / "c.DAT", FormatFreshProgress(0));
  r = Tool("check " + file + " " + dir / "c.DAT");
  EXPECT_EQ(r.out.rfind("0: the progress file holds 1 tokens; 3 are needed", 0), 0u) << r.out;
}

TEST(ToolGenerate, SameSeedSameProblemsAndNothingButResultsOffATerminal) {
  TempFolder dir;
  const ProgramRun a = Tool("generate --seed 5 --count 2");
  // The options are given in the other order as well, so equal output shows that neither the order
  // nor the run itself influences the result.
  const ProgramRun b = Tool("generate --count 2 --seed 5");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.out.rfind("No.1[\x8E\xA9\x93\xAE\x90\xB6\x90\xAC]\r\n", 0), 0u);  // 自動生成 in CP932
  // The output is stored byte for byte, so the check below reads what a user redirecting to a file
  // would have. The progress file must be made for 2 problems to match --count 2, or check would
  // report it.
  WriteFile(dir / "g.PZL", a.out);
  WriteFile(dir / "g.DAT", FormatFreshProgress(2));
  const ProgramRun check = Tool("check " + dir / "g.PZL" + " " + dir / "g.DAT");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(Tool("generate --seed 6 --count 2").out, a.out);
  EXPECT_EQ(Tool("generate --count x").status, 2);
}

// What the harder sets ask for: a least difficulty, keys that are not
// fours, and no board of another collection, not even turned or mirrored.
TEST(ToolGenerate, KeepsOnlyWhatTheOptionsAskForAndLeavesOutExcludedBoards) {
  TempFolder dir;
  const ProgramRun a = Tool("generate --seed 5 --count 3");
  ASSERT_EQ(a.status, 0) << a.err;
  WriteFile(dir / "a.PZL", a.out);
  std::vector<Problem> first, mirrored;
  std::string error;
  ASSERT_TRUE(LoadCollection(dir / "a.PZL", first, error)) << error;
  for (Problem p : first) {
    // Mirrors the board left to right: column x takes column 16 - x, so 1 takes 15 and 8 keeps
    // itself. The problem is pushed only after the loop, so mirrored.size() is still its own index
    // in first, and reading from first avoids columns already overwritten in p.
    for (int x = 1; x <= kBoardSize; ++x)
      for (int y = 1; y <= kBoardSize; ++y) p.cells[x][y] = first[mirrored.size()].cells[16 - x][y];
    mirrored.push_back(p);
  }
  WriteFile(dir / "m.PZL", FormatCollection(mirrored));

  // The seed and count are those of the first run, which would give the same problems again; only
  // the excluded file, holding them mirrored, can turn the search elsewhere.
  const ProgramRun b = Tool("generate --seed 5 --count 3 --exclude=" + dir / "m.PZL");
  ASSERT_EQ(b.status, 0) << b.err;
  WriteFile(dir / "b.PZL", b.out);
  std::vector<Problem> second;
  ASSERT_TRUE(LoadCollection(dir / "b.PZL", second, error)) << error;
  // Compared by symmetry key against the unmirrored originals, so a turned or mirrored copy counts
  // as a repeat too.
  for (const Problem& p : second)
    for (const Problem& q : first) EXPECT_NE(SymmetryKey(p.cells), SymmetryKey(q.cells));

  const ProgramRun hard = Tool("generate --seed 5 --count 2 --min-difficulty 12 --clutter 2");
  ASSERT_EQ(hard.status, 0) << hard.err;
  WriteFile(dir / "h.PZL", hard.out);
  const ProgramRun threes = Tool("generate --seed 5 --count 1 --three-percent 100 --three-keys");
  ASSERT_EQ(threes.status, 0) << threes.err;
  WriteFile(dir / "t.PZL", threes.out);
  // Each entry is a file, the least difficulty its problems must have, and whether the key must
  // not be a four. The least of 0 for t.PZL sets no real demand, since that run asked for none.
  for (const auto& [file, least, three_keys] :
       {std::tuple{"h.PZL", 12, false}, std::tuple{"t.PZL", 0, true}}) {
    std::vector<Problem> made;
    ASSERT_TRUE(LoadCollection(dir / file, made, error)) << error;
    for (std::size_t i = 0; i < made.size(); ++i) {
      Features f;
      // Confirm takes the problem's number counted from 1 and fills f, which the checks after it
      // read; hence an ASSERT, so that they never judge features that were not filled in.
      ASSERT_TRUE(Confirm(made[i].cells, static_cast<int>(i + 1), f)) << file;
      EXPECT_GE(Difficulty(f), least) << file;
      if (three_keys) {
        EXPECT_NE(f.key_kind, 1) << file;
      }
    }
  }
  // An exclusion file that cannot be read is a failure of the run, status 1; option values out of
  // range or not a number are wrong usage, status 2.
  EXPECT_EQ(Tool("generate --exclude=" + dir / "missing.PZL").status, 1);
  EXPECT_EQ(Tool("generate --clutter 99").status, 2);
  EXPECT_EQ(Tool("generate --min-difficulty x").status, 2);
}

// What cannot be found is said, with nothing written, within the time
// given: the least difficulty asked is beyond any problem's measure.
TEST(ToolGenerate, GivesUpWithAMessageWhenWhatIsAskedCannotBeFound) {
  TempFolder dir;
  const ProgramRun r = Tool(
      "generate --seed 5 --count 1 --min-difficulty 1000 --seconds 2 --output " + dir / "none.PZL");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("kuvela-tool generate: gave up after ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(": only 0 of 1 problems meet what was asked ("), std::string::npos) << r.err;
  // Giving up must not leave even an empty output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "none.PZL"));
  // A grown set whose choice misses its targets says which.
  const ProgramRun grown = Tool("generate --grow --seed 5 --count 3 --tries 256");
  // Without --keep-best a set that misses its targets is a failure: status 1 and no problems on
  // standard output. The grown runs in the tests below pass --keep-best and expect status 0.
  EXPECT_EQ(grown.status, 1);
  EXPECT_EQ(grown.out, "");
  EXPECT_NE(grown.err.find("misses the targets: "), std::string::npos) << grown.err;
}

// Grown positions look like play: as many black stones as white, one group
// with nothing alone, nothing on the two outer lines; each is confirmed,
// and the same seed gives the same set.
TEST(ToolGenerate, GrownPositionsLookLikePlay) {
  TempFolder dir;
  const std::string args = "generate --grow --seed 7 --count 3 --tries 256 --keep-best";
  const ProgramRun a = Tool(args);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(Tool(args).out, a.out);
  WriteFile(dir / "g.PZL", a.out);
  std::vector<Problem> made;
  std::string error;
  ASSERT_TRUE(LoadCollection(dir / "g.PZL", made, error)) << error;
  ASSERT_EQ(made.size(), 3u);
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE("problem " + std::to_string(i + 1));
    Features f;
    EXPECT_TRUE(Confirm(made[i].cells, static_cast<int>(i + 1), f));
    std::vector<Point> stones;
    int blacks = 0, whites = 0;
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        const int v = made[i].cells[x][y];
        // A cell may hold something other than a stone, such as a scripted answer, so anything but
        // the two colours is skipped and not counted.
        if (v != CellBlack && v != CellWhite) continue;
        stones.push_back({x, y});
        (v == CellBlack ? blacks : whites) += 1;
        EXPECT_TRUE(x > 2 && x < 14 && y > 2 && y < 14) << x << "," << y;
      }
    }
    EXPECT_EQ(blacks, whites);
    // The larger of the two coordinate differences, so a diagonal step counts as 1: (5,5) and
    // (7,6) are 2 apart.
    auto apart = [](Point p, Point q) {
      return std::max(std::abs(p.x - q.x), std::abs(p.y - q.y));
    };
    // Flood fill from the first stone, where a gap of one point still links two stones. A stone is
    // marked when it is put on the list, not when taken off, so it is queued once at most.
    std::vector<char> reached(stones.size());
    std::vector<std::size_t> todo{0};
    reached[0] = 1;
    while (!todo.empty()) {
      const std::size_t k = todo.back();
      todo.pop_back();
      for (std::size_t j = 0; j < stones.size(); ++j)
        if (!reached[j] && apart(stones[k], stones[j]) <= 2) todo.push_back(j), reached[j] = 1;
    }
    for (std::size_t k = 0; k < stones.size(); ++k) {
      EXPECT_TRUE(reached[k]) << "not in the group: " << stones[k].x << "," << stones[k].y;
      // Stricter than the group test: (5,5) and (7,5) are linked there, yet each is alone here
      // unless a stone touches it. The stone itself is at distance 0 and does not count.
      int neighbours = 0;
      for (const Point& q : stones) neighbours += apart(stones[k], q) == 1 ? 1 : 0;
      EXPECT_GT(neighbours, 0) << "alone: " << stones[k].x << "," << stones[k].y;
    }
  }
  // Excluded by shape: the same positions moved one point are left out.
  std::vector<Problem> moved = made;
  // Moves each position one column up in x. Column 1 stays empty from the zeroed board, and column
  // 15 falls off without losing a stone, because stones were checked above to lie between 3 and
  // 13.
  for (Problem& p : moved) {
    Cells c{};
    for (int x = 2; x <= kBoardSize; ++x)
      for (int y = 1; y <= kBoardSize; ++y) c[x][y] = p.cells[x - 1][y];
    p.cells = c;
  }
  WriteFile(dir / "m.PZL", FormatCollection(moved));
  const ProgramRun b = Tool(args + " --exclude=" + dir / "m.PZL");
  ASSERT_EQ(b.status, 0) << b.err;
  WriteFile(dir / "b.PZL", b.out);
  std::vector<Problem> again;
  ASSERT_TRUE(LoadCollection(dir / "b.PZL", again, error)) << error;
  for (const Problem& p : again)
    for (const Problem& q : made) EXPECT_NE(ShapeKey(p.cells), ShapeKey(q.cells));
}

// Each guarded pair adds a black stone that would give Black a second way
// to win and the White stone that stops it: the colours stay even, and
// fewer of the White stones change nothing when taken away.
TEST(ToolGenerate, GuardedPairsLeaveFewerWhiteStonesThatChangeNothing) {
  TempFolder dir;
  const std::string args = "generate --grow --seed 7 --count 4 --tries 256 --keep-best";
  // Index 0 is the run without guarded pairs, index 1 the run with them. Seed and all other
  // options are shared, so the shares differ through that option alone.
  double share[2] = {0, 0};
  for (int guarded = 0; guarded < 2; ++guarded) {
    SCOPED_TRACE(guarded ? "guarded" : "plain");
    const ProgramRun r = Tool(args + (guarded ? " --guarded-pairs 6" : ""));
    ASSERT_EQ(r.status, 0) << r.err;
    WriteFile(dir / "g.PZL", r.out);
    std::vector<Problem> made;
    std::string error;
    ASSERT_TRUE(LoadCollection(dir / "g.PZL", made, error)) << error;
    ASSERT_EQ(made.size(), 4u);
    int whites = 0, idle = 0;
    for (const ProblemMeasures& m : MeasureProblems(made)) {
      EXPECT_TRUE(m.unique_key());
      EXPECT_EQ(m.black_stones, m.white_stones);
      EXPECT_EQ(m.groups, 1);
      EXPECT_TRUE(m.isolated.empty());
      whites += m.white_stones;
      idle += static_cast<int>(m.idle_whites.size());
    }
    // Idle stones are summed over the whole set before dividing, so a problem with more White
    // stones weighs more than one with few.
    share[guarded] = static_cast<double>(idle) / whites;
  }
  // The drop must exceed five percentage points: with a plain share of 0.30, the guarded one has
  // to be below 0.25.
  EXPECT_LT(share[1], share[0] - 0.05);
}

TEST(ToolShow, DrawsTheBoardWithTextsInUtf8AndNumbersTheSolution) {
  TempFolder dir;
  Problem p = FixtureProblem(1);
  p.note = "\x94\x92\x82\xCC\x8E\x6C";  // 白の四 in CP932
  // The cell's value is 15 * 3 + 3 = 48. The board then shows * at (1,1), and the line below it
  // spells out the answer.
  p.cells[1][1] = 15 * 3 + 3;           // scripted: answers at (3,3)
  const std::string file = WriteFixtures(dir, {p});
  ProgramRun r = Tool("show " + file + " 1 --ascii");
  ASSERT_EQ(r.status, 0) << r.err;
  // The source is compiled to CP932 literals; the tool writes UTF-8.
  const std::u8string note = u8"note: 白の四\n";
  EXPECT_NE(r.out.find(std::string(note.begin(), note.end())), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     1  2  3  4  5  6  7  8  9 10 11 12 13 14 15\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n  1  *  .  .  .  .  .  .  .  .  .  .  .  .  .  X\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("* (1,1): White answers (3,3)"), std::string::npos);
  r = Tool("show " + file + " 1 --solution");
  // The numbers follow the line that solve prints for this problem: B11,5 is B1 in column 11, B9,5
  // is B3 and W10,5 is W4. W2 at (14,2) belongs to another row.
  EXPECT_NE(r.out.find("\n  5  .  .  .  .  .  .  \xE2\x97\x8B  \xE2\x97\x8F B3 W4 B1"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Tool("show " + file + " 2").status, 2);
}

// Warnings are printed as such and leave a sound file's status 0; an error
// beside them still gives 1. --measures prints the table's header and a row.
TEST(ToolCheck, WarningsLeaveTheStatusAndMeasuresPrintARowPerFile) {
  TempFolder dir;
  Problem other = FixtureProblem(2);
  // The extra stone makes the second position differ from the first; without it the duplicate
  // would be an error and the status 1.
  other.cells[1][15] = CellBlack;
  const std::string file = WriteFixtures(dir, {FixtureProblem(1), other});
  ProgramRun r = Tool("check --warnings " + file + " " + dir / "c.DAT");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("1: warning: 4 isolated stones (nothing on the 8 points around) at "
                       "(5,3) (6,8) (10,6) (15,1)\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Tool("check " + file + " " + dir / "c.DAT").out, "");
  // This rewrites c.PZL and c.DAT in the same folder, so file and twice now name the same path,
  // and later runs with either read the duplicated pair.
  const std::string twice = WriteFixtures(dir, {FixtureProblem(1), FixtureProblem(2)});
  r = Tool("check --warnings " + twice + " " + dir / "c.DAT");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("2: the same position as problem 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2: warning: "), std::string::npos) << r.out;
  EXPECT_EQ(Tool("check " + file + " " + dir / "c.DAT" + " extra").status, 2);

  // With --measures the arguments are collections, with no progress file among them, and the
  // duplicate that gave status 1 above leaves it at 0. Naming one file twice is allowed.
  r = Tool("check --measures " + twice + " " + twice);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("| set | equal counts | isolated |", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\n| " + twice + " | 0 % | 33 % | 100 % |"), std::string::npos) << r.out;
}

// retext changes the notes and hints and nothing else.
TEST(ToolRetext, RewritesOnlyTheNotesAndHints) {
  TempFolder dir;
  Problem other = FixtureProblem(2);
  other.cells[1][15] = CellBlack;
  const std::string file = WriteFixtures(dir, {FixtureProblem(1), other});
  const ProgramRun r = Tool("retext " + file + " --output " + dir / "out.PZL");
  EXPECT_EQ(r.status, 0) << r.err;
  // The input is loaded only after the run, which is sound as a record of the old texts because
  // the tool was told to write to another file.
  std::vector<Problem> before, after;
  std::string error;
  ASSERT_TRUE(LoadCollection(file, before, error));
  ASSERT_TRUE(LoadCollection(dir / "out.PZL", after, error)) << error;
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(after[i].heading, before[i].heading);
    EXPECT_EQ(after[i].cells, before[i].cells);
    EXPECT_NE(after[i].hint, before[i].hint);
  }
  EXPECT_NE(after[0].hint, after[1].hint);  // the same problem, two wordings
  // The output path is required: without --output the command is refused as wrong usage.
  EXPECT_EQ(Tool("retext " + file).status, 2);
}

}  // namespace
}  // namespace kuvela::puzzle
