// SPDX-License-Identifier: MIT
#include "core/game_state.hpp"

namespace kuvela {

// Fields other than Board, the direction table and Started keep their values.
void InitGameState(GameState& gs) {
  for (auto& column : gs.Board) {
    for (auto& cell : column) cell = CellBorder;
  }
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) gs.Board[x][y] = CellEmpty;
  }
  // Slot 0 is a zero step because directions count from 1; direction 4 steps from (8, 8) to (9,
  // 7).
  static constexpr std::int32_t kDirX[5] = {0, 1, 0, 1, 1};
  static constexpr std::int32_t kDirY[5] = {0, 0, 1, 1, -1};
  for (int d = 0; d <= 4; ++d) {
    gs.DirX[d] = kDirX[d];
    gs.DirY[d] = kDirY[d];
  }
  gs.Started = false;
}

}  // namespace kuvela
