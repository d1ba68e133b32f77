// SPDX-License-Identifier: MIT
#include "play/page_layout.hpp"

#include <algorithm>

namespace kuvela {
namespace {

// The cell the window opens at: the page's texts are the window's sizes
// there, and grow and shrink with the cell.
constexpr int kOpeningCell = kInitialClientHeight / 17;

// A text `width64` / 64 pixels wide at 12 pixels, at `pixels`, rounded up
// as core/text_width.hpp rounds.
int WidthAt(int width64, int pixels) { return (width64 * pixels + 64 * 12 - 1) / (64 * 12); }

// round(pixels * cell / 19), at least one pixel.
int TextPixelsAt(int pixels, int cell) {
  return std::max(1, (2 * pixels * cell + kOpeningCell) / (2 * kOpeningCell));
}

void SetFonts(PageLayout& l, int minimum(int)) {
  for (int i = 0; i < kControlCount; ++i) {
    const int base = FontPixels(static_cast<Control>(i));
    l.fontPixels[i] = std::max(minimum(base), TextPixelsAt(base, l.cell));
  }
}

ControlBounds Moved(ControlBounds b, int dx, int dy) {
  b.left += dx;
  b.top += dy;
  return b;
}

// The window's own layout, scaled to fit: the cell the height gives, or
// the one at which the window's opening shape fills the width.
PageLayout WindowArrangement(int width, int height) {
  PageLayout l;
  l.arrangement = PageArrangement::window;
  const int byHeight = height / 17;
  const int byWidth =
      static_cast<int>(static_cast<long long>(width) * kOpeningCell / kInitialClientWidth);
  l.cell = std::min(byHeight, byWidth);
  // Laid out by the height as the desktop window is, unless the width holds
  // the cell down: then the smallest height of that cell's range but the
  // largest, which keeps the stones as large as the cell allows.
  l.windowHeight = byHeight <= byWidth ? height : 17 * l.cell + 16;
  l.windowWidth = width;
  const int top = (height - l.windowHeight) / 2;
  l.pieceCount = 1;
  l.pieces[0] = {{0, 0, l.windowWidth, l.windowHeight}, {0, top}};
  const Layout window = LayoutFor(l.windowHeight);
  for (int i = 0; i < kControlCount; ++i) l.bounds[i] = Moved(window.bounds[i], 0, top);
  SetFonts(l, [](int) { return 1; });
  return l;
}

// The sizes of the board and the block of panels, character, labels and
// buttons at one cell, with the character at its smallest: as high as the
// two labels beside it. Below the character, the note and the hint button;
// then the four buttons.
struct Block {
  int cell, margin, board, gap, line, button, hint, picture, title, height, minWidth;
};

Block BlockAt(int c) {
  Block b;
  b.cell = c;
  b.margin = std::clamp(c / 8, 1, 16);
  b.board = 16 * c + 2 * b.margin;
  b.gap = std::max(4, c / 4);
  const int label = std::max(13, TextPixelsAt(13, c));
  const int buttonText = std::max(12, TextPixelsAt(12, c));
  // The page's labels set their line 1.3 times the text's size; two pixels
  // more keep its descent inside.
  b.line = (label * 13 + 9) / 10 + 2;
  b.button = std::max(kTouchTarget, Scaled(1.3, c));
  b.hint = std::max({kTouchTarget, 2 * c, WidthAt(kHintWidth64, buttonText) + 12});
  b.picture = 2 * b.line + 4;
  b.title = WidthAt(kWidestTitleWidth64, label);
  const int panels = 2 * (PanelRight(c) - PanelLeft(c)) + b.gap;
  b.height = 2 * c + b.gap + b.picture + b.gap + b.button + b.gap + b.button;
  // Each of the four buttons holds the longest caption with its borders.
  const int button = std::max(kTouchTarget, WidthAt(kRetryWidth64, buttonText) + 8);
  b.minWidth = std::max({panels, 4 * button + 3 * b.gap, 3 * b.hint, b.picture + b.gap + b.title});
  return b;
}

// The block at (x, y), `width` wide, with `spare` pixels of height to grow
// the character by (up to the window's 6 cells), its buttons no higher than
// `buttonsTop` allows.
void PlaceBlock(PageLayout& l, const Block& b, int x, int y, int width, int spare, int buttonsTop) {
  const int c = b.cell;
  auto set = [&l](Control control, ControlBounds bounds) { l.bounds[Index(control)] = bounds; };
  const int panelWidth = PanelRight(c) - PanelLeft(c);
  const int panelsLeft = x + (width - (2 * panelWidth + b.gap)) / 2;
  l.pieces[1] = {{PanelLeft(c), c, PanelRight(c), 3 * c}, {panelsLeft, y}};
  l.pieces[2] = {{PanelLeft(c), 15 * c, PanelRight(c), 17 * c},
                 {panelsLeft + panelWidth + b.gap, y}};

  const int rows = y + 2 * c + b.gap;
  const int picture =
      std::max(b.picture, std::min({6 * c, b.picture + spare, width - b.gap - b.title}));
  for (Control control :
       {Control::Image1, Control::Image2, Control::Image3, Control::Image4, Control::Image5})
    set(control, {x, rows, picture, picture});
  const int textLeft = x + picture + b.gap;
  const int textWidth = x + width - textLeft;
  const int textTop = rows + (picture - b.picture) / 2;
  set(Control::Label2, {textLeft, textTop, textWidth, b.line});
  set(Control::Label1, {textLeft, textTop + b.line + 2, textWidth, b.line});
  const int hintRow = rows + picture + b.gap;
  set(Control::Button5, {x + width - b.hint, hintRow, b.hint, b.button});
  set(Control::Label3, {x, hintRow + (b.button - b.line) / 2, width - b.hint - b.gap, b.line});

  // Previous at the left and next at the right, as the window has them.
  buttonsTop = std::max(buttonsTop, hintRow + b.button + b.gap);
  const int buttonWidth = (width - 3 * b.gap) / 4;
  const Control order[] = {Control::Button1, Control::Button3, Control::Button4, Control::Button2};
  for (int k = 0; k < 4; ++k)
    set(order[k], {x + k * (buttonWidth + b.gap), buttonsTop, buttonWidth, b.button});
}

// The board's piece: the board with a margin round it.
void PlaceBoard(PageLayout& l, const Block& b, int x, int y) {
  const int c = b.cell;
  const int from = c - b.margin;
  l.pieces[0] = {{from, from, 17 * c + b.margin, 17 * c + b.margin}, {x, y}};
  // The problem list lies over the board, where the window has it.
  const ControlBounds list = LayoutFor(17 * c).bounds[Index(Control::ListBox1)];
  l.bounds[Index(Control::ListBox1)] = Moved(list, x - from, y - from);
}

PageLayout Stacked(PageArrangement arrangement, const Block& b, int width, int height) {
  PageLayout l;
  l.arrangement = arrangement;
  l.cell = b.cell;
  l.windowWidth = 25 * b.cell;
  l.windowHeight = 17 * b.cell + 16;
  l.pieceCount = 3;
  if (arrangement == PageArrangement::below) {
    // The board at the top, the buttons at the bottom, under the thumbs.
    PlaceBoard(l, b, (width - b.board) / 2, 0);
    const int spare = height - (b.board + b.gap + b.height + b.gap);
    PlaceBlock(l, b, b.gap, b.board + b.gap, width - 2 * b.gap, spare, height - b.gap - b.button);
  } else {
    PlaceBoard(l, b, b.gap, (height - b.board) / 2);
    const int left = 2 * b.gap + b.board;
    const int spare = std::max(0, height - 2 * b.gap - b.height);
    const int grown = b.height + std::min({spare, 6 * b.cell - b.picture});
    PlaceBlock(l, b, left, (height - grown) / 2, width - left - b.gap, spare, 0);
  }
  SetFonts(l, [](int base) { return base; });
  return l;
}

bool Fits(PageArrangement arrangement, const Block& b, int width, int height) {
  if (arrangement == PageArrangement::below)
    return b.board <= width && b.minWidth <= width - 2 * b.gap &&
           b.board + b.gap + b.height <= height;
  return b.board + 2 * b.gap <= height && b.height <= height &&
         b.minWidth <= width - b.board - 3 * b.gap;
}

PageLayout StackedArrangement(PageArrangement arrangement, int width, int height) {
  for (int c = std::max(width, height) / 16; c > 1; --c) {
    const Block b = BlockAt(c);
    if (Fits(arrangement, b, width, height)) return Stacked(arrangement, b, width, height);
  }
  return Stacked(arrangement, BlockAt(1), width, height);
}

}  // namespace

PageLayout PageLayoutFor(int width, int height, bool touch) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (height > width) return StackedArrangement(PageArrangement::below, width, height);
  PageLayout l = WindowArrangement(width, height);
  // The window's hint button is one cell high, its other buttons 1.3.
  if (touch && l.cell < kTouchTarget)
    return StackedArrangement(PageArrangement::beside, width, height);
  return l;
}

std::optional<PixelPoint> WindowPixelAt(const PageLayout& layout, int x, int y) {
  for (int k = 0; k < layout.pieceCount; ++k) {
    const PagePiece& p = layout.pieces[k];
    const int wx = x - p.to.x + p.from.left;
    const int wy = y - p.to.y + p.from.top;
    if (wx >= p.from.left && wx < p.from.right && wy >= p.from.top && wy < p.from.bottom)
      return PixelPoint{wx, wy};
  }
  return std::nullopt;
}

}  // namespace kuvela
