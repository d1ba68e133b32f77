// SPDX-License-Identifier: MIT
// Cost of the two engine entry points, ClassifyMove and ChooseWhiteReply,
// on named positions and on seeded middle-game positions. Each iteration is
// one call, so the reported time is time per call. The random sets also
// report the per-call median, 90th percentile and maximum over their
// (position, move) pairs, each pair timed on its own.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/responder.hpp"
#include "core/rules.hpp"
#include "support/board_diagram.hpp"
#include "tests/core/named_positions.hpp"
#include "tests/core/random_positions.hpp"

namespace kuvela {
namespace {

using testing::Diagram;
using testing::FromDiagram;
using testing::kFullQuarter;
using testing::kNestedRegister;
using testing::kOverlinePoint;

// clang-format off
const Diagram kEmptyBoard = {{8, 8}, {
    "X",
}};
// clang-format on

// One three in the row: . . X B B . .
// clang-format off
const Diagram kSingleThree = {{8, 8}, {
    "X B B",
}};
// clang-format on

// The slowest position found for ClassifyMove at X, by a seeded search that
// maximised the nested four counts of one classification: 1510 CountFours
// and 256 ClassifyMove calls, result 3.
// clang-format off
const Diagram kSlowest = {{1, 1}, {
    ". W B B B W B . B W B B . B .",
    "B B . W . . W . B . . B . . .",
    "W B B . . . . . . B . . . W .",
    "B . . . B . B . . . . . B B .",
    ". B . . . B B . . B . B . . .",
    ". . B B . . . . . B B . . . .",
    "W . B B B B . B B . B B B B .",
    ". . . . . . . X B . . . . B .",
    "W B . . . . . B . B . . . . .",
    "W . B B . . B . . B . . . . W",
    "B B B . W B B . . . . B . B .",
    ". . . B . B . . . B . . B . .",
    "W B W B . . . B B B B . . . .",
    "B B . B B . . . . B B . . . .",
    "B . B B B B . . . . . . . . .",
}};
// clang-format on

void BM_ClassifyMove(benchmark::State& state, const Diagram* diagram) {
  testing::Position p = FromDiagram(*diagram);
  for (auto _ : state) benchmark::DoNotOptimize(ClassifyMove(*p.gs, p.x, p.y));
}
BENCHMARK_CAPTURE(BM_ClassifyMove, empty_board, &kEmptyBoard);
BENCHMARK_CAPTURE(BM_ClassifyMove, single_three, &kSingleThree);
BENCHMARK_CAPTURE(BM_ClassifyMove, nested_register, &kNestedRegister);
BENCHMARK_CAPTURE(BM_ClassifyMove, overline_point, &kOverlinePoint);
BENCHMARK_CAPTURE(BM_ClassifyMove, slowest_found, &kSlowest);

// Black's stone at X is classified, put down and answered, as a click does.
void BM_ChooseWhiteReply(benchmark::State& state, const Diagram* diagram) {
  testing::Position p = FromDiagram(*diagram);
  GameState& gs = *p.gs;
  gs.MoveCount = 1;
  const Classification move = ClassifyMove(gs, p.x, p.y);
  gs.Board[p.x][p.y] = CellBlack;
  for (auto _ : state) benchmark::DoNotOptimize(ChooseWhiteReply(gs, move));
}
BENCHMARK_CAPTURE(BM_ChooseWhiteReply, first_stone, &kEmptyBoard);
BENCHMARK_CAPTURE(BM_ChooseWhiteReply, single_three, &kSingleThree);
BENCHMARK_CAPTURE(BM_ChooseWhiteReply, nested_register, &kNestedRegister);
BENCHMARK_CAPTURE(BM_ChooseWhiteReply, full_quarter, &kFullQuarter);

// Seeded middle games, 20 to 60 stones, no five on the board; every empty
// point of each is one ClassifyMove case, and the ordinary moves and threes
// among them are the ChooseWhiteReply cases.
struct Case {
  std::size_t position;
  int x, y;
  Classification move;
};

struct RandomSet {
  std::vector<std::array<std::array<std::int32_t, kBoardCells>, kBoardCells>> boards;
  std::vector<Case> classify;
  std::vector<Case> reply;
};

// The engine works on a whole GameState; the cases share this one and load
// their position's board into it when the position changes.
GameState& Scratch() {
  static GameState* gs = [] {
    auto* g = new GameState;
    InitGameState(*g);
    g->MoveCount = 1;
    g->CurrentProblem = 1;
    return g;
  }();
  return *gs;
}

void Load(GameState& gs, const RandomSet& set, std::size_t position) {
  std::memcpy(gs.Board, set.boards[position].data(), sizeof gs.Board);
}

const RandomSet& Random() {
  static const RandomSet* set = [] {
    auto* s = new RandomSet;
    std::mt19937 rng(20261222);
    GameState& gs = Scratch();
    for (std::size_t i = 0; i < 200; ++i) {
      InitGameState(gs);
      testing::FillMiddleGame(gs, rng, testing::MiddleGameStones(rng));
      s->boards.emplace_back();
      std::memcpy(s->boards.back().data(), gs.Board, sizeof gs.Board);
      int replies = 0;
      for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
          if (gs.Board[x][y] != CellEmpty) continue;
          const Case c{i, x, y, ClassifyMove(gs, x, y)};
          s->classify.push_back(c);
          const int k = c.move.code;
          if ((k == MoveOrdinary || k == MoveThree) && replies < 20 && rng() % 8 == 0) {
            s->reply.push_back(c);
            ++replies;
          }
        }
      }
    }
    return s;
  }();
  return *set;
}

void RunClassify(GameState& gs, const Case& c) {
  benchmark::DoNotOptimize(ClassifyMove(gs, c.x, c.y));
}

// The ladder leaves the board as found, so taking Black's stone back
// restores the position for the next call.
void RunReply(GameState& gs, const Case& c) {
  gs.Board[c.x][c.y] = CellBlack;
  benchmark::DoNotOptimize(ChooseWhiteReply(gs, c.move));
  gs.Board[c.x][c.y] = CellEmpty;
}

struct Spread {
  double median, p90, max;
};

// <chrono> cannot be used here: its micro suffix has no CP932 form.
double NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Each case timed on its own: the best of three batches of `batch` calls.
Spread PerCallSpread(const std::vector<Case>& cases, int batch,
                     void (*call)(GameState&, const Case&)) {
  std::vector<double> ns;
  ns.reserve(cases.size());
  GameState& gs = Scratch();
  for (const Case& c : cases) {
    Load(gs, Random(), c.position);
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
      const double start = NowNs();
      for (int i = 0; i < batch; ++i) call(gs, c);
      best = std::min(best, (NowNs() - start) / batch);
    }
    ns.push_back(best);
  }
  std::sort(ns.begin(), ns.end());
  return {ns[ns.size() / 2], ns[ns.size() * 9 / 10], ns.back()};
}

// Round robin over the cases; a board is loaded once per position, a
// kilobyte copy spread over all of that position's cases.
void RunSet(benchmark::State& state, const std::vector<Case>& cases, int batch,
            void (*call)(GameState&, const Case&)) {
  const Spread spread = PerCallSpread(cases, batch, call);
  const RandomSet& set = Random();
  GameState& gs = Scratch();
  std::size_t i = 0;
  std::size_t loaded = cases[0].position;
  Load(gs, set, loaded);
  for (auto _ : state) {
    const Case& c = cases[i];
    if (c.position != loaded) {
      loaded = c.position;
      Load(gs, set, loaded);
    }
    call(gs, c);
    if (++i == cases.size()) i = 0;
  }
  state.counters["median_ns"] = spread.median;
  state.counters["p90_ns"] = spread.p90;
  state.counters["max_ns"] = spread.max;
  state.counters["cases"] = static_cast<double>(cases.size());
}

void BM_ClassifyMove_Random(benchmark::State& state) {
  RunSet(state, Random().classify, 16, RunClassify);
}
BENCHMARK(BM_ClassifyMove_Random);

void BM_ChooseWhiteReply_Random(benchmark::State& state) {
  RunSet(state, Random().reply, 4, RunReply);
}
BENCHMARK(BM_ChooseWhiteReply_Random);

}  // namespace
}  // namespace kuvela
