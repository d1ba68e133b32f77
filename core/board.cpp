#include "core/board.hpp"

namespace kuvela {

void Normalise(GameState& gs) {
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) gs.Board[x][y] = NormalisedCode(gs.Board[x][y]);
}

}  // namespace kuvela
