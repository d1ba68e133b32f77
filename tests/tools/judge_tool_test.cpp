// SPDX-License-Identifier: MIT
// kuvela-tool judge on real input: output format, the state each case gets,
// and the exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judge_case_text.hpp"
#include "run_tool.hpp"

namespace kuvela {
namespace {

using testing::CaseText;
using testing::Lines;
using testing::RunTool;

// Cases whose answer follows from White's ladder alone.
struct Judged {
  const char* what;
  std::string input;
  // Expected output without its line end: three numbers that classify Black's move, then the
  // reply's x, y and flag. Without a reply the line stops after the first three.
  std::string line;
};

// B on x = 4 to 7 plus the move at 8 makes five, so the first number is 5; 3, 4, 5, 7 and 8 plus
// the move at 6 make 6. In the blocking case Black then holds 5 to 8, which leaves 4 and 9 open,
// and White takes 4. The last two inputs differ only in the final number, 2 or 1, and that alone
// changes the reply.
TEST(JudgeTool, PrintsClassificationAndReplyPerCase) {
  const Judged cases[] = {
      {"empty board: the fallback takes the first free point from the centre",
       CaseText({}, "8 8 0 1"), "0 0 0 8 9 0"},
      {"exactly five: no reply", CaseText({{4, 8}, {"B B B B"}}, "8 8 0 1"), "5 0 0"},
      {"six in a row: no reply", CaseText({{3, 8}, {"B B B . B B"}}, "6 8 0 1"), "6 0 0"},
      {"White completes its own five first, with the flag",
       CaseText({{1, 1}, {"W W W W"}}, "12 12 0 1"), "0 0 0 5 1 1"},
      {"White blocks Black's five at the first point in x order",
       CaseText({{5, 8}, {"B B B"}}, "8 8 0 1"), "0 0 0 4 8 0"},
      {"the reply written for problem 7 on Black's second stone",
       CaseText({{9, 8}, {"W"}}, "3 3 7 2"), "0 0 0 6 11 0"},
      {"... but not on Black's first stone", CaseText({{9, 8}, {"W"}}, "3 3 7 1"), "0 0 0 8 8 0"},
  };
  for (const Judged& c : cases) {
    const auto run = RunTool({"judge"}, c.input);
    EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
    EXPECT_EQ(run.out, c.line + "\n") << c.what;
    EXPECT_EQ(run.err, "") << c.what;
  }
}

TEST(JudgeTool, EachCaseStartsFromAFreshState) {
  // The same case three times, with CR LF line ends and blank lines between:
  // the same answer each time, whatever the earlier cases left behind.
  std::string one = CaseText({{5, 8}, {"B B B"}}, "8 8 0 1");
  std::string crlf;
  for (char ch : one) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // This case comes right after one with three stones. Had B on 5 to 7 survived, the move at 8
  // would make four and draw the block at (4, 8) instead of (8, 9).
  const std::string empty = CaseText({}, "8 8 0 1");
  const auto run = RunTool({"judge"}, one + "\n" + crlf + "\r\n\r\n" + empty + one);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{"0 0 0 4 8 0", "0 0 0 4 8 0", "0 0 0 8 9 0", "0 0 0 4 8 0"}));
}

// The good first case is still answered although the second fails, and the run ends there: the
// first input closes with another good case whose answer must not appear.
TEST(JudgeTool, MalformedCaseStopsWithStatus2AfterTheEarlierOutput) {
  const std::string good = CaseText({}, "8 8 0 1");
  struct Case {
    const char* what;
    std::string input;
    std::string err;
  };
  const Case cases[] = {
      {"occupied point", good + CaseText({{1, 1}, {"B"}}, "1 1 0 1") + good,
       "kuvela-tool judge: case 2, line 32: the move point (1, 1) is not empty\n"},
      {"partial case at the end", good + "\n" + std::string(15, '.') + "\n",
       "kuvela-tool judge: case 2, line 19: input ends inside the case, at row 2\n"},
      {"short first row", good + "X\n",
       "kuvela-tool judge: case 2, line 17: row 1 is 1 characters long, not 15\n"},
  };
  for (const Case& c : cases) {
    const auto run = RunTool({"judge"}, c.input);
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_EQ(run.out, "0 0 0 8 9 0\n") << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
  }
}

// Blank lines alone are valid input, so the status is 0, not 2.
TEST(JudgeTool, EmptyInputJudgesNothing) {
  const auto run = RunTool({"judge"}, "\n\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST(ToolCommandLine, HelpAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    bool help;  // help text on standard output, else one line on standard error
  };
  const Case cases[] = {
      {{"--help"}, 0, true},         {{"judge", "--help"}, 0, true},
      {{"load", "--help"}, 0, true}, {{}, 2, false},
      {{"frobnicate"}, 2, false},    {{"judge", "extra"}, 2, false},
      {{"load", "extra"}, 2, false},
  };
  for (const Case& c : cases) {
    const auto run = RunTool(c.args, "");
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(run.status, c.status) << shown;
    if (c.help) {
      // With position 0, rfind can match only at the very start, so nothing may come before the
      // usage line.
      EXPECT_EQ(run.out.rfind("usage: kuvela-tool", 0), 0u) << shown;
      EXPECT_EQ(run.err, "") << shown;
    } else {
      EXPECT_EQ(run.out, "") << shown;
      EXPECT_EQ(Lines(run.err).size(), 1u) << shown << run.err;
    }
  }
}

}  // namespace
}  // namespace kuvela
