// SPDX-License-Identifier: MIT
// Speed of the collection tools: solving against the program's White, the
// search against every defence, the fast White reply and the generator.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/responder.hpp"
#include "core/rules.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/generator.hpp"
#include "puzzle/solver.hpp"
#include "puzzle/threats.hpp"

namespace {

using namespace kuvela;
using namespace kuvela::puzzle;

const std::vector<Problem>& Bundled() {
  static const std::vector<Problem> problems = [] {
    std::string file = __FILE__;
    file = file.substr(0, file.rfind('/')) + "/../assets/kuvela31.PZL";
    std::vector<Problem> p;
    std::string error;
    LoadCollection(file, p, error);
    return p;
  }();
  return problems;
}

// One problem after another on one core: per-problem time and black moves
// tried per second.
void BM_SolveBundledProblem(benchmark::State& state) {
  const auto& problems = Bundled();
  std::int64_t nodes = 0, solved = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const SolveResult r = Solve(problems[i].cells, static_cast<int>(i + 1));
    benchmark::DoNotOptimize(r.winning_first_moves.data());
    nodes += r.nodes;
    ++solved;
    i = (i + 1) % problems.size();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["problems/s"] =
      benchmark::Counter(static_cast<double>(solved), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveBundledProblem)->Unit(benchmark::kMillisecond);

// The whole collection the way `kuvela-tool solve` runs it, on all cores.
void BM_SolveBundledCollection(benchmark::State& state) {
  const auto& problems = Bundled();
  for (auto _ : state) {
    std::vector<SolveResult> results(problems.size());
    ParallelFor(static_cast<int>(problems.size()),
                [&](int i) { results[i] = Solve(problems[i].cells, i + 1); });
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["problems"] = static_cast<double>(problems.size());
}
BENCHMARK(BM_SolveBundledCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

// Soundness (a first move that wins against every answer), one problem at
// a time, and the proof that three stones are not enough, which has to
// look at every move.
void BM_SoundBundledProblem(benchmark::State& state) {
  const auto& problems = Bundled();
  const int stones = static_cast<int>(state.range(0));
  std::int64_t nodes = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const SoundResult r = CheckSound(problems[i].cells, stones);
    benchmark::DoNotOptimize(r.sound);
    nodes += r.nodes;
    i = (i + 1) % problems.size();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoundBundledProblem)->Arg(4)->Arg(3)->Unit(benchmark::kMicrosecond);

// White's reply on the bundled positions after a first stone far away.
void BM_ChooseWhiteReply(benchmark::State& state) {
  const auto& problems = Bundled();
  std::vector<std::unique_ptr<GameState>> boards;
  for (const Problem& p : problems) {
    boards.push_back(NewState());
    PutOnBoard(*boards.back(), p.cells);
    Normalise(*boards.back());
    boards.back()->MoveCount = 1;
    boards.back()->Board[1][1] = CellBlack;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    GameState& gs = *boards[i];
    const WhiteReply r = ChooseWhiteReply(gs, {MoveOrdinary, {}});
    benchmark::DoNotOptimize(r.x);
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(BM_ChooseWhiteReply);

// New confirmed problems per second, all cores.
void BM_Generate(benchmark::State& state) {
  std::uint64_t seed = 1;
  std::int64_t found = 0, tried = 0;
  for (auto _ : state) {
    GenerateOptions options;
    options.seed = seed++;
    options.count = 4;
    options.three_percent = 60;
    GenerateStats stats;
    const auto c = FindCandidates(options, nullptr, stats);
    found += static_cast<std::int64_t>(c.size());
    tried += stats.tried;
  }
  state.counters["problems/s"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kIsRate);
  state.counters["tried/s"] =
      benchmark::Counter(static_cast<double>(tried), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
