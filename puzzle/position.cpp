// SPDX-License-Identifier: MIT
#include "puzzle/position.hpp"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace kuvela::puzzle {

std::unique_ptr<GameState> NewState() {
  auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  return gs;
}

void PutOnBoard(GameState& gs, const Cells& cells) {
  // Only 1..15 is written, so the border ring that InitGameState set up survives.
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) gs.Board[x][y] = cells[x][y];
}

Cells CellsOfProblem(const GameState& gs, int n) {
  Cells c{};
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) c[x][y] = gs.ProblemBoards[n][x][y];
  return c;
}

std::string PointText(const Point& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

double MonotonicSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void ParallelFor(int count, const std::function<void(int)>& body) {
  // hardware_concurrency may return 0, and count may be 0 as well; the outer max still leaves one
  // worker, the calling thread.
  const int threads =
      std::max(1, std::min(count, static_cast<int>(std::thread::hardware_concurrency())));
  std::atomic<int> next{0};
  auto worker = [&] {
    // The atomic increment gives each index to one worker, and a slow body delays no index but its
    // own.
    for (int i = next++; i < count; i = next++) body(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  // The workers refer to locals of this call, so they must all have ended before it returns.
  for (std::thread& t : pool) t.join();
}

}  // namespace kuvela::puzzle
