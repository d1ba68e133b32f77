// SPDX-License-Identifier: MIT
// A problem as the collection stores it, and the helpers every search of the
// puzzle library shares: putting a problem on a board, the clock and the
// worker threads. The board facts themselves (the rewrite, the free points)
// are in core/board.hpp.
#ifndef KUVELA_PUZZLE_POSITION_HPP
#define KUVELA_PUZZLE_POSITION_HPP

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/board.hpp"
#include "core/game_state.hpp"

namespace kuvela::puzzle {

using kuvela::Point;

// Cell codes of one problem, [x][y] with 1..15 used, as in ProblemBoards.
using Cells = std::array<std::array<std::int32_t, kProblemBoardCells>, kProblemBoardCells>;

struct Problem {
  std::string heading;  // CP932
  std::string note;     // CP932, one token
  std::string hint;     // CP932, one token
  Cells cells{};
};

// A GameState with the border ring and direction table set up. It is large
// (the whole collection's tables), so searches keep one on the heap and copy
// only its Board.
std::unique_ptr<GameState> NewState();

using BoardArray = decltype(GameState::Board);

void PutOnBoard(GameState& gs, const Cells& cells);
Cells CellsOfProblem(const GameState& gs, int n);

std::string PointText(const Point& p);  // "x,y"

// A monotonic clock in seconds.
double MonotonicSeconds();

// Runs body(i) for i = 0 .. count - 1 on all cores; each i runs once, in no
// particular order.
void ParallelFor(int count, const std::function<void(int)>& body);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_POSITION_HPP
