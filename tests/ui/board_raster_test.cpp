// SPDX-License-Identifier: MIT
// The board as the play logic draws it, through the Qt window's canvas on a
// QImage and through the shared raster at scale 1, pixel by pixel: the
// raster must show exactly what the window has always shown.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cstdio>
#include <string>

#include "play/form.hpp"
#include "play/layout.hpp"
#include "play/raster.hpp"
#include "support/recording_window.hpp"
#include "support/test_form.hpp"
#include "ui/qt_canvas_reference.hpp"

namespace kuvela {
namespace {

enum Kind { kBackground, kBox, kGridLine, kStarPoint, kStone, kKinds };
constexpr std::array<const char*, kKinds> kKindNames = {"backgrounds", "boxes", "grid lines",
                                                        "star points", "stones"};

struct Differences {
  std::array<int, kKinds> shapes{};  // shapes drawn
  std::array<int, kKinds> pixels{};  // pixels that differ, each shape drawn alone on white
  std::array<int, kKinds> worst{};   // the most for one shape
};

QImage WhiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  return img;
}

int CountDifferent(const QImage& img, const Raster& r) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) | 0xFF000000u) != r.pixel(x, y)) ++n;
  return n;
}

// Every call reaches both canvases of the whole board; each shape is also
// drawn alone through both, to say which shapes differ and by how much.
class BothCanvases : public Canvas {
 public:
  BothCanvases(int w, int h) : image(WhiteImage(w, h)), qt(image), raster(w, h, 1), w_(w), h_(h) {}

  QImage image;
  QtCanvas qt;
  Raster raster;
  Differences diff;

  void Background(const PixelBox& b) override {
    Both(kBackground, [&](Canvas& c) { c.Background(b); });
  }
  void Board(const PixelBox& b) override {
    Both(kBox, [&](Canvas& c) { c.Board(b); });
  }
  void Panel(const PixelBox& b) override {
    Both(kBox, [&](Canvas& c) { c.Panel(b); });
  }
  void GridLine(PixelPoint from, PixelPoint to) override {
    Both(kGridLine, [&](Canvas& c) { c.GridLine(from, to); });
  }
  void StarPoint(PixelPoint centre, int radius) override {
    Both(kStarPoint, [&](Canvas& c) { c.StarPoint(centre, radius); });
  }
  void Stone(StoneColor color, PixelPoint centre, int radius, const Gleam& gleam) override {
    Both(kStone, [&](Canvas& c) { c.Stone(color, centre, radius, gleam); });
  }
  void Frame(const PixelBox& b, Color color) override {
    Both(kBox, [&](Canvas& c) { c.Frame(b, color); });
  }

 private:
  template <class Draw>
  void Both(Kind kind, Draw draw) {
    draw(qt);
    draw(raster);
    QImage alone = WhiteImage(w_, h_);
    QtCanvas qtAlone(alone);
    Raster rasterAlone(w_, h_, 1);
    draw(qtAlone);
    draw(rasterAlone);
    const int n = CountDifferent(alone, rasterAlone);
    ++diff.shapes[kind];
    diff.pixels[kind] += n;
    diff.worst[kind] = std::max(diff.worst[kind], n);
  }

  int w_;
  int h_;
};

class BothWindow : public testing::RecordingWindow {
 public:
  BothWindow(int w, int h) : both(w, h) {}
  Canvas& canvas() override { return both; }
  BothCanvases both;
};

// The client heights, each with the width of the window's first size's
// proportions.
class BoardThroughBothCanvases : public ::testing::TestWithParam<int> {};

TEST_P(BoardThroughBothCanvases, ShowsTheSamePixels) {
  const int height = GetParam();
  const int width = height * kInitialClientWidth / kInitialClientHeight;
  BothWindow window(width, height);
  testing::TestForm form{window};
  GameState& gs = form.gs();
  InitGameState(gs);
  form.view().SetListener(&window.trace);
  form.Resized(width, height);  // the empty board and both panels

  // Stones of every kind, the panels' remaining stones among them.
  gs.Board[8][8] = CellBlack;
  gs.Board[1][1] = CellBlack;
  gs.Board[15][15] = CellWhite;
  gs.Board[9][8] = CellWhite;
  gs.Board[7][9] = CellWhiteAlt;
  gs.Board[15][1] = CellWhiteAlt;
  form.EndStoneX = 10;
  form.EndStoneY = 4;
  gs.MoveCount = 1;
  form.DrawBoard();
  form.DrawPendingStone(3, 12);
  form.DrawPendingStone(1, 15);
  form.RedrawPanel(Panel::white);
  form.RedrawPanel(Panel::black);

  const BothCanvases& both = window.both;
  const int board = CountDifferent(both.image, both.raster);
  std::printf("%dx%d: %d of %d pixels differ\n", width, height, board, width * height);
  for (int k = 0; k < kKinds; ++k)
    std::printf("  %-10s %4d drawn, %5d pixels differ, at most %d for one\n", kKindNames[k],
                both.diff.shapes[k], both.diff.pixels[k], both.diff.worst[k]);

  for (int k = 0; k < kKinds; ++k) {
    SCOPED_TRACE(kKindNames[k]);
    EXPECT_GT(both.diff.shapes[k], 0);
    EXPECT_EQ(both.diff.pixels[k], 0);
  }
  EXPECT_EQ(board, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, BoardThroughBothCanvases, ::testing::Values(333, 340, 510));

// The stones with their highlight and shadow in every part of the window,
// at a few client heights: the smallest cell (5 pixels), the three cells
// (11 to 13 pixels) where the shadow's arc is three pixels long and Qt
// leaves out its last one, which the raster draws (the one difference
// known), the window's first and usual sizes, an odd one whose stone radius
// rounds down, and the largest cell (41 pixels). The canvas is kept as the
// reference of what the window drew, not swept height by height.
TEST(StonesThroughBothCanvases, AgreeAtAFewHeightsButOnePixelAtCells11To13) {
  int differing = 0;
  for (const int height : {85, 187, 204, 221, 333, 340, 431, 510, 700}) {
    const int c = height / 17;
    const int w = 25 * c;
    const int h = 17 * c;
    for (int gx : {1, 6, 13, 20})
      for (int gy : {1, 8, 15})
        for (bool shadow : {false, true}) {
          const int cx = (gx + 1) * c;
          const int cy = (gy + 1) * c;
          const int x1 = Offset(cx, -0.3, c);
          const int y1 = Offset(cy, -0.3, c);
          const int x2 = Offset(cx, 0.3, c);
          const int y2 = Offset(cy, 0.3, c);
          QImage image = WhiteImage(w, h);
          QtCanvas qt(image);
          Raster raster(w, h, 1);
          const Gleam gleam = shadow ? Gleam{{x1, y1, x2, y2}, {cx, y2}, {x2, Offset(cy, 0.1, c)}}
                                     : Gleam{{x1, y1, x2, y2}, {cx, y1}, {x1, Offset(cy, -0.1, c)}};
          const StoneColor color = shadow ? StoneColor::white : StoneColor::black;
          const int r = height / 36;
          for (Canvas* cv : {static_cast<Canvas*>(&qt), static_cast<Canvas*>(&raster)})
            cv->Stone(color, {cx, cy}, r, gleam);
          const int n = CountDifferent(image, raster);
          SCOPED_TRACE(::testing::Message() << "height " << height << " at " << gx << "," << gy
                                            << (shadow ? " shadow" : " highlight"));
          if (shadow && c >= 11 && c <= 13) {
            EXPECT_LE(n, 1);
          } else {
            EXPECT_EQ(n, 0);
          }
          differing += n;
        }
  }
  std::printf("stones at a few heights: %d pixels differ\n", differing);
}

}  // namespace
}  // namespace kuvela
