// SPDX-License-Identifier: MIT
// Synthesises the stone-placing sound: a short wooden "tock", written as a
// 16-bit mono PCM wave at 44100 Hz. Run by hand; the output is committed as
// assets/kuvela31.wav.
//
//   make_click OUT.wav
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kLength = 0.120;  // seconds
constexpr double kPi = 3.14159265358979323846;

// A struck block of wood rings at a few inharmonic modes; the higher the mode
// the faster it dies, which is what makes the sound dry rather than bell-like.
struct Partial {
  double hz;
  double amp;
  double decay;  // seconds to fall to 1/e
};
constexpr Partial kPartials[] = {{420, 0.35, 0.030},
                                 {880, 0.55, 0.022},
                                 {1710, 0.35, 0.012},
                                 {2830, 0.22, 0.006},
                                 {4390, 0.12, 0.0035}};

void Put(std::vector<char>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.wav\n", argv[0]);
    return 2;
  }
  const int n = static_cast<int>(kLength * kRate);
  std::vector<double> s(static_cast<std::size_t>(n), 0.0);
  std::uint32_t seed = 0x2545F491u;
  double lowpassed = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (const Partial& p : kPartials)
      v += p.amp * std::exp(-t / p.decay) * std::sin(2 * kPi * p.hz * t);
    // The contact itself: 3 ms of softened noise.
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
    lowpassed += 0.35 * (noise - lowpassed);
    v += 0.5 * lowpassed * std::exp(-t / 0.0012);
    // 0.6 ms rise, so the start is crisp but does not click digitally;
    // a 15 ms fade so the end is exactly silent.
    const double attack = std::min(1.0, t / 0.0006);
    const double tail = std::clamp((kLength - t) / 0.015, 0.0, 1.0);
    s[static_cast<std::size_t>(i)] = v * attack * tail;
  }
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  const double gain = 0.6 * 32767 / peak;

  std::vector<char> b;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(n) * 2;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  Put(b, 36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(b, 16, 4);
  Put(b, 1, 2);  // PCM
  Put(b, 1, 2);  // mono
  Put(b, kRate, 4);
  Put(b, kRate * 2, 4);
  Put(b, 2, 2);
  Put(b, 16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put(b, dataBytes, 4);
  for (double v : s)
    Put(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * gain))), 2);

  std::ofstream f(argv[1], std::ios::binary);
  f.write(b.data(), static_cast<std::streamsize>(b.size()));
  if (!f) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  std::printf("%d samples, %.1f ms\n", n, 1000.0 * n / kRate);
  return 0;
}
