// SPDX-License-Identifier: MIT
// Judge cases from board diagrams (the legend of support/board_diagram.hpp):
// the fifteen rows of '.', 'B' and 'W' the judge reads, then the move line.
#ifndef KUVELA_TESTS_TOOLS_JUDGE_CASE_TEXT_HPP
#define KUVELA_TESTS_TOOLS_JUDGE_CASE_TEXT_HPP

#include <stdexcept>
#include <string>

#include "support/board_diagram.hpp"

namespace kuvela::testing {

inline std::string CaseText(const Diagram& board, const std::string& move_line) {
  std::string rows[kBoardSize];
  for (std::string& row : rows) row.assign(kBoardSize, '.');
  for (const DiagramPoint& p : ReadDiagram(board).points) {
    if (p.code != CellEmpty && p.code != CellBlack && p.code != CellWhite)
      throw std::invalid_argument("a judge case holds only empty points and stones");
    rows[p.y - 1][static_cast<std::size_t>(p.x - 1)] = p.code == CellBlack   ? 'B'
                                                       : p.code == CellWhite ? 'W'
                                                                             : '.';
  }
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text + move_line + "\n";
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_TOOLS_JUDGE_CASE_TEXT_HPP
