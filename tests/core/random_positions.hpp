// SPDX-License-Identifier: MIT
// Seeded middle-game positions for the engine's property tests and
// benchmarks: stones cluster around the centre, colours alternate, and no
// stone is put where it would make five or more, so no side has won.
#ifndef KUVELA_TESTS_CORE_RANDOM_POSITIONS_HPP
#define KUVELA_TESTS_CORE_RANDOM_POSITIONS_HPP

#include <cstdint>
#include <random>

#include "core/game_state.hpp"
#include "core/rules.hpp"
#include "support/board_diagram.hpp"

namespace kuvela::testing {

// Sum of two uniform draws: 1..15 with the centre most likely. Built on the
// raw engine output so the positions are the same with every library.
inline int CentredCoordinate(std::mt19937& rng) {
  return 1 + static_cast<int>((rng() % 15 + rng() % 15 + (rng() & 1u)) / 2);
}

// Board of gs must be freshly initialised. Places `stones` stones, Black
// first.
inline void FillMiddleGame(GameState& gs, std::mt19937& rng, int stones) {
  int placed = 0;
  for (int tries = 0; placed < stones && tries < 100000; ++tries) {
    const int x = CentredCoordinate(rng);
    const int y = CentredCoordinate(rng);
    if (gs.Board[x][y] != CellEmpty) continue;
    const bool black = placed % 2 == 0;
    if (black ? BlackFiveAt(gs, x, y, 0) != 0 : WhiteFiveAt(gs, x, y, 0) != 0) continue;
    gs.Board[x][y] = black ? CellBlack : CellWhite;
    ++placed;
  }
}

// 20..60 stones.
inline int MiddleGameStones(std::mt19937& rng) { return 20 + static_cast<int>(rng() % 41); }

// A fresh position holding one such middle game.
inline Position MiddleGamePosition(std::mt19937& rng) {
  Position p = EmptyPosition();
  FillMiddleGame(p.state(), rng, MiddleGameStones(rng));
  return p;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_CORE_RANDOM_POSITIONS_HPP
