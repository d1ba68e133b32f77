// SPDX-License-Identifier: MIT
#include "puzzle/board_text.hpp"

#include <cstdio>

namespace kuvela::puzzle {

// Renders a board as text in one pass over its rows. The moves of the line are first turned into
// numbered labels on a grid, and a label then takes precedence over what the cell itself holds.
// Scripted points met on the way are described in a second string, which is appended after the
// last row so that the board stays in one piece.
std::string BoardText(const Cells& cells, const BoardTextOptions& options) {
  std::string label[kProblemBoardCells][kProblemBoardCells];
  for (std::size_t i = 0; i < options.line.size(); ++i) {
    const LineMove& m = options.line[i];
    label[m.p.x][m.p.y] = (m.black ? "B" : "W") + std::to_string(i + 1);
  }
  std::string out = "   ";
  for (int x = 1; x <= kBoardSize; ++x) {
    char col[8];
    std::snprintf(col, sizeof col, "%3d", x);
    out += col;
  }
  out += "\n";
  std::string scripted;
  for (int y = 1; y <= kBoardSize; ++y) {
    char row[8];
    std::snprintf(row, sizeof row, "%3d", y);
    out += row;
    for (int x = 1; x <= kBoardSize; ++x) {
      const std::int32_t v = cells[x][y];
      std::string cell;
      if (!label[x][y].empty()) {
        cell = label[x][y];
      } else if (v == CellBlack) {
        cell = options.ascii ? "X" : "\xE2\x97\x8F";  // ●
      } else if (v == CellWhite || v == CellWhiteAlt) {
        cell = options.ascii ? "O" : "\xE2\x97\x8B";  // ○
      } else if (v >= CellScripted) {
        cell = "*";
        scripted += "  * (" + std::to_string(x) + "," + std::to_string(y) + "): White answers (" +
                    std::to_string(ScriptedAnswerX(v)) + "," + std::to_string(ScriptedAnswerY(v)) +
                    ") to a first stone here\n";
      } else if (v == CellEmpty) {
        cell = ".";
      } else {
        cell = "?";
      }
      // Each cell takes three columns; the stone signs are one column wide.
      const std::size_t width = (cell[0] & 0x80) ? 1 : cell.size();
      // The min keeps the unsigned subtraction from wrapping: "B7" gets one space, "B12" none, and
      // a longer label such as "W100" simply widens its row.
      out += std::string(3 - std::min<std::size_t>(width, 3), ' ') + cell;
    }
    out += "\n";
  }
  return out + scripted;
}

}  // namespace kuvela::puzzle
