// SPDX-License-Identifier: MIT
// Problem files for tests: records of the program's format drawn as board
// diagrams (the legend of board_diagram.hpp).
#ifndef KUVELA_TESTS_SUPPORT_PROBLEM_RECORD_HPP
#define KUVELA_TESTS_SUPPORT_PROBLEM_RECORD_HPP

#include <string>
#include <string_view>
#include <vector>

#include "support/board_diagram.hpp"

namespace kuvela::testing {

// The 45-byte row token of one diagram row starting at column 1: each
// point's code as three digits, the columns left out 000.
std::string RowToken(std::string_view row);

inline const std::string kEmptyRow(3 * kBoardSize, '0');

// The fifteen row tokens of a board diagram.
std::vector<std::string> RowTokens(const Diagram& board);

// One record, one token per line, CR LF line ends; the rows left out are
// empty rows.
std::string Record(const std::string& heading, const std::string& note, const std::string& hint,
                   const std::vector<std::string>& row_tokens = {});

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_PROBLEM_RECORD_HPP
