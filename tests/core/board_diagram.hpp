// Test positions drawn as diagrams: B a black stone, W a white stone, a dot
// an empty point, X the point under test (left empty), | the left edge of
// the board in a one-row diagram. Characters are separated by spaces.
#ifndef KUVELA_TESTS_CORE_BOARD_DIAGRAM_HPP
#define KUVELA_TESTS_CORE_BOARD_DIAGRAM_HPP

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.hpp"

namespace kuvela::testing {

struct Position {
  std::unique_ptr<GameState> gs;
  int x = 0;  // the X of the diagram; 0 when it has none
  int y = 0;

  GameState& state() { return *gs; }
};

inline std::vector<char> DiagramCells(std::string_view row) {
  std::vector<char> cells;
  for (const char c : row) {
    if (c != ' ') cells.push_back(c);
  }
  return cells;
}

inline void PutCell(Position& p, int x, int y, char c) {
  if (!IsPlayable(x, y)) {
    ADD_FAILURE() << "diagram reaches off the board at (" << x << ", " << y << ")";
    return;
  }
  switch (c) {
    case '.':
      p.gs->Board[x][y] = CellEmpty;
      break;
    case 'B':
      p.gs->Board[x][y] = CellBlack;
      break;
    case 'W':
      p.gs->Board[x][y] = CellWhite;
      break;
    case 'X':
      p.gs->Board[x][y] = CellEmpty;
      p.x = x;
      p.y = y;
      break;
    default:
      ADD_FAILURE() << "unknown diagram character '" << c << "'";
  }
}

inline Position EmptyPosition() {
  Position p{std::make_unique<GameState>()};
  InitGameState(*p.gs);
  return p;
}

// Fifteen rows, y = 1 at the top, x = 1 at the left.
inline Position FromBoard(const std::array<std::string_view, kBoardSize>& rows) {
  Position p = EmptyPosition();
  for (int r = 0; r < kBoardSize; ++r) {
    const std::vector<char> cells = DiagramCells(rows[r]);
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(kBoardSize)) << "row " << r + 1;
    for (std::size_t c = 0; c < cells.size() && c < kBoardSize; ++c)
      PutCell(p, static_cast<int>(c) + 1, r + 1, cells[c]);
  }
  return p;
}

// One row laid on row 8 with its X in column x_of_mark; a row that starts
// with | begins at column 1 instead and x_of_mark is not used.
inline Position FromRow(std::string_view row, int x_of_mark = 8) {
  Position p = EmptyPosition();
  std::vector<char> cells = DiagramCells(row);
  int first_x = 1;
  if (!cells.empty() && cells.front() == '|') {
    cells.erase(cells.begin());
  } else {
    int mark = -1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] == 'X') mark = static_cast<int>(i);
    }
    EXPECT_GE(mark, 0) << "row without X: " << row;
    first_x = x_of_mark - mark;
  }
  for (std::size_t i = 0; i < cells.size(); ++i)
    PutCell(p, first_x + static_cast<int>(i), 8, cells[i]);
  return p;
}

// The whole 17 x 17 board, border ring included, for "left as found" checks.
struct BoardSnapshot {
  std::int32_t cells[kBoardCells][kBoardCells];

  explicit BoardSnapshot(const GameState& gs) { std::memcpy(cells, gs.Board, sizeof cells); }
  bool Matches(const GameState& gs) const {
    return std::memcmp(cells, gs.Board, sizeof cells) == 0;
  }
};

// Runs `call` and fails the test when the board differs afterwards.
template <typename Call>
auto LeavesBoardAsFound(GameState& gs, Call&& call) {
  const BoardSnapshot before(gs);
  auto result = call();
  EXPECT_TRUE(before.Matches(gs)) << "the board was changed by the call";
  return result;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_CORE_BOARD_DIAGRAM_HPP
