// SPDX-License-Identifier: MIT
// kuvela-tool load in a folder of real files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "run_tool.hpp"
#include "support/problem_record.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

using testing::Lines;
using testing::RunTool;

using testing::kEmptyRow;
// An empty row as the tool prints it: fifteen numbers with single spaces between them, where the
// file holds 45 digits without a break.
const std::string kZeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

class LoadToolTest : public ::testing::Test {
 protected:
  void Write(const char* name, const std::string& bytes) {
    testing::WriteBytes(folder_.path() / name, bytes);
  }
  // A record whose first row token is `first_row`, the rest empty.
  static std::string Record(const std::string& heading, const std::string& first_row) {
    return testing::Record(heading, "note", "hint", {first_row});
  }

  // Members are initialised in the order they are declared, and dir_ takes its path from folder_,
  // so folder_ must stay first. GoogleTest builds a new fixture for each test, so no test finds
  // another's files.
  testing::TempFolder folder_{"kuvela-load"};
  const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(LoadToolTest, PrintsEveryProblemWithItsTextsAsBytes) {
  Write("kuvela31.PZL",
        Record("[ab]", "001002009016240" + std::string(30, '0')) + Record("plain", kEmptyRow));
  // The first line sets the sound, off for zeros and on for dashes. One mark per problem follows.
  // The first problem's mark counts as solved and the second's dashes do not, which makes 2 the
  // current problem.
  Write("kuvela31.DAT", "00000000\r\n正解済み\r\n--------\r\n"_cp932);
  const auto run = RunTool({"load"}, "", dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  // One status line, then sixteen lines per problem: its texts and its fifteen rows. Problem 2
  // therefore begins at index 1 + 16 = 17, and the ASSERT keeps the indexing below within the
  // output.
  ASSERT_EQ(lines.size(), 1u + 2u * 16u);
  EXPECT_EQ(lines[0], "status 0 count 2 current 2 sound off");
  EXPECT_EQ(lines[1],
            "problem 1 author 6162 note 6e6f7465 hint 68696e74 mark 90b389f08dcf82dd solved 1");
  // A cell is three digits in the file and prints without leading zeros: 001 002 009 016 240
  // becomes 1 2 9 16 240, and the ten cells of 000 follow.
  EXPECT_EQ(lines[2], "1 2 9 16 240 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(lines[3], kZeros);
  EXPECT_EQ(lines[17],
            "problem 2 author - note 6e6f7465 hint 68696e74 mark 2d2d2d2d2d2d2d2d solved 0");
}

TEST_F(LoadToolTest, FailedLoadsPrintWhatWasReadAndExit1) {
  struct Case {
    const char* what;
    std::string problems;           // empty: no problem file
    std::string progress;           // empty: no progress file
    std::vector<std::string> head;  // first lines expected
    // Counts the problems shown, not the count on the status line: the cut second record gives
    // count 0 but still 1 + 2 * 16 = 33 lines.
    std::size_t lines;
  };
  const std::string rec = Record("[a]", kEmptyRow);
  const Case cases[] = {
      {"no problem file", "", "--------\r\n", {"status 1 count 0 current 1 sound on"}, 1},
      {"no progress file",
       rec,
       "",
       {"status 2 count 1 current 1 sound on",
        "problem 1 author 61 note 6e6f7465 hint 68696e74 mark - solved 0"},
       17},
      {"second record cut after its note",
       rec + "[b]\r\nnote2\r\n",
       "--------\r\n",
       {"status 2 count 0 current 1 sound on",
        "problem 1 author 61 note 6e6f7465 hint 68696e74 mark - solved 0"},
       33},
      {"progress short of the last mark",
       rec + rec,
       "00000000\r\n正解済み\r\n"_cp932,
       {"status 2 count 2 current 1 sound off",
        "problem 1 author 61 note 6e6f7465 hint 68696e74 mark 90b389f08dcf82dd solved 1"},
       33},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so the last case's files must go first, or a case without a file
    // would find the old one. Removing a file that is not there is no error.
    std::filesystem::remove(dir_ / "kuvela31.PZL");
    std::filesystem::remove(dir_ / "kuvela31.DAT");
    if (!c.problems.empty()) Write("kuvela31.PZL", c.problems);
    if (!c.progress.empty()) Write("kuvela31.DAT", c.progress);
    const auto run = RunTool({"load"}, "", dir_);
    EXPECT_EQ(run.status, 1) << c.what;
    const auto lines = Lines(run.out);
    EXPECT_EQ(lines.size(), c.lines) << c.what;
    // Stops at the shorter of the two lists, so output that is too short fails the size check
    // above and is not read past its end.
    for (std::size_t i = 0; i < c.head.size() && i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], c.head[i]) << c.what;
    }
  }
  // The broken record's part that was read is shown too.
  Write("kuvela31.PZL", rec + "[b]\r\nnote2\r\n");
  Write("kuvela31.DAT", "--------\r\n");
  const auto lines = Lines(RunTool({"load"}, "", dir_).out);
  // Index 17 is the second record's line. Its hint was never reached and prints as a dash, as does
  // its missing mark.
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[17], "problem 2 author 62 note 6e6f746532 hint - mark - solved 0");
}

TEST_F(LoadToolTest, AllSolvedStartsAtProblemOne) {
  Write("kuvela31.PZL", Record("[a]", kEmptyRow) + Record("[b]", kEmptyRow));
  Write("kuvela31.DAT", "--------\r\n済\r\n済\r\n"_cp932);
  const auto run = RunTool({"load"}, "", dir_);
  EXPECT_EQ(run.status, 0);
  // With no problem left to solve, the current one goes back to 1 and does not run past the count.
  EXPECT_EQ(Lines(run.out).at(0), "status 0 count 2 current 1 sound on");
}

}  // namespace
}  // namespace kuvela
