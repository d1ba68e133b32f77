// SPDX-License-Identifier: MIT
// The layout placed in device pixels at every scale a front end is laid out
// at: no control overlaps another or the board and its panels, nothing
// leaves the client area, and every label's and button's longest text fits
// the room it has, measured in its font scaled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "core/device_pixels.hpp"
#include "core/text_width.hpp"
#include "layout_checks.hpp"
#include "play/form.hpp"
#include "play/layout.hpp"
#include "play/texts.hpp"

namespace kuvela {
namespace {

using namespace testing::layout_checks;

struct AtScale {
  int height;
  double scale;
};

class LayoutAtScale : public ::testing::TestWithParam<AtScale> {
 protected:
  // Every box the window shows at once, in device pixels: the board and the
  // panels as the raster draws them, each control, and each label as far as
  // its longest text reaches, one line of its font high (labels are
  // aligned top left).
  std::vector<Box> Boxes(int& clientWidth, int& clientHeight) const {
    const int h = GetParam().height;
    const double s = GetParam().scale;
    const int w = h * kInitialClientWidth / kInitialClientHeight;
    clientWidth = DeviceSize(w, s);
    clientHeight = DeviceSize(h, s);
    const Layout l = LayoutFor(h, s);
    const int c = l.cell;
    auto drawn = [s](const char* what, int x1, int y1, int x2, int y2) {
      return Box{what, DeviceEdge(x1, s), DeviceEdge(y1, s), DeviceEdge(x2, s), DeviceEdge(y2, s)};
    };
    std::vector<Box> out = {drawn("board", c, c, 17 * c, 17 * c),
                            drawn("white panel", PanelLeft(c), c, PanelRight(c), 3 * c),
                            drawn("black panel", PanelLeft(c), 15 * c, PanelRight(c), 17 * c)};
    for (Control control : {Control::Button1, Control::Button2, Control::Button3, Control::Button4,
                            Control::Button5, Control::Image1, Control::ListBox1}) {
      const ControlBounds& b = l.bounds[Index(control)];
      out.push_back({ControlName(control), b.left, b.top, b.left + b.width, b.top + b.height});
    }
    for (Control label : {Control::Label1, Control::Label2, Control::Label3}) {
      const ControlBounds& b = l.bounds[Index(label)];
      EXPECT_EQ(b.width, kAutoWidth);
      const int px = DeviceFontPixels(FontPixels(label), s);
      // The hint label is cut at the client area's right edge; the collection
      // check sees that its texts fit there (puzzle/label_fit.hpp).
      const int width = label == Control::Label1   ? Widest(kTitles, px)
                        : label == Control::Label2 ? Widest(CharacterLines(), px)
                                                   : clientWidth - b.left;
      EXPECT_LE(LineHeightAt(px), b.height) << ControlName(label);
      out.push_back({ControlName(label), b.left, b.top, b.left + width, b.top + LineHeightAt(px)});
    }
    return out;
  }
};

TEST_P(LayoutAtScale, NoControlOverlapsAnotherOrTheBoard) {
  int w = 0;
  int h = 0;
  const std::vector<Box> boxes = Boxes(w, h);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      // The problem list opens over the board, hiding it while it is up.
      if (boxes[i].what == "board" && boxes[j].what == "ListBox1") continue;
      EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
          << Describe(boxes[i]) << " and " << Describe(boxes[j]);
    }
}

TEST_P(LayoutAtScale, NothingLeavesTheClientArea) {
  int w = 0;
  int h = 0;
  for (const Box& b : Boxes(w, h)) {
    SCOPED_TRACE(Describe(b));
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.right, w);
    EXPECT_LE(b.bottom, h);
    EXPECT_LT(b.left, b.right);
    EXPECT_LT(b.top, b.bottom);
  }
}

TEST_P(LayoutAtScale, EveryButtonsCaptionFitsItsButton) {
  const int h = GetParam().height;
  const double s = GetParam().scale;
  const Layout l = LayoutFor(h, s);
  for (Control button :
       {Control::Button1, Control::Button2, Control::Button3, Control::Button4, Control::Button5}) {
    const ControlBounds& b = l.bounds[Index(button)];
    const int px = DeviceFontPixels(FontPixels(button), s);
    SCOPED_TRACE(ControlName(button));
    EXPECT_LE(TextWidthAt(ButtonCaption(button), px), b.width);
    EXPECT_LE(LineHeightAt(px), b.height);
  }
}

// Device edges follow the layout's: controls that meet there meet here,
// each scaled edge within half a device pixel of the exact product, and at
// scale 1 the bounds are the layout's own.
TEST_P(LayoutAtScale, EdgesAreTheLayoutsScaledAndRounded) {
  const int h = GetParam().height;
  const double s = GetParam().scale;
  const Layout layout = LayoutFor(h);
  const Layout device = LayoutFor(h, s);
  EXPECT_EQ(device.cell, layout.cell);
  EXPECT_EQ(device.stoneRadius, layout.stoneRadius);
  for (int i = 0; i < kControlCount; ++i) {
    const ControlBounds& b = layout.bounds[i];
    const ControlBounds& d = device.bounds[i];
    SCOPED_TRACE(ControlName(static_cast<Control>(i)));
    EXPECT_LE(std::abs(d.left - b.left * s), 0.5);
    EXPECT_LE(std::abs(d.top - b.top * s), 0.5);
    EXPECT_LE(std::abs(d.top + d.height - (b.top + b.height) * s), 0.5);
    if (b.width == kAutoWidth) {
      EXPECT_EQ(d.width, kAutoWidth);
    } else {
      EXPECT_LE(std::abs(d.left + d.width - (b.left + b.width) * s), 0.5);
    }
    if (s == 1) {
      EXPECT_EQ(d, b);
    }
  }
  // The two buttons of a row, and the rows, as they meet at 333: Button1
  // ends where Button2 starts, less the layout's pixel between them.
  const auto& b1 = device.bounds[Index(Control::Button1)];
  const auto& b2 = device.bounds[Index(Control::Button2)];
  const auto& l1 = layout.bounds[Index(Control::Button1)];
  const auto& l2 = layout.bounds[Index(Control::Button2)];
  EXPECT_EQ(b2.left - (b1.left + b1.width),
            DeviceEdge(l2.left, s) - DeviceEdge(l1.left + l1.width, s));
}

std::vector<AtScale> AllCases() {
  std::vector<AtScale> out;
  for (int h : {333, 340, 510, 700})
    for (double s : kCheckedScales) out.push_back({h, s});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scales, LayoutAtScale, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<AtScale>& i) {
                           return "Height" + std::to_string(i.param.height) + "At" +
                                  std::to_string(static_cast<int>(i.param.scale * 100));
                         });

}  // namespace
}  // namespace kuvela
