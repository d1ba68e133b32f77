// SPDX-License-Identifier: MIT
#include "tools/judge_input.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "judge_case_text.hpp"

namespace kuvela::tool {
namespace {

using testing::CaseText;

// The stones land in board[x][y], column first, with 1 for black and 2 for white. The move line
// sits at the upper end of its ranges, 15 15 109 3.
TEST(JudgeInput, ReadsBoardAndMoveLine) {
  // clang-format off
  const std::string text = CaseText({{1, 1}, {
      "B . . . . . . . . . . . . . W",
      ". . . . . . . . . . . . . . .",
      ". . W B",
  }}, "15 15 109 3");
  // clang-format on
  std::vector<JudgeCase> cases;
  std::string error;
  ASSERT_TRUE(ParseJudgeInput(text, cases, error)) << error;
  ASSERT_EQ(cases.size(), 1u);
  const JudgeCase& c = cases[0];
  EXPECT_EQ(c.board[1][1], 1);
  EXPECT_EQ(c.board[15][1], 2);
  EXPECT_EQ(c.board[3][3], 2);
  // Row 3 of the diagram has B as its fourth point. A parser that swapped the indices would leave
  // this point empty, whereas board[3][3] reads the same either way.
  EXPECT_EQ(c.board[4][3], 1);
  EXPECT_EQ(c.board[1][15], 0);
  EXPECT_EQ(c.x, 15);
  EXPECT_EQ(c.y, 15);
  EXPECT_EQ(c.problem, 109);
  EXPECT_EQ(c.moves, 3);
  EXPECT_EQ(c.number, 1);
  EXPECT_EQ(c.first_line, 1);
}

TEST(JudgeInput, BlankLinesCrLfAndAMissingLastLineEnd) {
  const std::string one = CaseText({{1, 1}, {"B"}}, "2 1 0 1");
  std::string crlf;
  for (char ch : one) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::string last = one;
  // Drops the final LF, so the input stops right after the last digit of the move line.
  last.pop_back();
  const std::string text = "\n  \n" + one + "\n\t\n" + crlf + "\r\n" + last;
  std::vector<JudgeCase> cases;
  std::string error;
  ASSERT_TRUE(ParseJudgeInput(text, cases, error)) << error;
  ASSERT_EQ(cases.size(), 3u);
  EXPECT_EQ(cases[0].first_line, 3);
  EXPECT_EQ(cases[1].first_line, 21);
  EXPECT_EQ(cases[2].first_line, 38);
  EXPECT_EQ(cases[2].number, 3);
  for (const JudgeCase& c : cases) {
    EXPECT_EQ(c.board[1][1], 1);
    EXPECT_EQ(c.x, 2);
  }
  // Input without a case is a success that delivers nothing. The calls share this vector, so one
  // check at the end covers them.
  std::vector<JudgeCase> none;
  EXPECT_TRUE(ParseJudgeInput("", none, error));
  EXPECT_TRUE(ParseJudgeInput("\n\r\n", none, error));
  // A blank line stays blank however long it is.
  EXPECT_TRUE(ParseJudgeInput(std::string(5000, ' ') + "\t\r\n", none, error)) << error;
  EXPECT_TRUE(none.empty());
}

TEST(JudgeInput, MalformedCasesNameCaseAndLine) {
  const std::string good = CaseText({}, "8 8 0 1");
  const std::string row = std::string(15, '.') + "\n";
  std::string rows14;
  for (int i = 0; i < 14; ++i) rows14 += row;
  struct Case {
    const char* what;
    std::string second;  // the second case of the input; the first is good
    std::string message;
  };
  // Lengths slightly off, such as 14 or 16, are given exactly, while 67 characters already count
  // as far more than 15. Where input ends early, the line named is the one that would have come
  // next: three rows fill 17 to 19, so the message says 20.
  const Case cases[] = {
      {"short row", rows14 + "..............\n8 8 0 1\n",
       "case 2, line 31: row 15 is 14 characters long, not 15"},
      {"long row", "................\n", "case 2, line 17: row 1 is 16 characters long, not 15"},
      {"very long row", std::string(100000, '.') + "\n",
       "case 2, line 17: row 1 is far more than 15 characters long, not 15"},
      {"unknown character", ".......b.......\n",
       "case 2, line 17: row 1, column 8: unknown character 'b' (expected '.', 'B' or 'W')"},
      {"stray CR", rows14 + "..\r............\n",
       "case 2, line 31: row 15, column 3: unknown character \\x0d (expected '.', 'B' or 'W')"},
      {"blank line inside a case", row + "\n",
       "case 2, line 18: row 2 is 0 characters long, not 15"},
      // Text after blanks makes a line no blank line, however many blanks
      // come first.
      {"blanks then text", std::string(10, ' ') + "junk\n",
       "case 2, line 17: row 1 is 14 characters long, not 15"},
      {"many blanks then text", std::string(5000, ' ') + "junk\n",
       "case 2, line 17: row 1 is far more than 15 characters long, not 15"},
      {"many blanks then a tab and text", std::string(65, ' ') + "\tx\n",
       "case 2, line 17: row 1 is far more than 15 characters long, not 15"},
      {"occupied point", CaseText({{8, 8}, {"W"}}, "8 8 0 1"),
       "case 2, line 32: the move point (8, 8) is not empty"},
      {"input ends after 3 rows", row + row + row,
       "case 2, line 20: input ends inside the case, at row 4"},
      {"input ends before the move line", rows14 + row,
       "case 2, line 32: input ends inside the case, before the line 'x y problem moves'"},
  };
  // A second case whose fifteen rows are good and whose move line is not;
  // that line is the input's line 32.
  struct MoveLine {
    const char* what;
    const char* line;
    const char* message;
  };
  // Fields are judged from left to right before a surplus one is noticed: "8  8 0 1" splits at
  // single spaces into five, yet the empty second one is reported as y. The last entry does not
  // fit in 64 bits and must still be out of range, with its digits unchanged.
  const MoveLine moveLines[] = {
      {"x not an integer", "a 8 0 1", "x is not an integer: 'a'"},
      {"sign alone", "8 - 0 1", "y is not an integer: '-'"},
      {"double space", "8  8 0 1", "y is not an integer: ''"},
      {"three numbers", "8 8 0",
       "expected four integers 'x y problem moves' separated by single spaces"},
      {"five numbers", "8 8 0 1 1",
       "expected four integers 'x y problem moves' separated by single spaces"},
      {"trailing space", "8 8 0 1 ",
       "expected four integers 'x y problem moves' separated by single spaces"},
      {"x zero", "0 8 0 1", "x = 0 is out of range 1..15"},
      {"y 16", "8 16 0 1", "y = 16 is out of range 1..15"},
      {"problem 110", "8 8 110 1", "problem = 110 is out of range 0..109"},
      {"problem negative", "8 8 -1 1", "problem = -1 is out of range 0..109"},
      {"moves 0", "8 8 0 0", "moves = 0 is out of range 1..3"},
      {"moves 4", "8 8 0 4", "moves = 4 is out of range 1..3"},
      {"huge number", "8 8 0 99999999999999999999",
       "moves = 99999999999999999999 is out of range 1..3"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const MoveLine& m : moveLines)
    all.push_back(
        {m.what, rows14 + row + m.line + "\n", std::string("case 2, line 32: ") + m.message});
  for (const Case& c : all) {
    std::vector<JudgeCase> parsed;
    std::string error;
    EXPECT_FALSE(ParseJudgeInput(good + c.second, parsed, error)) << c.what;
    EXPECT_EQ(error, c.message) << c.what;
    // The good case before it was delivered.
    EXPECT_EQ(parsed.size(), 1u) << c.what;
  }
}

// A complete good case follows the bad line. The second call must not pick it up: an error is
// final for the reader, and the first message stays.
TEST(JudgeInput, StaysFailedAfterAnError) {
  std::istringstream in("x\n" + CaseText({}, "8 8 0 1"));
  JudgeInputReader reader(in);
  JudgeCase c;
  EXPECT_EQ(reader.Next(c), JudgeInputReader::Result::kError);
  EXPECT_EQ(reader.Next(c), JudgeInputReader::Result::kError);
  // The line "x" is both too short and an unknown character; the length is what gets reported.
  EXPECT_EQ(reader.error(), "case 1, line 1: row 1 is 1 characters long, not 15");
}

}  // namespace
}  // namespace kuvela::tool
