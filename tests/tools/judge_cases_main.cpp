// SPDX-License-Identifier: MIT
// Writes COUNT seeded judge cases to standard output, for comparing two
// builds of `kuvela-tool judge` on the same large input:
//
//   judge_cases COUNT SEED > cases.txt
//
// The positions are the engine tests' middle games, from an empty board to
// 60 stones; Black's move is an empty point next to a stone most of the
// time (where fours, threes and forbidden moves happen) and anywhere else
// otherwise; CurrentProblem and MoveCount cover their whole ranges. Every
// fifth case ends its lines in CR LF and every seventh is followed by a
// blank line, as the input allows. The output depends only on COUNT and
// SEED.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "core/game_state.hpp"
#include "tests/core/random_positions.hpp"

namespace {

bool NextToAStone(const kuvela::GameState& gs, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const int nx = x + dx, ny = y + dy;
      if ((dx != 0 || dy != 0) && nx >= 1 && nx <= kuvela::kBoardSize && ny >= 1 &&
          ny <= kuvela::kBoardSize && gs.Board[nx][ny] != kuvela::CellEmpty) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kuvela;
  if (argc != 3) {
    std::fputs("usage: judge_cases COUNT SEED\n", stderr);
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  std::mt19937 rng(static_cast<std::mt19937::result_type>(std::strtoul(argv[2], nullptr, 10)));
  std::string out;
  for (long n = 0; n < count; ++n) {
    const auto state = std::make_unique<GameState>();
    GameState& gs = *state;
    InitGameState(gs);
    const int stones = n % 10 == 0 ? static_cast<int>(rng() % 6) : testing::MiddleGameStones(rng);
    testing::FillMiddleGame(gs, rng, stones);
    const bool near = rng() % 4 != 0;
    int x = 0, y = 0;
    for (int tries = 0; tries < 1000; ++tries) {
      x = 1 + static_cast<int>(rng() % 15);
      y = 1 + static_cast<int>(rng() % 15);
      if (gs.Board[x][y] == CellEmpty && (!near || stones == 0 || NextToAStone(gs, x, y))) break;
    }
    const char* eol = n % 5 == 4 ? "\r\n" : "\n";
    for (int row = 1; row <= kBoardSize; ++row) {
      for (int col = 1; col <= kBoardSize; ++col) {
        const std::int32_t cell = gs.Board[col][row];
        out += cell == CellBlack ? 'B' : cell == CellWhite ? 'W' : '.';
      }
      out += eol;
    }
    out += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(rng() % 110) + " " +
           std::to_string(1 + rng() % 3) + eol;
    if (n % 7 == 6) out += eol;
    if (out.size() > (1u << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
