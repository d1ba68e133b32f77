// SPDX-License-Identifier: MIT
// The drawing surface the board routines paint on, in the shapes the board
// is made of. Every coordinate is a layout pixel; a surface with more
// device pixels than the layout draws each shape at its own pixels, from
// the geometry given here. Boxes cover left <= x < right and top <= y <
// bottom; outlines are one pixel wide and lie inside the box.
#ifndef KUVELA_PLAY_CANVAS_HPP
#define KUVELA_PLAY_CANVAS_HPP

#include <cstdint>

namespace kuvela {

using Color = std::uint32_t;  // 0xRRGGBB
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clYellow = 0xFFFF00;
inline constexpr Color clAqua = 0x00FFFF;
// The keyboard's marks on the board: its cursor, and the frame that shows
// the board holds the focus.
inline constexpr Color clCursor = 0xFF0000;
inline constexpr Color clFocusMark = 0x0000FF;

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Black's stone, White's, and White's answer while it is being revealed.
enum class StoneColor { black, white, pending };

constexpr Color FillOf(StoneColor c) {
  return c == StoneColor::black ? clBlack : c == StoneColor::white ? clWhite : clAqua;
}
// The gleam shows white on a black stone and black on the others.
constexpr Color GleamOf(StoneColor c) { return c == StoneColor::black ? clWhite : clBlack; }

// The light on a stone: a highlight at the upper left of a black one, a
// shadow at the lower right of the others. It is an arc on the ellipse
// inscribed in `box`, running counterclockwise (as seen on screen) from the
// ray through pixel `from` to the ray through pixel `to`.
struct Gleam {
  PixelBox box;
  PixelPoint from;
  PixelPoint to;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // The client area's ground: the box in white, with no outline.
  virtual void Background(const PixelBox& box) = 0;
  // The board, and the panel of a side's remaining stones: yellow in a
  // black outline.
  virtual void Board(const PixelBox& box) = 0;
  virtual void Panel(const PixelBox& box) = 0;
  // A line of the grid, black, from `from` up to `to`, which it leaves out;
  // the grid's lines run across or down.
  virtual void GridLine(PixelPoint from, PixelPoint to) = 0;
  // A star point: a black disc in the box of `radius` either side of its
  // centre.
  virtual void StarPoint(PixelPoint centre, int radius) = 0;
  // A stone: a disc of its colour in a black outline, in the box of
  // `radius` either side of its centre, with its gleam over it.
  virtual void Stone(StoneColor color, PixelPoint centre, int radius, const Gleam& gleam) = 0;
  // A frame of `color` with nothing inside: the outline of `box` alone, one
  // pixel wide, over what is drawn there.
  virtual void Frame(const PixelBox& box, Color color) = 0;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_CANVAS_HPP
