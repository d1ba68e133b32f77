// SPDX-License-Identifier: MIT
#include "tools/judge_input.hpp"

#include <cstdio>
#include <sstream>

namespace kuvela::tool {

namespace {

// Parses judge cases one at a time from a stream, with messages that name the case and the input
// line. Next skips blank lines before a case, then takes 15 rows and the move line through
// ReadLine, which keeps the line number and blankness that Next and Fail rely on. Once a case has
// begun, a blank line is a row of the wrong length. ParseJudgeInput runs the same reader over a
// string.
constexpr int kRows = 15;

// A byte as a message shows it: itself when printable ASCII, else \xNN.
std::string Shown(char c) {
  // Where char is signed, a byte such as 0xE3 would be negative and print as more than two hex
  // digits; the cast keeps it at 227.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02x", u);
  return buf;
}

// A decimal integer: an optional '-' and digits. Values beyond any range the
// case allows are clamped, which keeps them out of range.
bool ParseInteger(std::string_view text, long long& value) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  // Refuses both an empty text and a lone '-'.
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // Growth stops once v reaches 1000000000, so it never passes 9999999999: no overflow, and
    // still far above the highest limit, 109. Later characters must still be digits.
    if (v < 1000000000LL) v = v * 10 + (text[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool JudgeInputReader::ReadLine(std::string& line) {
  line.clear();
  line_endless_ = false;
  std::streambuf* buf = in_.rdbuf();
  using Traits = std::streambuf::traits_type;
  int c = buf->sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return false;
  ++line_number_;
  // Blankness is decided on the whole line, not on the part kept: blanks
  // past the kept length may still hide text behind them.
  line_blank_ = true;
  bool cr_last = false;
  std::size_t length = 0;
  while (!Traits::eq_int_type(c, Traits::eof()) && c != '\n') {
    if (line.size() <= kMaxLine) line.push_back(Traits::to_char_type(c));
    // A CR counts as blank only as the line end of CR LF.
    if (cr_last) line_blank_ = false;
    cr_last = c == '\r';
    if (c != ' ' && c != '\t' && c != '\r') line_blank_ = false;
    // The rest of a line is read only while it may still be blank: what is
    // kept already makes a longer line malformed, and an input that never
    // ends its line (/dev/zero) must not be read for ever.
    if (++length > kMaxLine && !line_blank_) break;
    if (length > kMaxBlankLine) {
      line_endless_ = true;
      break;
    }
    c = buf->sbumpc();
  }
  if (!line.empty() && line.size() <= kMaxLine && line.back() == '\r') line.pop_back();
  return true;
}

JudgeInputReader::Result JudgeInputReader::Fail(int case_number, const std::string& what) {
  failed_ = true;
  error_ = "case " + std::to_string(case_number) + ", line " + std::to_string(line_number_) + ": " +
           what;
  return Result::kError;
}

JudgeInputReader::Result JudgeInputReader::Next(JudgeCase& c) {
  if (failed_) return Result::kError;
  std::string line;
  do {
    if (!ReadLine(line)) return Result::kEnd;
    if (line_endless_)
      return Fail(cases_ + 1,
                  "a blank line of more than " + std::to_string(kMaxBlankLine) + " bytes");
  } while (line_blank_);

  c = JudgeCase{};
  c.number = ++cases_;
  c.first_line = line_number_;
  for (int y = 1; y <= kRows; ++y) {
    if (y > 1 && !ReadLine(line)) {
      ++line_number_;
      return Fail(c.number, "input ends inside the case, at row " + std::to_string(y));
    }
    if (line.size() != kRows) {
      return Fail(c.number,
                  "row " + std::to_string(y) + " is " +
                      (line.size() > kMaxLine ? "far more than 15" : std::to_string(line.size())) +
                      " characters long, not 15");
    }
    for (int x = 1; x <= kRows; ++x) {
      const char ch = line[static_cast<std::size_t>(x - 1)];
      std::int32_t code;
      if (ch == '.') {
        code = 0;
      } else if (ch == 'B') {
        code = 1;
      } else if (ch == 'W') {
        code = 2;
      } else {
        return Fail(c.number, "row " + std::to_string(y) + ", column " + std::to_string(x) +
                                  ": unknown character " + Shown(ch) +
                                  " (expected '.', 'B' or 'W')");
      }
      c.board[x][y] = code;
    }
  }

  if (!ReadLine(line)) {
    ++line_number_;
    return Fail(c.number, "input ends inside the case, before the line 'x y problem moves'");
  }
  static const char* const kNames[4] = {"x", "y", "problem", "moves"};
  static const long long kLow[4] = {1, 1, 0, 1};
  static const long long kHigh[4] = {15, 15, 109, 3};
  long long values[4] = {};
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t space = line.find(' ', start);
    const bool last = i == 3;
    if (last != (space == std::string::npos) || line.size() > kMaxLine) {
      return Fail(c.number,
                  "expected four integers 'x y problem moves' separated by single spaces");
    }
    const std::string_view field =
        std::string_view(line).substr(start, last ? std::string::npos : space - start);
    if (!ParseInteger(field, values[i])) {
      return Fail(c.number,
                  std::string(kNames[i]) + " is not an integer: '" + std::string(field) + "'");
    }
    if (values[i] < kLow[i] || values[i] > kHigh[i]) {
      return Fail(c.number, std::string(kNames[i]) + " = " + std::string(field) +
                                " is out of range " + std::to_string(kLow[i]) + ".." +
                                std::to_string(kHigh[i]));
    }
    start = space + 1;
  }
  c.x = static_cast<int>(values[0]);
  c.y = static_cast<int>(values[1]);
  c.problem = static_cast<int>(values[2]);
  c.moves = static_cast<int>(values[3]);
  if (c.board[c.x][c.y] != 0) {
    return Fail(c.number, "the move point (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                              ") is not empty");
  }
  return Result::kCase;
}

bool ParseJudgeInput(std::string_view bytes, std::vector<JudgeCase>& cases, std::string& error) {
  std::istringstream in{std::string(bytes)};
  JudgeInputReader reader(in);
  JudgeCase c;
  for (;;) {
    switch (reader.Next(c)) {
      case JudgeInputReader::Result::kCase:
        // Appends without clearing, so cases already in the vector stay, as do those before a
        // malformed one.
        cases.push_back(c);
        break;
      case JudgeInputReader::Result::kEnd:
        return true;
      case JudgeInputReader::Result::kError:
        error = reader.error();
        return false;
    }
  }
}

}  // namespace kuvela::tool
