// SPDX-License-Identifier: MIT
// The page's geometry as a function of its client area's width and height:
// the browser window may be any shape, a phone held either way up as well
// as a desktop window, where the desktop window is laid out by its height
// alone (play/layout.hpp).
//
// The game draws the window as it always does, at the cell `cell`, into an
// image of windowWidth x windowHeight layout pixels; the page shows pieces
// of that image (the board, and each stone panel) at page positions, one
// image pixel to one page pixel, and puts the controls at its own bounds,
// their texts at their own sizes. Three arrangements:
//  - window: landscape. The window's layout at the largest cell whose window
//    fits both dimensions (the window's opening shape, 553 x 333 at cell
//    19), centred vertically; its texts scaled with the cell.
//  - below: portrait. The board across the width on top; below it the two
//    panels side by side, the character with the three labels and the hint
//    button beside it, and one row of the four buttons.
//  - beside: landscape on a touch screen where the window's buttons would be
//    under kTouchTarget: the board on the left, the same block on its right.
// In the last two every button is at least kTouchTarget high and wide.
#ifndef KUVELA_PLAY_PAGE_LAYOUT_HPP
#define KUVELA_PLAY_PAGE_LAYOUT_HPP

#include <array>
#include <optional>

#include "play/canvas.hpp"
#include "play/layout.hpp"
#include "play/view.hpp"

namespace kuvela {

// The smallest side of a control a finger hits surely, in page pixels.
inline constexpr int kTouchTarget = 44;

// The widths at 12 pixels, in 1/64 pixel, of the texts the layout makes
// room for, in the
// page's Gothic (core/text_width.hpp measures them, and the tests hold
// these to it; the page itself carries no table of the face's advances):
// the longest title line the bundled sets give Label1, "第109問:正解済み
// 自動生成 作", and the captions ヒント and やり直し.
inline constexpr int kWidestTitleWidth64 = 10509;
inline constexpr int kHintWidth64 = 1834;
inline constexpr int kRetryWidth64 = 2678;

enum class PageArrangement { window, below, beside };

// A piece of the window's image (layout pixels, right and bottom excluded)
// shown with its top left at `to` on the page.
struct PagePiece {
  PixelBox from;
  PixelPoint to;
};

struct PageLayout {
  PageArrangement arrangement = PageArrangement::window;
  int cell = 0;
  // The client area the window is laid out for and its image drawn at.
  int windowWidth = 0;
  int windowHeight = 0;
  int pieceCount = 0;  // the window's whole image, or the board and the two panels
  std::array<PagePiece, 3> pieces{};
  // Every control's bounds on the page, and the pixel size of its text.
  std::array<ControlBounds, kControlCount> bounds{};
  std::array<int, kControlCount> fontPixels{};
};

// `touch`: the page is on a touch screen.
PageLayout PageLayoutFor(int width, int height, bool touch);

// The pixel of the window's image a page pixel shows, if it shows one.
std::optional<PixelPoint> WindowPixelAt(const PageLayout& layout, int x, int y);

}  // namespace kuvela

#endif  // KUVELA_PLAY_PAGE_LAYOUT_HPP
