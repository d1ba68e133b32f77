// SPDX-License-Identifier: MIT
// The drawing surface the board routines paint on: one pen (colour, solid
// or clear, always 1 pixel wide), one solid brush, and the shapes below.
// Boxes cover x1 <= x < x2 and y1 <= y < y2; a line stops short of its end
// point; an arc runs counterclockwise (as seen on screen) from the ray
// through (x3, y3) to the ray through (x4, y4), on the ellipse inscribed in
// the box.
#ifndef KUVELA_PLAY_CANVAS_HPP
#define KUVELA_PLAY_CANVAS_HPP

#include <cstdint>

namespace kuvela {

using Color = std::uint32_t;  // 0xRRGGBB
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clYellow = 0xFFFF00;
inline constexpr Color clAqua = 0x00FFFF;

enum class PenStyle { psSolid, psClear };
enum class BrushStyle { bsSolid };

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPenColor(Color color) = 0;
  virtual void SetPenStyle(PenStyle style) = 0;
  virtual void SetBrushColor(Color color) = 0;
  virtual void SetBrushStyle(BrushStyle style) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_CANVAS_HPP
