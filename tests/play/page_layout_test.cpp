// SPDX-License-Identifier: MIT
// The page's layout for any client area: worked numbers for the shapes the
// page meets (a desktop window, a half-screen one, a phone either way up),
// and over a sweep of shapes that everything stays inside the client area,
// nothing overlaps, every text fits its room at its size and a phone's
// buttons take a finger.
#include "play/page_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "core/text_width.hpp"
#include "layout_checks.hpp"
#include "play/form.hpp"
#include "play/texts.hpp"

namespace kuvela {
namespace {

using namespace testing::layout_checks;

ControlBounds At(const PageLayout& l, Control c) { return l.bounds[Index(c)]; }

// --- worked numbers

TEST(PageLayout, TheOpeningWindowIsTheWindowsOwnLayout) {
  // 553 x 333: cell 19 by the height (the width holds 553 x 19 / 553 = 19).
  const PageLayout l = PageLayoutFor(553, 333, false);
  EXPECT_EQ(l.arrangement, PageArrangement::window);
  EXPECT_EQ(l.cell, 19);
  EXPECT_EQ(l.windowWidth, 553);
  EXPECT_EQ(l.windowHeight, 333);
  ASSERT_EQ(l.pieceCount, 1);
  EXPECT_EQ(l.pieces[0].from, (PixelBox{0, 0, 553, 333}));
  EXPECT_EQ(l.pieces[0].to, (PixelPoint{0, 0}));
  const Layout window = LayoutFor(333);
  for (int i = 0; i < kControlCount; ++i) EXPECT_EQ(l.bounds[i], window.bounds[i]) << i;
  // The window's own text sizes at its opening cell.
  EXPECT_EQ(l.fontPixels[Index(Control::Label1)], 13);
  EXPECT_EQ(l.fontPixels[Index(Control::Label3)], 12);
  EXPECT_EQ(l.fontPixels[Index(Control::Button2)], 12);
}

TEST(PageLayout, ALandscapeWindowScalesItsTextsWithTheCell) {
  // 900 x 510: cell 510 div 17 = 30 (the width allows 900 x 19 div 553 =
  // 30); texts round(13 x 30 / 19) = round(20.53) = 21 and round(12 x 30 /
  // 19) = round(18.95) = 19.
  const PageLayout l = PageLayoutFor(900, 510, false);
  EXPECT_EQ(l.arrangement, PageArrangement::window);
  EXPECT_EQ(l.cell, 30);
  EXPECT_EQ(l.windowHeight, 510);
  EXPECT_EQ(At(l, Control::Button4), (ControlBounds{630, 407, 105, 39}));
  EXPECT_EQ(l.fontPixels[Index(Control::Label2)], 21);
  EXPECT_EQ(l.fontPixels[Index(Control::Button4)], 19);
}

TEST(PageLayout, AHalfScreenWindowIsHeldDownByItsWidth) {
  // 960 x 930: the height would give cell 54, the width 960 x 19 div 553 =
  // 32. The window is laid out for 17 x 32 + 16 = 560 pixels, the top of
  // cell 32's heights, and centred: (930 - 560) / 2 = 185 above it.
  const PageLayout l = PageLayoutFor(960, 930, false);
  EXPECT_EQ(l.arrangement, PageArrangement::window);
  EXPECT_EQ(l.cell, 32);
  EXPECT_EQ(l.windowHeight, 560);
  EXPECT_EQ(l.pieces[0].from, (PixelBox{0, 0, 960, 560}));
  EXPECT_EQ(l.pieces[0].to, (PixelPoint{0, 185}));
  // Button4 at (21 c, trunc(13.6 c)) = (672, 435) in the window, 3.5 c x
  // 1.3 c = 112 x 41.
  EXPECT_EQ(At(l, Control::Button4), (ControlBounds{672, 435 + 185, 112, 41}));
  // round(13 x 32 / 19) = round(21.89).
  EXPECT_EQ(l.fontPixels[Index(Control::Label1)], 22);
}

TEST(PageLayout, APortraitPhoneHasTheBoardAcrossTheWidth) {
  // 390 x 804: the board is 16 c plus a margin of c div 8 each side: at c =
  // 24, 384 + 2 x 3 = 390. Below it: the panels (2 c = 48), a gap (c div 4 =
  // 6), the character at its smallest as high as two lines of 16-pixel text
  // (23 each, 4 between: 50), a gap, the note's row (44), a gap and the
  // buttons (44): 204, under the 390 + 6 = 396 of the board. The board is at
  // the top and the buttons at the bottom: 804 - 6 - 44 = 754. The
  // character grows by the 804 - 396 - 204 - 6 = 198 to spare, up to the
  // window's 6 c = 144.
  const PageLayout l = PageLayoutFor(390, 804, true);
  EXPECT_EQ(l.arrangement, PageArrangement::below);
  EXPECT_EQ(l.cell, 24);
  ASSERT_EQ(l.pieceCount, 3);
  EXPECT_EQ(l.pieces[0].from, (PixelBox{21, 21, 411, 411}));
  EXPECT_EQ(l.pieces[0].to, (PixelPoint{0, 0}));
  // The panels, 168 wide (trunc(24.5 c) - trunc(17.5 c) = 588 - 420), side
  // by side with a gap of 6, centred in the block (6 to 384).
  EXPECT_EQ(l.pieces[1].from, (PixelBox{420, 24, 588, 72}));
  EXPECT_EQ(l.pieces[1].to, (PixelPoint{6 + (378 - 342) / 2, 396}));
  EXPECT_EQ(l.pieces[2].from, (PixelBox{420, 360, 588, 408}));
  EXPECT_EQ(l.pieces[2].to, (PixelPoint{24 + 168 + 6, 396}));
  // The labels beside the character, centred on it: (144 - 50) / 2 = 47
  // down; the note and the hint button below.
  EXPECT_EQ(At(l, Control::Image5), (ControlBounds{6, 450, 144, 144}));
  EXPECT_EQ(At(l, Control::Label2), (ControlBounds{156, 497, 228, 23}));
  EXPECT_EQ(At(l, Control::Label1), (ControlBounds{156, 522, 228, 23}));
  const ControlBounds hint = At(l, Control::Button5);
  EXPECT_EQ(hint.top, 600);
  EXPECT_EQ(hint.left + hint.width, 384);
  EXPECT_EQ(At(l, Control::Label3), (ControlBounds{6, 610, 378 - hint.width - 6, 23}));
  // Four buttons of (378 - 3 x 6) / 4 = 90 in a row: previous, retry, quit,
  // next.
  EXPECT_EQ(At(l, Control::Button1), (ControlBounds{6, 754, 90, 44}));
  EXPECT_EQ(At(l, Control::Button3), (ControlBounds{102, 754, 90, 44}));
  EXPECT_EQ(At(l, Control::Button2), (ControlBounds{294, 754, 90, 44}));
  // The list over the board where the window has it: (3 c, 3 c), 11 c x 13 c.
  EXPECT_EQ(At(l, Control::ListBox1), (ControlBounds{72 - 21, 72 - 21, 264, 312}));
  EXPECT_EQ(l.fontPixels[Index(Control::Label1)], 16);
  EXPECT_EQ(l.fontPixels[Index(Control::Button1)], 15);
}

TEST(PageLayout, ALandscapePhoneHasTheBoardBesideTheBlock) {
  // 844 x 346 on a touch screen: the window would have cell 20 and buttons
  // 26 high, so the board takes the height (16 c + 2 margins <= 346 - 2
  // gaps: c = 20, 324) and the block its right.
  const PageLayout l = PageLayoutFor(844, 346, true);
  EXPECT_EQ(l.arrangement, PageArrangement::beside);
  EXPECT_EQ(l.cell, 20);
  EXPECT_EQ(l.pieces[0].from, (PixelBox{18, 18, 342, 342}));
  EXPECT_EQ(l.pieces[0].to, (PixelPoint{5, 11}));
  // The block from 5 + 324 + 5 = 334 to 844 - 5: 505 wide, four buttons of
  // (505 - 3 x 5) div 4 = 122, next's right edge at 334 + 3 x 127 + 122.
  EXPECT_EQ(At(l, Control::Button1), (ControlBounds{334, At(l, Control::Button1).top, 122, 44}));
  EXPECT_EQ(At(l, Control::Button2).left + At(l, Control::Button2).width, 837);
  // Without touch the same shape is the window's layout.
  EXPECT_EQ(PageLayoutFor(844, 346, false).arrangement, PageArrangement::window);
}

TEST(PageLayout, APressShowsTheWindowPixelOfItsPiece) {
  const PageLayout l = PageLayoutFor(390, 804, true);
  const int c = l.cell;
  // Point (8, 8)'s centre, (9 c, 9 c) in the window, on the page.
  const PagePiece& board = l.pieces[0];
  const auto at =
      WindowPixelAt(l, board.to.x + 9 * c - board.from.left, board.to.y + 9 * c - board.from.top);
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, (PixelPoint{9 * c, 9 * c}));
  // Above the board nothing of the window shows.
  EXPECT_FALSE(WindowPixelAt(l, 10, board.to.y - 1).has_value());
  // The opening window shows itself one to one.
  EXPECT_EQ(*WindowPixelAt(PageLayoutFor(553, 333, false), 100, 200), (PixelPoint{100, 200}));
}

TEST(PageLayout, TheWidthsItMakesRoomForAreTheFaces) {
  EXPECT_EQ(kWidestTitleWidth64, TextWidth64(kTitles[0]));
  EXPECT_GE(kWidestTitleWidth64, TextWidth64(kTitles[1]));
  EXPECT_EQ(kHintWidth64, TextWidth64(texts::kButtonHint));
  EXPECT_EQ(kRetryWidth64, TextWidth64(texts::kButtonRetry));
}

// --- over many shapes

void CheckShape(int w, int h, bool touch) {
  SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + (touch ? " touch" : ""));
  const PageLayout l = PageLayoutFor(w, h, touch);
  ASSERT_GT(l.cell, 0);
  std::vector<Box> boxes;
  const char* pieceNames[] = {"board", "white panel", "black panel"};
  for (int k = 0; k < l.pieceCount; ++k) {
    const PagePiece& p = l.pieces[k];
    // Every piece lies inside the window's image.
    EXPECT_GE(p.from.left, 0);
    EXPECT_GE(p.from.top, 0);
    EXPECT_LE(p.from.right, l.windowWidth);
    EXPECT_LE(p.from.bottom, l.windowHeight);
    boxes.push_back({l.pieceCount == 1 ? "window" : pieceNames[k], p.to.x, p.to.y,
                     p.to.x + p.from.right - p.from.left, p.to.y + p.from.bottom - p.from.top});
  }
  const bool stacked = l.arrangement != PageArrangement::window;
  if (h > w) {
    EXPECT_EQ(l.arrangement, PageArrangement::below);
  } else if (!touch) {
    EXPECT_EQ(l.arrangement, PageArrangement::window);
  }
  for (Control control : {Control::Button1, Control::Button2, Control::Button3, Control::Button4,
                          Control::Button5, Control::Image1, Control::ListBox1}) {
    const ControlBounds& b = At(l, control);
    boxes.push_back({ControlName(control), b.left, b.top, b.left + b.width, b.top + b.height});
  }
  for (Control button :
       {Control::Button1, Control::Button2, Control::Button3, Control::Button4, Control::Button5}) {
    const ControlBounds& b = At(l, button);
    const int px = l.fontPixels[Index(button)];
    SCOPED_TRACE(ControlName(button));
    // The caption inside the button's borders, two pixels each side.
    EXPECT_LE(TextWidthAt(ButtonCaption(button), px), b.width - 4);
    EXPECT_LE(LineHeightAt(px), b.height);
    if (stacked) {
      EXPECT_GE(b.width, kTouchTarget);
      EXPECT_GE(b.height, kTouchTarget);
    }
  }
  for (Control label : {Control::Label1, Control::Label2, Control::Label3}) {
    const ControlBounds& b = At(l, label);
    const int px = l.fontPixels[Index(label)];
    SCOPED_TRACE(ControlName(label));
    EXPECT_LE(LineHeightAt(px), b.height);
    // A stacked layout gives each label its room; the window's labels take
    // their text's width, the hint's up to the client area's edge.
    const int room = stacked ? b.width : w - b.left;
    if (label == Control::Label1) {
      EXPECT_LE(Widest(kTitles, px), room);
    } else if (label == Control::Label2) {
      EXPECT_LE(Widest(CharacterLines(), px), room);
    }
    const int width = label == Control::Label3   ? room
                      : label == Control::Label1 ? Widest(kTitles, px)
                                                 : Widest(CharacterLines(), px);
    // The window's labels are a cell high; their text takes a line of its
    // font, top aligned.
    const int height = stacked ? b.height : LineHeightAt(px);
    boxes.push_back({ControlName(label), b.left, b.top, b.left + width, b.top + height});
  }
  for (const Box& b : boxes) {
    SCOPED_TRACE(Describe(b));
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.right, w);
    EXPECT_LE(b.bottom, h);
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      // The list opens over the board; the window's image holds the rest.
      if (b.what == "ListBox1" && (a.what == "board" || a.what == "window")) continue;
      if (a.what == "window") continue;
      EXPECT_FALSE(Overlap(a, b)) << Describe(a) << " and " << Describe(b);
    }
}

TEST(PageLayout, TheShapesThePageIsTestedAt) {
  // Phones either way up and at their smallest, a half-screen and a full
  // desktop window, less the page's menu bar.
  CheckShape(390, 844 - 88, true);
  CheckShape(844, 390 - 44, true);
  CheckShape(320, 480 - 88, true);
  CheckShape(320, 480 - 40, false);
  CheckShape(960, 950 - 20, false);
  CheckShape(1920, 1080 - 20, false);
  CheckShape(1920, 1080 - 44, true);
}

TEST(PageLayout, EveryShapeFromPhoneToDesktop) {
  for (int w = 320; w <= 2000; w += 23)
    for (int h = 340; h <= 2000; h += 29)
      for (bool touch : {false, true}) CheckShape(w, h, touch);
}

}  // namespace
}  // namespace kuvela
