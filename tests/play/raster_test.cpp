// SPDX-License-Identifier: MIT
// The board drawn into the shared raster at scales 1, 2 and 3: every shape
// at the device's pixels, its edges hard.
#include "play/raster.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "play/form.hpp"
#include "support/recording_window.hpp"

namespace kuvela {
namespace {

constexpr std::uint32_t kBlackPx = 0xFF000000u;
constexpr std::uint32_t kWhitePx = 0xFFFFFFFFu;
constexpr std::uint32_t kYellowPx = 0xFFFFFF00u;
constexpr std::uint32_t kAquaPx = 0xFF00FFFFu;

class RasterWindow : public testing::RecordingWindow {
 public:
  explicit RasterWindow(int scale) : raster(553, 333, scale) {}
  Canvas& canvas() override { return raster; }
  Raster raster;
};

// The board at 553 x 333 (cell 19, stone radius 9) with a stone of each kind
// and the panels' remaining stones.
struct Board {
  explicit Board(int scale) : window(scale) {
    InitGameState(form.gs());
    form.view().SetListener(&window);
    form.Resized(553, 333);
    form.gs().Board[8][8] = CellBlack;
    form.gs().Board[9][8] = CellWhite;
    form.DrawBoard();
    form.DrawPendingStone(3, 12);
  }
  RasterWindow window;
  Form form{window};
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

TEST_P(RasterAtScale, AStoneIsACircleOfTheScaledRadiusWithAnOutlineOfTheScaledWidth) {
  const int s = GetParam();
  const Board b(s);
  const Raster& r = b.raster();
  // White's leftmost remaining stone, on the yellow panel: centred at
  // (361, 38), its box 352 to 370 across and 29 to 47 down.
  const int column = 361 * s;
  EXPECT_EQ(r.pixel(column, 29 * s - 1), kYellowPx);
  for (int y = 29 * s; y < 30 * s; ++y) EXPECT_EQ(r.pixel(column, y), kBlackPx) << y;
  EXPECT_EQ(r.pixel(column, 30 * s), kWhitePx);
  for (int y = 46 * s; y < 47 * s; ++y) EXPECT_EQ(r.pixel(column, y), kBlackPx) << y;
  EXPECT_EQ(r.pixel(column, 47 * s), kYellowPx);
  const int row = 38 * s;
  EXPECT_EQ(r.pixel(352 * s - 1, row), kYellowPx);
  for (int x = 352 * s; x < 353 * s; ++x) EXPECT_EQ(r.pixel(x, row), kBlackPx) << x;
  EXPECT_EQ(r.pixel(353 * s, row), kWhitePx);
}

TEST_P(RasterAtScale, ALineIsOneLayoutPixelWide) {
  const int s = GetParam();
  const Board b(s);
  const Raster& r = b.raster();
  // The grid's second row, y = 57, between the columns at 38 and 57.
  const int x = 43 * s;
  EXPECT_EQ(r.pixel(x, 57 * s - 1), kYellowPx);
  for (int y = 57 * s; y < 58 * s; ++y) EXPECT_EQ(r.pixel(x, y), kBlackPx) << y;
  EXPECT_EQ(r.pixel(x, 58 * s), kYellowPx);
  // The board's outline, at x = 19.
  const int y = 43 * s;
  EXPECT_EQ(r.pixel(19 * s - 1, y), kWhitePx);
  for (int px = 19 * s; px < 20 * s; ++px) EXPECT_EQ(r.pixel(px, y), kBlackPx) << px;
  EXPECT_EQ(r.pixel(20 * s, y), kYellowPx);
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

TEST(Raster, StartsWhiteAndStartsAgainOnResize) {
  Raster r(4, 3, 1);
  EXPECT_EQ(r.pixel(3, 2), kWhitePx);
  r.SetPenStyle(PenStyle::psClear);
  r.SetBrushColor(clAqua);
  r.Rectangle(0, 0, 4, 3);
  EXPECT_TRUE(r.TakeDrawn());
  EXPECT_FALSE(r.TakeDrawn());
  EXPECT_EQ(r.pixel(3, 2), kAquaPx);
  r.Resize(5, 2, 2);
  EXPECT_EQ(r.width(), 10);
  EXPECT_EQ(r.height(), 4);
  EXPECT_EQ(r.pixel(9, 3), kWhitePx);
}

}  // namespace
}  // namespace kuvela
