// SPDX-License-Identifier: MIT
#include "core/board.hpp"

namespace kuvela {

void Normalise(GameState& gs) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      // Stones and empty points, nearly every cell, keep their code: one
      // test passes them over.
      std::int32_t& v = gs.Board[x][y];
      if (v >= CellWhiteAlt) v = NormalisedCode(v);
    }
  }
}

}  // namespace kuvela
