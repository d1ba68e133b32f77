// SPDX-License-Identifier: MIT
// The input of `kuvela-tool judge`: engine cases, each 15 board rows and a
// line "x y problem moves".
//
//   ...............     row y = 1, column x = 1 first
//   .......B.......     '.' empty, 'B' black stone, 'W' white stone
//   ...   (15 rows)
//   8 7 0 1             Black's move (8, 7), CurrentProblem 0, MoveCount 1
//
// Blank lines (empty, or blanks and tabs only, up to a mebibyte) between
// cases are ignored; lines end in LF or CR LF; the last line may lack its
// line end. A case cut off by the end of the input is malformed. The parser
// never exits the process: a malformed case gives a one-line message naming
// the case and the input line. It reads a bounded number of bytes past the
// start of any line before it knows the line is malformed, so an input that
// never ends a line (/dev/zero) ends the reading at once.
#ifndef KUVELA_TOOLS_JUDGE_INPUT_HPP
#define KUVELA_TOOLS_JUDGE_INPUT_HPP

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kuvela::tool {

struct JudgeCase {
  std::int32_t board[16][16] = {};  // [x][y]; 1..15 used, 0 empty, 1 black, 2 white
  int x = 0;
  int y = 0;
  int problem = 0;     // CurrentProblem, 0..109
  int moves = 0;       // MoveCount, 1..3
  int number = 0;      // 1 for the first case of the input
  int first_line = 0;  // input line of its first row, from 1
};

class JudgeInputReader {
 public:
  enum class Result { kCase, kEnd, kError };

  // Reads `in` as it goes; it must outlive the reader.
  explicit JudgeInputReader(std::istream& in) : in_(in) {}

  // The next case. After kError, error() holds the message ("case N, line
  // L: ...") and every further call gives kError again.
  Result Next(JudgeCase& c);
  const std::string& error() const { return error_; }

 private:
  // false at the end of the input. A line longer than kMaxLine keeps its
  // first kMaxLine + 1 bytes, which is enough to call it malformed, and is
  // read no further once it has more than kMaxLine bytes and is not blank;
  // line_blank_ tells whether the whole line was blank. A blank line is
  // read up to kMaxBlankLine bytes; a longer one sets line_endless_.
  bool ReadLine(std::string& line);
  Result Fail(int case_number, const std::string& what);

  static constexpr std::size_t kMaxLine = 64;
  static constexpr std::size_t kMaxBlankLine = 1 << 20;
  std::istream& in_;
  int line_number_ = 0;
  int cases_ = 0;
  bool line_blank_ = false;    // the line last read: blanks and tabs only, its CR LF aside
  bool line_endless_ = false;  // the line last read: blank past kMaxBlankLine, cut there
  bool failed_ = false;
  std::string error_;
};

// The whole input at once: every case up to the first malformed one. false
// and a message when there is one.
bool ParseJudgeInput(std::string_view bytes, std::vector<JudgeCase>& cases, std::string& error);

}  // namespace kuvela::tool

#endif  // KUVELA_TOOLS_JUDGE_INPUT_HPP
