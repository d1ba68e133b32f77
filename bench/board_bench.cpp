// SPDX-License-Identifier: MIT
// Cost of drawing the whole board into the shared raster, as a resize or a
// full repaint does: the ground, the board, the panels, the grid, the star
// points and a middle-game position's stones with their gleams, at the
// opening size and at every scale a front end is laid out at (plus 1.75
// and 2.5). Each iteration is one DrawBoard.
#include <benchmark/benchmark.h>

#include "play/form.hpp"
#include "support/raster_window.hpp"
#include "support/test_form.hpp"

namespace kuvela {
namespace {

void BM_DrawBoard(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 100;
  testing::RasterWindow window(kInitialClientWidth, kInitialClientHeight, scale);
  testing::TestForm form{window};
  InitGameState(form.gs());
  form.view().SetListener(&window.trace);
  form.Resized(kInitialClientWidth, kInitialClientHeight);
  // Twenty stones of each colour spread over the board.
  for (int i = 0; i < 40; ++i)
    form.gs().Board[1 + (i * 7) % 15][1 + (i * 11) % 15] = i % 2 ? CellWhite : CellBlack;
  for (auto _ : state) {
    form.DrawBoard();
    benchmark::DoNotOptimize(window.raster.pixels());
  }
  state.counters["device_pixels"] =
      static_cast<double>(window.raster.width()) * window.raster.height();
}
BENCHMARK(BM_DrawBoard)->Arg(100)->Arg(125)->Arg(150)->Arg(175)->Arg(200)->Arg(250)->Arg(300);

// What every event costs the Form once it has run: finding out what changed
// since the front end was told last, here nothing, and the names of the
// board's 225 points it tells a screen reader when they changed.
void BM_EventThatChangesNothing(benchmark::State& state) {
  testing::RecordingWindow window;
  testing::TestForm form{window};
  InitGameState(form.gs());
  form.Resized(kInitialClientWidth, kInitialClientHeight);
  for (auto _ : state) {
    form.Run([] {});
    window.told.clear();
  }
}
BENCHMARK(BM_EventThatChangesNothing);

}  // namespace
}  // namespace kuvela
