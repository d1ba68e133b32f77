// Positions where one ClassifyMove nests deepest: the move X has two or
// more threes whose straight-four points are themselves double-three
// points, and so on down. Found by a hill-climbing search that counted the
// nested ClassifyMove calls of a copy of the engine (docs/reliability.md);
// kept here as diagrams for the stack test and the benchmark.
#ifndef KUVELA_TESTS_RELIABILITY_WORST_POSITIONS_HPP
#define KUVELA_TESTS_RELIABILITY_WORST_POSITIONS_HPP

#include <array>
#include <string>

#include "core/game_state.hpp"

namespace kuvela::testing {

struct DrawnPosition {
  const char* name;
  int nested_calls;                  // ClassifyMove calls the move makes, itself included
  int depth;                         // deepest nesting, the move itself being 1
  std::array<const char*, 15> rows;  // row y = 1 first; ". B W X"
};

// The board of a diagram; (x, y) receives the point marked X.
inline void PlaceDrawn(GameState& gs, const DrawnPosition& p, int& x, int& y) {
  InitGameState(gs);
  for (int row = 0; row < kBoardSize; ++row) {
    const std::string line = p.rows[static_cast<std::size_t>(row)];
    int column = 0;
    for (char c : line) {
      if (c == ' ') continue;
      ++column;
      gs.Board[column][row + 1] = c == 'B' ? CellBlack : c == 'W' ? CellWhite : CellEmpty;
      if (c == 'X') {
        x = column;
        y = row + 1;
      }
    }
  }
}

// clang-format off
inline const DrawnPosition kDeepestNesting = {
    "deepest nesting found", 308, 17,
    {
      "B . B . . . . . . . . . . . .",
      ". . . B B . . . B . B . . . B",
      "B . . B B . . . . . B . B . .",
      ". B . B . B B B B B . B B B .",
      ". B . B . . . . B B . . . . .",
      ". . B B . . . B . . . B . . .",
      ". . . . B . B . . . . . . . .",
      ". . B . . . B . B . . . B . B",
      "W W . B B . . . . B . B X . W",
      ". . B B . . . . . . . B B . .",
      ". . B B . . . B B . . . . . B",
      ". . B B . B . B . B B B . B .",
      "B B . . B B . . . . . . B B .",
      "W B B . B . W . B . . . B . .",
      ". . . B . . . . . . . . . . W",
    }};

inline const DrawnPosition kMostNestedCalls = {
    "most nested calls found", 514, 15,
    {
      "B . W . W . B W . . B . B . .",
      "B B . . B B . . . . B . B . .",
      ". . . . B . B . . . B . B . .",
      ". . . B . B B B B B . B B B .",
      "W B B B . . . . B B . . . B B",
      ". B B . . . . B . . B B . . .",
      ". . . . B . B . . . B B . . .",
      ". . . . . . B . B . W . B . .",
      ". . . B B . . . . B . B X . .",
      ". . B B . . . . . . . B B . .",
      "B . . . . . . B B . . . . W B",
      ". B B B . B B B . B B B . B .",
      ". B B B B . . . . . . B B . .",
      ". . B . . . B . . W . . . . .",
      ". . . . . . . . W W . W . . .",
    }};
// clang-format on

inline const DrawnPosition* const kWorstPositions[] = {&kDeepestNesting, &kMostNestedCalls};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_RELIABILITY_WORST_POSITIONS_HPP
