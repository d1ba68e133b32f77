// SPDX-License-Identifier: MIT
// What the engine's worst cases cost: the deepest ClassifyMove nesting
// found (tests/reliability/worst_positions.hpp), White's whole ladder after
// it, and for scale the same calls on ordinary random middle-game positions.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "core/game_state.hpp"
#include "core/responder.hpp"
#include "core/rules.hpp"
#include "tests/reliability/worst_positions.hpp"

namespace {

using kuvela::GameState;

// Arg 0: the deepest nesting found, 1: the most nested calls found.
void BM_ClassifyMoveWorstFound(benchmark::State& state) {
  // The argument indexes the table directly, so each Arg registered below needs an entry there.
  const auto& position = *kuvela::testing::kWorstPositions[state.range(0)];
  auto gs = std::make_unique<GameState>();
  int x = 0, y = 0;
  kuvela::testing::PlaceDrawn(*gs, position, x, y);
  // The board is not reset between iterations, so they are alike only while ClassifyMove leaves it
  // as it was.
  for (auto _ : state) benchmark::DoNotOptimize(kuvela::ClassifyMove(*gs, x, y));
  state.SetLabel(position.name);
  // Both counters are copied from the position's record; nothing here measures them.
  state.counters["nested_calls"] = position.nested_calls;
  state.counters["depth"] = position.depth;
}
BENCHMARK(BM_ClassifyMoveWorstFound)->Arg(0)->Arg(1);

void BM_WhiteReplyAfterWorstFound(benchmark::State& state) {
  const auto& position = *kuvela::testing::kWorstPositions[state.range(0)];
  auto gs = std::make_unique<GameState>();
  int x = 0, y = 0;
  kuvela::testing::PlaceDrawn(*gs, position, x, y);
  kuvela::Classification move = kuvela::ClassifyMove(*gs, x, y);
  // Every verdict but a three goes on as ordinary, so even a five or a forbidden move, on which
  // PlayBlackStone would end the game, still gets a reply to time.
  if (move.code != kuvela::MoveThree) move.code = kuvela::MoveOrdinary;
  gs->Board[x][y] = kuvela::CellBlack;
  for (auto _ : state) benchmark::DoNotOptimize(kuvela::ChooseWhiteReply(*gs, move));
  state.SetLabel(position.name);
}
BENCHMARK(BM_WhiteReplyAfterWorstFound)->Arg(0)->Arg(1);

// Every empty point of 64 random positions with 30 % of the points taken.
struct RandomPositions {
  std::vector<std::unique_ptr<GameState>> boards;
  RandomPositions() {
    std::mt19937 random(7);
    // Each point is drawn on its own: of 225 points about 67 get a stone, some 40 black and 27
    // white, and the numbers vary from board to board.
    std::bernoulli_distribution stone(0.3), black(0.6);
    for (int i = 0; i < 64; ++i) {
      auto gs = std::make_unique<GameState>();
      kuvela::InitGameState(*gs);
      for (int x = 1; x <= kuvela::kBoardSize; ++x)
        for (int y = 1; y <= kuvela::kBoardSize; ++y)
          if (stone(random))
            gs->Board[x][y] = black(random) ? kuvela::CellBlack : kuvela::CellWhite;
      boards.push_back(std::move(gs));
    }
  }
};

void BM_ClassifyMoveEveryPointOfRandomPositions(benchmark::State& state) {
  // Static, so the boards are built once and reused when the library calls this function again
  // with more iterations.
  static RandomPositions positions;
  long points = 0;
  for (auto _ : state) {
    for (auto& gs : positions.boards) {
      for (int x = 1; x <= kuvela::kBoardSize; ++x)
        for (int y = 1; y <= kuvela::kBoardSize; ++y)
          if (gs->Board[x][y] == kuvela::CellEmpty) {
            benchmark::DoNotOptimize(kuvela::ClassifyMove(*gs, x, y));
            ++points;
          }
    }
  }
  // One iteration covers every board, so the rate is inverted into time per call: 500,000 points
  // in 1 s give 2 µs.
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(points), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClassifyMoveEveryPointOfRandomPositions);

}  // namespace
