// SPDX-License-Identifier: MIT
// DrawBoard and the stone routines drawn into the shared raster: the pixels
// of every shape, at the heights whose truncations are easy to get wrong,
// and the control bounds the resize lays out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play/form.hpp"
#include "support/board_diagram.hpp"
#include "support/raster_window.hpp"
#include "support/test_form.hpp"

namespace kuvela {
namespace {

using ::testing::ElementsAre;
using testing::RasterWindow;

std::vector<std::string> WithPrefix(const std::vector<std::string>& log,
                                    const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : log)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// A stone's inside, off its outline: the pixels within 7 of its centre (a
// stone at height 333 has radius 9), each quarter about the gleam's centre
// counted apart, the axes in none. At height 333 the gleam's box is 0.3
// cells either side of the stone's centre, truncated (cx - 6 to cx + 5),
// and its ellipse leaves the box's right and bottom edges out: centred a
// pixel up and left of the stone's.
struct Quarters {
  int upperLeft = 0, upperRight = 0, lowerLeft = 0, lowerRight = 0;
};

Quarters CountInStone(const RasterWindow& w, int cx, int cy, Color colour) {
  Quarters q;
  for (int dy = -6; dy <= 8; ++dy)
    for (int dx = -6; dx <= 8; ++dx) {
      const int sx = dx - 1;  // from the stone's centre
      const int sy = dy - 1;
      if (dx == 0 || dy == 0 || sx * sx + sy * sy > 49) continue;
      if (w.At(cx - 1 + dx, cy - 1 + dy) != colour) continue;
      (dy < 0 ? (dx < 0 ? q.upperLeft : q.upperRight) : (dx < 0 ? q.lowerLeft : q.lowerRight))++;
    }
  return q;
}

struct DrawFixture : ::testing::Test {
  RasterWindow window;
  testing::TestForm form{window};

  void SetUp() override {
    InitGameState(form.gs());
    form.view().SetListener(&window.trace);
  }

  // What a resize to width x height lays out; the raster, resized with the
  // window, holds what it draws. The raster is yellow and black before, so
  // that a pixel the drawing leaves alone shows.
  std::vector<std::string> DrawAt(int height, int width = 553) {
    window.raster.Resize(width, height, 1);
    window.raster.Panel({0, 0, width, height});
    window.ClearLog();
    form.Resized(width, height);
    return window.log;
  }

  Color At(int x, int y) const { return window.At(x, y); }

  // Black's panel stones at height 333 are centred on row 304, White's on
  // row 38, at columns 342 + 19k: which of them show a stone.
  std::set<int> PanelStones(int cy, Color fill) const {
    std::set<int> out;
    for (int cx = 342; cx <= 456; cx += 19)
      if (At(cx - 4, cy + 4) == fill && At(cx, cy) == fill) out.insert(cx);
    return out;
  }
};

TEST_F(DrawFixture, WorkedExampleAtHeight333) {
  const auto log = DrawAt(333);
  EXPECT_EQ(form.layout().cell, 19);
  EXPECT_EQ(form.layout().stoneRadius, 9);
  EXPECT_THAT(WithPrefix(log, "bounds"),
              ElementsAre("bounds Button1 332 231 66 24", "bounds Button2 399 231 66 24",
                          "bounds Button3 332 258 66 24", "bounds Button4 399 258 66 24",
                          "bounds Button5 332 210 38 19", "bounds Label1 332 193 -1 19",
                          "bounds Label2 332 174 -1 19", "bounds Label3 380 214 -1 19",
                          "bounds Image2 332 57 114 114", "bounds Image3 332 57 114 114",
                          "bounds Image4 332 57 114 114", "bounds Image5 332 57 114 114",
                          "bounds Image1 332 57 114 114", "bounds ListBox1 57 57 209 247"));

  // The ground, white to every edge, between the board and the panels too.
  for (auto [x, y] : {std::pair{0, 0}, {552, 332}, {10, 200}, {327, 200}, {500, 100}, {400, 330}})
    EXPECT_EQ(At(x, y), clWhite) << x << "," << y;
  // The board, 19 to 323 each way: a black outline inside the box round
  // yellow, drawn before the grid.
  for (auto [x, y] : {std::pair{19, 19}, {322, 100}, {100, 322}, {19, 322}, {322, 19}})
    EXPECT_EQ(At(x, y), clBlack) << x << "," << y;
  EXPECT_EQ(At(323, 100), clWhite);
  EXPECT_EQ(At(100, 323), clWhite);
  EXPECT_EQ(At(18, 100), clWhite);
  for (auto [x, y] : {std::pair{20, 20}, {25, 300}, {310, 310}, {47, 47}, {296, 296}})
    EXPECT_EQ(At(x, y), clYellow) << x << "," << y;
  // Both panels, 332 to 465 across, White's 19 to 57 down and Black's 285
  // to 323.
  for (auto [top, bottom] : {std::pair{19, 57}, {285, 323}}) {
    EXPECT_EQ(At(332, top), clBlack);
    EXPECT_EQ(At(464, bottom - 1), clBlack);
    EXPECT_EQ(At(465, top + 5), clWhite);
    EXPECT_EQ(At(340, bottom), clWhite);
    EXPECT_EQ(At(333, top + 1), clYellow);
    EXPECT_EQ(At(463, bottom - 2), clYellow);
  }
  // Fifteen rows and fifteen columns at 38, 57, ..., 304, each from 38 up
  // to 304, which it leaves out.
  for (int p = 38; p <= 304; p += 19) {
    for (int along : {38, 45, 200, 303}) {
      EXPECT_EQ(At(along, p), clBlack) << "row " << p << " at " << along;
      EXPECT_EQ(At(p, along), clBlack) << "column " << p << " at " << along;
    }
    EXPECT_EQ(At(37, p), clYellow) << p;
    EXPECT_EQ(At(p, 37), clYellow) << p;
    EXPECT_EQ(At(p + 1, 45), clYellow) << p;
  }
  EXPECT_EQ(At(304, 304), clYellow);
  // The star points, discs of radius 2: 93 to 96 each way about (95, 95).
  for (auto [sx, sy] : {std::pair{95, 95}, {247, 95}, {171, 171}, {95, 247}, {247, 247}}) {
    for (int d : {-2, -1, 1}) {
      EXPECT_EQ(At(sx + d, sy - 1), clBlack) << sx << "," << sy;
      EXPECT_EQ(At(sx - 1, sy + d), clBlack) << sx << "," << sy;
    }
    EXPECT_EQ(At(sx - 3, sy - 1), clYellow);
    EXPECT_EQ(At(sx + 2, sy - 1), clYellow);
  }
  // The panels' stones: four black ones with a white highlight at the upper
  // left, three white ones with a black shadow at the lower right.
  EXPECT_EQ(PanelStones(304, clBlack), (std::set<int>{361, 380, 399, 418}));
  EXPECT_EQ(PanelStones(38, clWhite), (std::set<int>{361, 380, 399}));
  for (int cx : {361, 380, 399, 418}) {
    const Quarters q = CountInStone(window, cx, 304, clWhite);
    EXPECT_GE(q.upperLeft, 5) << cx;
    EXPECT_EQ(q.upperRight + q.lowerLeft + q.lowerRight, 0) << cx;
    // The outline, black on yellow.
    EXPECT_EQ(At(cx - 9, 304), clBlack);
    EXPECT_EQ(At(cx, 295), clBlack);
  }
  for (int cx : {361, 380, 399}) {
    const Quarters q = CountInStone(window, cx, 38, clBlack);
    EXPECT_GE(q.lowerRight, 5) << cx;
    EXPECT_EQ(q.upperLeft + q.upperRight + q.lowerLeft, 0) << cx;
    EXPECT_EQ(At(cx - 9, 38), clBlack);
    EXPECT_EQ(At(cx, 29), clBlack);
  }
}

TEST_F(DrawFixture, StoneRoutinesAtHeight333) {
  struct Case {
    void (Form::*draw)(int, int);
    Color fill;
    Color gleam;
    bool highlight;  // at the upper left, else a shadow at the lower right
  };
  for (const Case& k : {Case{&testing::TestForm::DrawBlackStone, clBlack, clWhite, true},
                        Case{&testing::TestForm::DrawWhiteStone, clWhite, clBlack, false},
                        Case{&testing::TestForm::DrawPendingStone, clAqua, clBlack, false}}) {
    SCOPED_TRACE(k.fill);
    DrawAt(333);
    (form.*k.draw)(1, 1);
    // Centred at (38, 38), in the box 29 to 47 each way, over the grid.
    EXPECT_EQ(At(38, 38), k.fill);
    EXPECT_EQ(At(34, 42), k.fill);
    for (auto [x, y] : {std::pair{29, 38}, {46, 38}, {38, 29}, {38, 46}})
      EXPECT_EQ(At(x, y), clBlack) << x << "," << y;
    EXPECT_EQ(At(47, 38), clBlack);  // the grid's row, no longer the stone
    EXPECT_EQ(At(47, 40), clYellow);
    EXPECT_EQ(At(28, 40), clYellow);
    const Quarters q = CountInStone(window, 38, 38, k.gleam);
    if (k.highlight) {
      EXPECT_GE(q.upperLeft, 5);
      EXPECT_EQ(q.upperRight + q.lowerLeft + q.lowerRight, 0);
      EXPECT_EQ(At(32, 35), clWhite);
      EXPECT_EQ(At(36, 32), clWhite);
    } else {
      EXPECT_GE(q.lowerRight, 5);
      EXPECT_EQ(q.upperLeft + q.upperRight + q.lowerLeft, 0);
    }
  }
}

// Heights where a factor's nearest double falls just below a whole product.
struct ScaleCase {
  int height, cell, radius, star;
  const char* button1;
  const char* button3;
  const char* button5;
  const char* label1;
  const char* label2;
  const char* picture;
  Gleam highlightAt11;  // of the black stone at (1, 1)
  Gleam exactProducts;  // what exact products would give instead
};

class DrawScale : public DrawFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DrawScale, LayoutAndShapes) {
  const ScaleCase& k = GetParam();
  const auto log = DrawAt(k.height);
  EXPECT_EQ(form.layout().cell, k.cell);
  EXPECT_EQ(form.layout().stoneRadius, k.radius);
  // The first star point, at (5c, 5c): its row just above the middle runs
  // from 5c - star to 5c + star - 1.
  const int c5 = 5 * k.cell;
  int left = c5;
  while (At(left - 1, c5 - 1) == clBlack) --left;
  int right = c5;
  while (At(right + 1, c5 - 1) == clBlack) ++right;
  EXPECT_EQ(left, c5 - k.star);
  EXPECT_EQ(right, c5 + k.star - 1);
  const auto bounds = WithPrefix(log, "bounds");
  EXPECT_THAT(bounds, ::testing::Contains(k.button1));
  EXPECT_THAT(bounds, ::testing::Contains(k.button3));
  EXPECT_THAT(bounds, ::testing::Contains(k.button5));
  EXPECT_THAT(bounds, ::testing::Contains(k.label1));
  EXPECT_THAT(bounds, ::testing::Contains(k.label2));
  EXPECT_THAT(bounds, ::testing::Contains(k.picture));

  // The black stone at (1, 1) shows the highlight of the truncated
  // products, pixel for pixel, and not that of the exact ones.
  form.DrawBlackStone(1, 1);
  const int c2 = 2 * k.cell;
  auto drawnAlone = [&](const Gleam& g) {
    Raster alone(3 * k.cell, 3 * k.cell, 1);
    alone.Stone(StoneColor::black, {c2, c2}, k.radius, g);
    return alone;
  };
  const Raster expected = drawnAlone(k.highlightAt11);
  const Raster exact = drawnAlone(k.exactProducts);
  int differ = 0;
  int differExact = 0;
  // Inside the outline, where the board beneath shows nowhere.
  const int inside = (k.radius - 1) * (k.radius - 1);
  for (int y = c2 - k.radius; y < c2 + k.radius; ++y)
    for (int x = c2 - k.radius; x < c2 + k.radius; ++x) {
      if ((x - c2) * (x - c2) + (y - c2) * (y - c2) > inside) continue;
      const Color drawn = At(x, y);
      differ += drawn != (expected.pixel(x, y) & 0xFFFFFFu);
      differExact += drawn != (exact.pixel(x, y) & 0xFFFFFFu);
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(differExact, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, DrawScale,
    ::testing::Values(ScaleCase{340, 20, 9, 2, "bounds Button1 350 243 70 26",
                                "bounds Button3 350 271 70 26", "bounds Button5 350 221 40 20",
                                "bounds Label1 350 203 -1 20", "bounds Label2 350 183 -1 20",
                                "bounds Image5 350 60 120 120",
                                Gleam{{34, 34, 45, 45}, {40, 34}, {34, 37}},
                                Gleam{{34, 34, 46, 46}, {40, 34}, {34, 38}}},
                      ScaleCase{510, 30, 14, 4, "bounds Button1 525 365 105 39",
                                "bounds Button3 525 407 105 39", "bounds Button5 525 332 60 30",
                                "bounds Label1 525 305 -1 30", "bounds Label2 525 275 -1 30",
                                "bounds Image2 525 90 180 180",
                                Gleam{{51, 51, 68, 68}, {60, 51}, {51, 56}},
                                Gleam{{51, 51, 69, 69}, {60, 51}, {51, 57}}}),
    [](const ::testing::TestParamInfo<ScaleCase>& i) {
      return "Height" + std::to_string(i.param.height);
    });

TEST_F(DrawFixture, StoneRadiusIsHeightDiv36AndTinyWindowsCollapse) {
  for (int h = 0; h <= 4000; ++h) ASSERT_EQ(LayoutFor(h).stoneRadius, h / 36) << "height " << h;
  const auto log = DrawAt(16, 40);
  EXPECT_EQ(form.layout().cell, 0);
  EXPECT_THAT(WithPrefix(log, "bounds Button1"), ElementsAre("bounds Button1 0 0 0 0"));
  // The ground alone: the board and the panels have no size, and nothing
  // of them shows.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(At(x, y), clWhite) << x << "," << y;
}

TEST_F(DrawFixture, PanelsShowTheStonesStillToCome) {
  struct Row {
    int moves;
    std::set<int> black, white;
  };
  // Spent stones go from the left end: the rightmost stays longest.
  for (const Row& r :
       {Row{0, {361, 380, 399, 418}, {361, 380, 399}}, Row{1, {380, 399, 418}, {380, 399}},
        Row{2, {399, 418}, {399}}, Row{3, {418}, {}}, Row{4, {}, {}}}) {
    form.gs().MoveCount = r.moves;
    DrawAt(333);
    EXPECT_EQ(PanelStones(304, clBlack), r.black) << "MoveCount " << r.moves;
    EXPECT_EQ(PanelStones(38, clWhite), r.white) << "MoveCount " << r.moves;
    // Where a stone is spent the panel is yellow.
    EXPECT_EQ(At(342, 304), clYellow);
    EXPECT_EQ(At(342, 38), clYellow);
  }
}

TEST_F(DrawFixture, BoardCodesAndTheEndStone) {
  // A scripted code (100) among the stones.
  // clang-format off
  testing::LayDiagram(form.gs().Board, {{1, 1}, {
      "B W 9 100 .",
      ". . . . B",
  }});
  // clang-format on
  form.EndStoneX = 3;
  form.EndStoneY = 2;
  form.gs().MoveCount = 4;  // leaves the panels empty
  DrawAt(333);
  // Each point's lower left, off the grid's lines: the scripted cell stays
  // empty, a 9 looks like a 2, the end stone shows though Board never holds
  // it.
  struct At11 {
    int x, y;
    Color colour;
  };
  for (const At11& p : {At11{1, 1, clBlack}, At11{2, 1, clWhite}, At11{3, 1, clWhite},
                        At11{4, 1, clYellow}, At11{5, 1, clYellow}, At11{5, 2, clBlack},
                        At11{3, 2, clBlack}, At11{1, 2, clYellow}, At11{4, 2, clYellow}}) {
    const int cx = (p.x + 1) * 19;
    const int cy = (p.y + 1) * 19;
    EXPECT_EQ(At(cx - 4, cy + 4), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(At(cx - 2, cy + 6), p.colour) << p.x << "," << p.y;
  }
  EXPECT_TRUE(PanelStones(304, clBlack).empty());
  EXPECT_TRUE(PanelStones(38, clWhite).empty());
}

TEST_F(DrawFixture, PaintingLeavesEveryControlAsItIs) {
  DrawAt(333);
  form.ShowInFaceSlot(Control::Image3);
  window.ClearLog();
  form.DrawBoard();
  EXPECT_TRUE(WithPrefix(window.log, "visible").empty());
  EXPECT_TRUE(WithPrefix(window.log, "bounds").empty());
  EXPECT_TRUE(form.view().IsVisible(Control::Image3));
  // The layout is a function of the height alone: what the first resize
  // laid out is what the window opens with.
  for (int c = 0; c < kControlCount; ++c)
    EXPECT_EQ(View().Bounds(static_cast<Control>(c)), LayoutFor(333).bounds[c]) << c;
}

TEST_F(DrawFixture, ResizeRedrawsForTheNewHeight) {
  DrawAt(333);
  DrawAt(510);
  EXPECT_EQ(form.layout().cell, 30);
  // The whole client area drawn again at cell 30: the ground to the
  // bottom (the board reaches it at 17 cells), the board's outline at 30,
  // nothing left at 19.
  EXPECT_EQ(At(10, 509), clWhite);
  EXPECT_EQ(At(520, 509), clWhite);
  EXPECT_EQ(At(100, 509), clBlack);
  EXPECT_EQ(At(30, 100), clBlack);
  EXPECT_EQ(At(19, 100), clWhite);
  EXPECT_EQ(At(31, 100), clYellow);
}

}  // namespace
}  // namespace kuvela
