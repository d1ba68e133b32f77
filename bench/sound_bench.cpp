// SPDX-License-Identifier: MIT
// How long a stone's sound holds the board: PlayWaveSync on the stone clip
// against a private PulseAudio server on a null sink, with the sink idle and
// with another client playing music into it. The figure to watch is
// over_clip_ms, the mean time beyond the clip's own length.
//
// The second argument picks the null sink: 0 renders in step with the clock,
// as a sound card does (the sound tests' sink); 1 is the module's default,
// which renders up to 2 s ahead while idle and can rewind only as far as the
// latency a joining stream asks for, so a short sound waits behind what was
// rendered before it joined.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "sound/wave_player.hpp"
#include "tests/sound/pulse_server.hpp"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kStoneSound = std::string(KUVELA_SOURCE_DIR) + "/assets/kuvela31.wav";

double ClipMs(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return 0;
  sf_close(f);
  return 1000.0 * static_cast<double>(info.frames) / info.samplerate;
}

// Args: 0 the sink idle, 1 another client playing a tone meanwhile, 2 the
// other client starting after the first sound; the kind of null sink
// (above). Each run has its own server, so its first sound connects anew.
void BM_StoneSound(benchmark::State& state) {
  const bool busy = state.range(0) == 1;
  const bool joins = state.range(0) == 2;
  const bool render_ahead = state.range(1) == 1;
  kuvela::test::PulseServer server;
  if (access("/usr/bin/pulseaudio", X_OK) != 0 || !server.Start(render_ahead)) {
    state.SkipWithError("no PulseAudio server could be started");
    return;
  }
  kuvela::test::OtherClient other(0.1);
  if (busy && !other.Start()) {
    state.SkipWithError("the other client could not play");
    return;
  }
  bool busy_now = busy;
  usleep(500'000);  // let the sink settle into its idle or busy rhythm
  const double clip = ClipMs(kStoneSound);
  double worst = 0, total = 0, first = -1;
  int failed = 0;
  for (auto _ : state) {
    if (joins && first >= 0 && !busy_now) {
      state.PauseTiming();
      busy_now = other.Start();
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    failed += kuvela::PlayWaveSync(kStoneSound) != kuvela::PlayResult::Played;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (first < 0) first = ms;
    worst = std::max(worst, ms);
    total += ms;
  }
  other.Stop();
  const double mean = total / static_cast<double>(state.iterations());
  if (joins && !busy_now) {
    state.SkipWithError("the other client could not play");
    return;
  }
  state.SetLabel(std::string(busy    ? "another client playing"
                             : joins ? "another client from the second sound"
                                     : "idle sink") +
                 (render_ahead ? ", sink renders ahead" : ""));
  state.counters["clip_ms"] = clip;
  state.counters["over_clip_ms"] = mean - clip;
  state.counters["worst_over_clip_ms"] = worst - clip;
  state.counters["first_over_clip_ms"] = first - clip;
  state.counters["not_played"] = failed;
}
// Every sink state on one kind of null sink, `runs` sounds each.
benchmark::internal::Benchmark* RegisterStoneSound(int render_ahead,
                                                   benchmark::IterationCount runs) {
  return benchmark::RegisterBenchmark("BM_StoneSound", BM_StoneSound)
      ->Args({0, render_ahead})
      ->Args({1, render_ahead})
      ->Args({2, render_ahead})
      ->Iterations(runs)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}
const auto* const kPlainSink = RegisterStoneSound(0, 20);
const auto* const kRenderAheadSink = RegisterStoneSound(1, 5);

}  // namespace
