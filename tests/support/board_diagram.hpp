// SPDX-License-Identifier: MIT
// Board diagrams, the one legend of every test and benchmark.
//
// One character per point, left to right, rows from the top down; blanks
// between points are for the reader and are skipped:
//   .  an empty point
//   B  a black stone
//   W  a white stone
//   X  the point under test (Black's move, the point asked about): left
//      empty, its place remembered
//   a run of digits: that cell code as it is, e.g. 9 a problem's white
//      stone, 16 the scripted answer that names (1, 1)
// The first character of the first row is the point `at`, (1, 1) unless
// said otherwise, so a corner or a strip of the board needs only the rows
// and columns it shows; every point it leaves out is empty.
#ifndef KUVELA_TESTS_SUPPORT_BOARD_DIAGRAM_HPP
#define KUVELA_TESTS_SUPPORT_BOARD_DIAGRAM_HPP

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.hpp"

namespace kuvela::testing {

struct Origin {
  int x = 1;
  int y = 1;
};

struct Diagram {
  Origin at;
  std::vector<std::string> rows;
};

struct DiagramPoint {
  int x;
  int y;
  std::int32_t code;
};

struct DiagramPoints {
  std::vector<DiagramPoint> points;  // every point the diagram shows, empty ones too
  int mark_x = 0;                    // the X; 0 when there is none
  int mark_y = 0;
};

// Throws std::invalid_argument for a character outside the legend, a point
// off the board or a second X.
DiagramPoints ReadDiagram(const Diagram& d);

// The same diagram with more points set, e.g. one stone added to a
// position several cases share; the rectangle grows to hold them.
Diagram With(const Diagram& d, const std::vector<DiagramPoint>& more);

// Writes the diagram's points into a [x][y] grid: GameState::Board, one of
// ProblemBoards, a puzzle's Cells. Gives what it read, for the X.
template <typename Grid>
DiagramPoints LayDiagram(Grid& grid, const Diagram& d) {
  DiagramPoints read = ReadDiagram(d);
  for (const DiagramPoint& p : read.points) grid[p.x][p.y] = p.code;
  return read;
}

// A fresh game state (border ring and directions set up) with a diagram on
// its board, and the diagram's X.
struct Position {
  std::unique_ptr<GameState> gs;
  int x = 0;
  int y = 0;

  GameState& state() { return *gs; }
};

Position EmptyPosition();
Position FromDiagram(const Diagram& d);

// One row laid on row 8 with its X in column x_of_mark; a row that starts
// with | begins at column 1 instead (the | is the board's left edge) and
// x_of_mark is not used.
Position FromRow(std::string_view row, int x_of_mark = 8);

// The board as a fifteen-row diagram (the point (mark_x, mark_y) as X), for
// failure messages.
std::string DrawBoard(const GameState& gs, int mark_x = 0, int mark_y = 0);

// The whole 17 x 17 board, border ring included, for "left as found" checks.
struct BoardSnapshot {
  std::int32_t cells[kBoardCells][kBoardCells];

  explicit BoardSnapshot(const GameState& gs) { std::memcpy(cells, gs.Board, sizeof cells); }
  bool Matches(const GameState& gs) const {
    return std::memcmp(cells, gs.Board, sizeof cells) == 0;
  }
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_BOARD_DIAGRAM_HPP
