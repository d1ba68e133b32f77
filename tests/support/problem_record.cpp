// SPDX-License-Identifier: MIT
#include "support/problem_record.hpp"

#include <cstdio>

namespace kuvela::testing {
namespace {

// Builds problem records as text: RowTokens turns a diagram into rows of three-digit codes, and
// Record puts them under the heading, note and hint. Codes from 0 to 999 fill exactly three
// characters, which RowTokens' fixed offsets rely on.
std::string CodeDigits(std::int32_t code) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(code));
  return digits;
}

}  // namespace

std::vector<std::string> RowTokens(const Diagram& board) {
  std::vector<std::string> rows(kBoardSize, std::string(3 * kBoardSize, '0'));
  for (const DiagramPoint& p : ReadDiagram(board).points) {
    // Point (8, 8) with code 9 puts "009" at offset 21 of rows[7].
    rows[static_cast<std::size_t>(p.y - 1)].replace(static_cast<std::size_t>(3 * (p.x - 1)), 3,
                                                    CodeDigits(p.code));
  }
  return rows;
}

std::string RowToken(std::string_view row) { return RowTokens({{1, 1}, {std::string(row)}})[0]; }

std::string Record(const std::string& heading, const std::string& note, const std::string& hint,
                   const std::vector<std::string>& row_tokens) {
  std::string text = heading + "\r\n" + note + "\r\n" + hint + "\r\n";
  for (std::size_t y = 0; y < kBoardSize; ++y) {
    // Missing rows are written as empty ones and surplus tokens are ignored, so the record has
    // kBoardSize rows either way.
    text += (y < row_tokens.size() ? row_tokens[y] : std::string(3 * kBoardSize, '0')) + "\r\n";
  }
  return text;
}

}  // namespace kuvela::testing
