// SPDX-License-Identifier: MIT
// The board drawn into the shared raster at scales 1, 2 and 3: every shape
// at the device's pixels, its edges hard.
#include "play/raster.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "play/form.hpp"
#include "support/raster_window.hpp"
#include "support/test_form.hpp"

namespace kuvela {
namespace {

constexpr std::uint32_t kBlackPx = 0xFF000000u;
constexpr std::uint32_t kWhitePx = 0xFFFFFFFFu;
constexpr std::uint32_t kYellowPx = 0xFFFFFF00u;
constexpr std::uint32_t kAquaPx = 0xFF00FFFFu;

// The board at 553 x 333 (cell 19, stone radius 9) with a stone of each kind
// and the panels' remaining stones.
struct Board {
  explicit Board(double scale, int moves = 0) : window(553, 333, scale) {
    InitGameState(form.gs());
    form.gs().MoveCount = moves;
    form.view().SetListener(&window.trace);
    form.Resized(553, 333);
    form.gs().Board[8][8] = CellBlack;
    form.gs().Board[9][8] = CellWhite;
    form.DrawBoard();
    form.DrawPendingStone(3, 12);
  }
  testing::RasterWindow window;
  testing::TestForm form{window};
  const Raster& raster() const { return window.raster; }
};

class RasterAtScale : public ::testing::TestWithParam<int> {};

TEST_P(RasterAtScale, TheImageIsTheClientAreaAtTheDevicesPixels) {
  const int s = GetParam();
  const Board b(s);
  EXPECT_EQ(b.raster().scale(), s);
  EXPECT_EQ(b.raster().width(), 553 * s);
  EXPECT_EQ(b.raster().height(), 333 * s);
}

TEST_P(RasterAtScale, EveryEdgeIsHard) {
  const Board b(GetParam());
  std::set<std::uint32_t> used;
  for (int y = 0; y < b.raster().height(); ++y)
    for (int x = 0; x < b.raster().width(); ++x) used.insert(b.raster().pixel(x, y));
  EXPECT_EQ(used, (std::set<std::uint32_t>{kBlackPx, kWhitePx, kYellowPx, kAquaPx}));
}

// A black edge one layout pixel wide at layout pixel `at` across a line of
// the raster (a column when `down`, a row otherwise, at device pixel
// `line`), `before` on the device pixel before it and `after` on the one
// after.
void ExpectEdge(const Raster& r, int s, bool down, int line, int at, std::uint32_t before,
                std::uint32_t after) {
  auto pixel = [&](int along) { return down ? r.pixel(line, along) : r.pixel(along, line); };
  SCOPED_TRACE(std::string(down ? "down column " : "across row ") + std::to_string(line));
  EXPECT_EQ(pixel(at * s - 1), before);
  for (int k = at * s; k < (at + 1) * s; ++k) EXPECT_EQ(pixel(k), kBlackPx) << k;
  EXPECT_EQ(pixel((at + 1) * s), after);
}

TEST_P(RasterAtScale, AStoneIsACircleOfTheScaledRadiusWithAnOutlineOfTheScaledWidth) {
  const int s = GetParam();
  const Board b(s);
  // White's leftmost remaining stone, on the yellow panel: centred at
  // (361, 38), its box 352 to 370 across and 29 to 47 down.
  ExpectEdge(b.raster(), s, true, 361 * s, 29, kYellowPx, kWhitePx);
  ExpectEdge(b.raster(), s, true, 361 * s, 46, kWhitePx, kYellowPx);
  ExpectEdge(b.raster(), s, false, 38 * s, 352, kYellowPx, kWhitePx);
}

TEST_P(RasterAtScale, ALineIsOneLayoutPixelWide) {
  const int s = GetParam();
  const Board b(s);
  // The grid's second row, y = 57, between the columns at 38 and 57.
  ExpectEdge(b.raster(), s, true, 43 * s, 57, kYellowPx, kYellowPx);
  // The board's outline, at x = 19.
  ExpectEdge(b.raster(), s, false, 43 * s, 19, kWhitePx, kYellowPx);
}

INSTANTIATE_TEST_SUITE_P(Scales, RasterAtScale, ::testing::Values(1, 2, 3));

// At 2 and 3 the stones' round edges and the highlights' arcs take steps
// finer than a layout pixel: the image is not the scale-1 one enlarged.
TEST(Raster, AtTwoAndThreeDrawsFinerThanTheScaleOneImageEnlarged) {
  const Board one(1);
  for (int s : {2, 3}) {
    const Board b(s);
    int finer = 0;
    for (int y = 0; y < b.raster().height(); ++y)
      for (int x = 0; x < b.raster().width(); ++x)
        if (b.raster().pixel(x, y) != one.raster().pixel(x / s, y / s)) ++finer;
    EXPECT_GT(finer, 100) << s;
  }
}

// The whole image's pixels, folded (FNV-1a), to hold the whole scales'
// images to the ones the raster drew before it had fractional scales.
std::uint64_t Fingerprint(const Raster& r) {
  std::uint64_t h = 14695981039346656037u;
  const std::size_t n = static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
  for (std::size_t i = 0; i < n; ++i) {
    h ^= r.pixels()[i];
    h *= 1099511628211u;
  }
  return h;
}

TEST(Raster, TheWholeScalesDrawTheirPixelsOfOld) {
  for (auto [scale, expected] : {std::pair{1, std::uint64_t{0x0113c01e8a6543c2u}},
                                 {2, std::uint64_t{0xc7dbb38bcced485fu}},
                                 {3, std::uint64_t{0x236feeb6142f3f20u}}})
    EXPECT_EQ(Fingerprint(Board(scale).raster()), expected) << scale;
}

TEST(Raster, StartsWhiteAndStartsAgainOnResize) {
  Raster r(4, 3, 1);
  EXPECT_EQ(r.pixel(3, 2), kWhitePx);
  r.Panel({0, 0, 4, 3});
  EXPECT_TRUE(r.TakeDrawn());
  EXPECT_FALSE(r.TakeDrawn());
  EXPECT_EQ(r.pixel(3, 2), kBlackPx);
  EXPECT_EQ(r.pixel(1, 1), kYellowPx);
  r.Resize(5, 2, 2);
  EXPECT_EQ(r.width(), 10);
  EXPECT_EQ(r.height(), 4);
  EXPECT_EQ(r.pixel(9, 3), kWhitePx);
}

// --- Fractional scales: each shape from its layout geometry times the scale,
// edges as hard as at the whole ones.

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The run of `colour` through device pixel (x, y), across (dx = 1) or down.
int RunThrough(const Raster& r, int x, int y, bool across, std::uint32_t colour) {
  if (r.pixel(x, y) != colour) return 0;
  int a = across ? x : y;
  int b = a;
  auto at = [&](int v) { return across ? r.pixel(v, y) : r.pixel(x, v); };
  const int end = across ? r.width() : r.height();
  while (a > 0 && at(a - 1) == colour) --a;
  while (b + 1 < end && at(b + 1) == colour) ++b;
  return b - a + 1;
}

class RasterAtFraction : public ::testing::TestWithParam<double> {};

TEST_P(RasterAtFraction, TheImageIsTheClientAreaTimesTheScaleRoundedUp) {
  const double s = GetParam();
  const Board b(s);
  EXPECT_EQ(b.raster().scale(), s);
  EXPECT_EQ(b.raster().width(), static_cast<int>(std::ceil(553 * s)));
  EXPECT_EQ(b.raster().height(), static_cast<int>(std::ceil(333 * s)));
  EXPECT_EQ(b.raster().layoutWidth(), 553);
  EXPECT_EQ(b.raster().layoutHeight(), 333);
}

TEST_P(RasterAtFraction, EveryEdgeIsHardAndTheBackgroundReachesEveryEdge) {
  const Board b(GetParam());
  const Raster& r = b.raster();
  std::set<std::uint32_t> used;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) used.insert(r.pixel(x, y));
  EXPECT_EQ(used, (std::set<std::uint32_t>{kBlackPx, kWhitePx, kYellowPx, kAquaPx}));
  EXPECT_EQ(r.pixel(r.width() - 1, r.height() - 1), kWhitePx);
}

TEST_P(RasterAtFraction, LinesAndOutlinesAreTheScaleRoundedWideAndBoxesEndAtRoundedEdges) {
  const double s = GetParam();
  const Board b(s);
  const Raster& r = b.raster();
  const int width = std::max(1, Round(s));
  // The grid's second row, y = 57, and the board's left outline, x = 19.
  const int x = Round(43 * s);
  EXPECT_EQ(r.pixel(x, Round(57 * s)), kBlackPx);
  EXPECT_EQ(RunThrough(r, x, Round(57 * s), false, kBlackPx), width);
  EXPECT_EQ(r.pixel(x, Round(57 * s) - 1), kYellowPx);
  const int y = Round(43 * s);
  EXPECT_EQ(r.pixel(Round(19 * s), y), kBlackPx);
  EXPECT_EQ(r.pixel(Round(19 * s) - 1, y), kWhitePx);
  EXPECT_EQ(RunThrough(r, Round(19 * s), y, true, kBlackPx), width);
  // White's panel, 332 to 465 across: its yellow and outline end at the
  // rounded edge.
  EXPECT_EQ(r.pixel(Round(465 * s) - 1, Round(50 * s)), kBlackPx);
  EXPECT_EQ(r.pixel(Round(465 * s), Round(50 * s)), kWhitePx);
}

TEST_P(RasterAtFraction, EveryStoneIsOneCircleOfTheScaledDiameter) {
  const double s = GetParam();
  const int diameter = Round(18 * s);
  // The panels' stones, off the grid, wherever their centres fall among
  // device pixels; only those whose neighbours leave a gap at every scale
  // (at 1.25 stones a cell apart may touch).
  struct At {
    int moves, cx, cy;
    std::uint32_t fill;
  };
  for (const At& a : {At{0, 361, 38, kWhitePx}, At{0, 361, 304, kBlackPx}, At{2, 399, 38, kWhitePx},
                      At{2, 399, 304, kBlackPx}, At{2, 418, 304, kBlackPx}}) {
    SCOPED_TRACE(::testing::Message() << a.cx << "," << a.cy);
    const Board b(s, a.moves);
    const Raster& r = b.raster();
    // Across and down through the centre: the outline, the fill and the
    // outline again span the diameter exactly.
    const int mx = static_cast<int>(a.cx * s);
    const int my = static_cast<int>(a.cy * s);
    int left = mx;
    while (r.pixel(left - 1, my) != kYellowPx) --left;
    int right = mx;
    while (r.pixel(right + 1, my) != kYellowPx) ++right;
    int top = my;
    while (r.pixel(mx, top - 1) != kYellowPx) --top;
    int bottom = my;
    while (r.pixel(mx, bottom + 1) != kYellowPx) ++bottom;
    EXPECT_EQ(right - left + 1, diameter);
    EXPECT_EQ(bottom - top + 1, diameter);
    EXPECT_EQ(r.pixel(left, my), kBlackPx);
    EXPECT_EQ(r.pixel(mx, my), a.fill);
    if (a.fill != kBlackPx) {
      EXPECT_EQ(RunThrough(r, left, my, true, kBlackPx), std::max(1, Round(s)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RasterAtFraction, ::testing::Values(1.25, 1.5, 1.75, 2.5));

}  // namespace
}  // namespace kuvela
