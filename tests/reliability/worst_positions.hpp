// SPDX-License-Identifier: MIT
// Positions where one ClassifyMove nests deepest: the move X has two or
// more threes whose straight-four points are themselves double-three
// points, and so on down. Found by a hill-climbing search that counted the
// nested ClassifyMove calls of a copy of the engine (docs/reliability.md);
// kept here as diagrams for the stack test and the benchmark.
#ifndef KUVELA_TESTS_RELIABILITY_WORST_POSITIONS_HPP
#define KUVELA_TESTS_RELIABILITY_WORST_POSITIONS_HPP

#include "core/game_state.hpp"
#include "support/board_diagram.hpp"

namespace kuvela::testing {

struct DrawnPosition {
  const char* name;
  int nested_calls;  // ClassifyMove calls the move makes, itself included
  int depth;         // deepest nesting, the move itself being 1
  Diagram board;
};

// The board of a diagram; (x, y) receives the point marked X.
inline void PlaceDrawn(GameState& gs, const DrawnPosition& p, int& x, int& y) {
  InitGameState(gs);
  const DiagramPoints drawn = LayDiagram(gs.Board, p.board);
  x = drawn.mark_x;
  y = drawn.mark_y;
}

// clang-format off
inline const DrawnPosition kDeepestNesting = {
    "deepest nesting found", 308, 17,
    {{1, 1}, {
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
  }}};

inline const DrawnPosition kMostNestedCalls = {
    "most nested calls found", 514, 15,
    {{1, 1}, {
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
  }}};
// clang-format on

inline const DrawnPosition* const kWorstPositions[] = {&kDeepestNesting, &kMostNestedCalls};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_RELIABILITY_WORST_POSITIONS_HPP
