// SPDX-License-Identifier: MIT
// A problem as a text board for a UTF-8 terminal.
#ifndef KUVELA_PUZZLE_BOARD_TEXT_HPP
#define KUVELA_PUZZLE_BOARD_TEXT_HPP

#include <string>
#include <vector>

#include "puzzle/position.hpp"
#include "puzzle/solver.hpp"

namespace kuvela::puzzle {

struct BoardTextOptions {
  bool ascii = false;  // X and O in place of ● and ○
  // When not empty: the stones of this line numbered in order (B1, W2, ...).
  std::vector<LineMove> line;
};

// Column numbers on top, row numbers on the left; scripted points shown as
// '*' and listed below the board with the answer they name.
std::string BoardText(const Cells& cells, const BoardTextOptions& options);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_BOARD_TEXT_HPP
