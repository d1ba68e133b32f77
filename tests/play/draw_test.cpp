// SPDX-License-Identifier: MIT
// DrawBoard and the stone routines against the recording window: exact
// canvas operations and control bounds at the heights whose truncations are
// easy to get wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "play/form.hpp"
#include "support/board_diagram.hpp"
#include "support/recording_window.hpp"

namespace kuvela {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::RecordingWindow;

struct DrawnStone {
  std::string fill;  // brush colour in effect
  int cx, cy, diameter;
  bool operator==(const DrawnStone&) const = default;
};

std::ostream& operator<<(std::ostream& os, const DrawnStone& s) {
  return os << s.fill << "@" << s.cx << "," << s.cy << "/" << s.diameter;
}

std::vector<std::string> WithPrefix(const std::vector<std::string>& log,
                                    const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : log)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Every ellipse of at least `minDiameter`, with the brush colour it was
// filled with; the box centre stands for the stone's grid point.
std::vector<DrawnStone> Stones(const std::vector<std::string>& log, int minDiameter) {
  std::vector<DrawnStone> out;
  std::string brush;
  for (const auto& line : log) {
    if (line.rfind("brush color ", 0) == 0) brush = line.substr(12);
    if (line.rfind("ellipse ", 0) != 0) continue;
    std::istringstream in(line.substr(8));
    int x1, y1, x2, y2;
    in >> x1 >> y1 >> x2 >> y2;
    if (x2 - x1 >= minDiameter) out.push_back({brush, (x1 + x2) / 2, (y1 + y2) / 2, x2 - x1});
  }
  return out;
}

struct DrawFixture : ::testing::Test {
  RecordingWindow window;
  Form form{window};

  void SetUp() override {
    InitGameState(form.gs());
    form.view().SetListener(&window);
  }

  // What a resize to width x height lays out and draws.
  std::vector<std::string> DrawAt(int height, int width = 553) {
    window.ClearLog();
    form.Resized(width, height);
    return window.log;
  }
};

TEST_F(DrawFixture, WorkedExampleAtHeight333) {
  const auto log = DrawAt(333);
  EXPECT_EQ(form.layout().cell, 19);
  EXPECT_EQ(form.layout().stoneRadius, 9);

  std::vector<std::string> expected = {"bounds Button1 332 231 66 24",
                                       "bounds Button2 399 231 66 24",
                                       "bounds Button3 332 258 66 24",
                                       "bounds Button4 399 258 66 24",
                                       "bounds Button5 332 210 38 19",
                                       "bounds Label1 332 193 -1 19",
                                       "bounds Label2 332 174 -1 19",
                                       "bounds Label3 380 214 -1 19",
                                       "bounds Image2 332 57 114 114",
                                       "bounds Image3 332 57 114 114",
                                       "bounds Image4 332 57 114 114",
                                       "bounds Image5 332 57 114 114",
                                       "bounds Image1 332 57 114 114",
                                       "bounds ListBox1 57 57 209 247",
                                       "pen style clear",
                                       "brush style solid",
                                       "brush color ffffff",
                                       "rect 0 0 553 333",
                                       "pen style solid",
                                       "pen color 000000",
                                       "brush color ffff00",
                                       "rect 19 19 323 323",
                                       "rect 332 19 465 57",
                                       "rect 332 285 465 323"};
  // Rows, then columns, at 38, 57, ..., 304, each from 38 to 304.
  for (int p = 38; p <= 304; p += 19) {
    expected.push_back("moveto 38 " + std::to_string(p));
    expected.push_back("lineto 304 " + std::to_string(p));
  }
  for (int p = 38; p <= 304; p += 19) {
    expected.push_back("moveto " + std::to_string(p) + " 38");
    expected.push_back("lineto " + std::to_string(p) + " 304");
  }
  expected.insert(expected.end(),
                  {"brush color 000000", "ellipse 93 93 97 97", "ellipse 245 93 249 97",
                   "ellipse 169 169 173 173", "ellipse 93 245 97 249", "ellipse 245 245 249 249"});
  // A panel stone: its disc, then its highlight arc, white on a black stone
  // and black on a white one.
  const auto panelStone = [&](int cx, int top, bool black) {
    const int a1 = cx - 6, a2 = cx + 5;
    const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    const std::string ends =
        black ? at(cx, top + 3) + " " + at(a1, top + 7) : at(cx, top + 14) + " " + at(a2, top + 10);
    expected.insert(
        expected.end(),
        {black ? "brush color 000000" : "brush color ffffff", "pen color 000000", "pen style solid",
         "brush style solid", "ellipse " + at(cx - 9, top) + " " + at(cx + 9, top + 18),
         black ? "pen color ffffff" : "pen color 000000",
         "arc " + at(a1, top + 3) + " " + at(a2, top + 14) + " " + ends});
  };
  for (int cx : {418, 399, 380, 361}) panelStone(cx, 295, true);
  for (int cx : {399, 380, 361}) panelStone(cx, 29, false);
  EXPECT_THAT(log, ElementsAreArray(expected));
}

TEST_F(DrawFixture, StoneRoutinesAtHeight333) {
  DrawAt(333);
  window.ClearLog();
  form.DrawBlackStone(1, 1);
  form.DrawWhiteStone(1, 1);
  form.DrawPendingStone(1, 1);
  EXPECT_THAT(
      window.log,
      ElementsAre("brush color 000000", "pen color 000000", "pen style solid", "brush style solid",
                  "ellipse 29 29 47 47", "pen color ffffff", "arc 32 32 43 43 38 32 32 36",
                  "brush color ffffff", "pen color 000000", "pen style solid", "brush style solid",
                  "ellipse 29 29 47 47", "pen color 000000", "arc 32 32 43 43 38 43 43 39",
                  "brush color 00ffff", "pen color 000000", "pen style solid", "brush style solid",
                  "ellipse 29 29 47 47", "pen color 000000", "arc 32 32 43 43 38 43 43 39"));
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
  const char* arcOfStoneAt11;
};

class DrawScale : public DrawFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DrawScale, LayoutAndShapes) {
  const ScaleCase& k = GetParam();
  const auto log = DrawAt(k.height);
  EXPECT_EQ(form.layout().cell, k.cell);
  EXPECT_EQ(form.layout().stoneRadius, k.radius);
  const int c5 = 5 * k.cell;
  EXPECT_EQ(WithPrefix(log, "ellipse")[0],
            "ellipse " + std::to_string(c5 - k.star) + " " + std::to_string(c5 - k.star) + " " +
                std::to_string(c5 + k.star) + " " + std::to_string(c5 + k.star));
  const auto bounds = WithPrefix(log, "bounds");
  EXPECT_THAT(bounds, ::testing::Contains(k.button1));
  EXPECT_THAT(bounds, ::testing::Contains(k.button3));
  EXPECT_THAT(bounds, ::testing::Contains(k.button5));
  EXPECT_THAT(bounds, ::testing::Contains(k.label1));
  EXPECT_THAT(bounds, ::testing::Contains(k.label2));
  EXPECT_THAT(bounds, ::testing::Contains(k.picture));

  window.ClearLog();
  form.DrawBlackStone(1, 1);
  EXPECT_EQ(WithPrefix(window.log, "arc")[0], k.arcOfStoneAt11);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, DrawScale,
    ::testing::Values(ScaleCase{340, 20, 9, 2, "bounds Button1 350 243 70 26",
                                "bounds Button3 350 271 70 26", "bounds Button5 350 221 40 20",
                                "bounds Label1 350 203 -1 20", "bounds Label2 350 183 -1 20",
                                "bounds Image5 350 60 120 120", "arc 34 34 45 45 40 34 34 37"},
                      ScaleCase{510, 30, 14, 4, "bounds Button1 525 365 105 39",
                                "bounds Button3 525 407 105 39", "bounds Button5 525 332 60 30",
                                "bounds Label1 525 305 -1 30", "bounds Label2 525 275 -1 30",
                                "bounds Image2 525 90 180 180", "arc 51 51 68 68 60 51 51 56"}));

TEST_F(DrawFixture, StoneRadiusIsHeightDiv36AndTinyWindowsCollapse) {
  for (int h = 0; h <= 4000; ++h) ASSERT_EQ(LayoutFor(h).stoneRadius, h / 36) << "height " << h;
  const auto log = DrawAt(16, 40);
  EXPECT_EQ(form.layout().cell, 0);
  EXPECT_THAT(WithPrefix(log, "bounds Button1"), ElementsAre("bounds Button1 0 0 0 0"));
  EXPECT_THAT(WithPrefix(log, "rect"),
              ElementsAre("rect 0 0 40 16", "rect 0 0 0 0", "rect 0 0 0 0", "rect 0 0 0 0"));
}

TEST_F(DrawFixture, PanelsShowTheStonesStillToCome) {
  struct Row {
    int moves, black, white;
  };
  for (Row r : {Row{0, 4, 3}, Row{1, 3, 2}, Row{2, 2, 1}, Row{3, 1, 0}, Row{4, 0, 0}}) {
    form.gs().MoveCount = r.moves;
    std::vector<DrawnStone> black, white;
    for (const DrawnStone& s : Stones(DrawAt(333), 18)) {
      if (s.cy == 304 && s.cx > 332) black.push_back(s);
      if (s.cy == 38 && s.cx > 332) white.push_back(s);
    }
    EXPECT_EQ(static_cast<int>(black.size()), r.black) << "MoveCount " << r.moves;
    EXPECT_EQ(static_cast<int>(white.size()), r.white) << "MoveCount " << r.moves;
    // Spent stones go from the left end: the rightmost stays longest.
    if (!black.empty()) {
      EXPECT_EQ(black.front().cx, 418);
    }
    if (!white.empty()) {
      EXPECT_EQ(white.front().cx, 399);
    }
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
  const auto stones = Stones(DrawAt(333), 18);
  // Column by column, x outer and y inner; the scripted cell stays empty; a 9
  // looks like a 2; the end stone comes after the Board stones.
  EXPECT_THAT(stones,
              ElementsAre(DrawnStone{"000000", 38, 38, 18}, DrawnStone{"ffffff", 57, 38, 18},
                          DrawnStone{"ffffff", 76, 38, 18}, DrawnStone{"000000", 114, 57, 18},
                          DrawnStone{"000000", 76, 57, 18}));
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
  window.ClearLog();
  form.Resized(553, 510);
  EXPECT_EQ(form.layout().cell, 30);
  EXPECT_THAT(WithPrefix(window.log, "rect 0 0"), ElementsAre("rect 0 0 553 510"));
}

}  // namespace
}  // namespace kuvela
