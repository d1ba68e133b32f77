// SPDX-License-Identifier: MIT
// The window's geometry as a function of the client height alone: the grid's
// cell, the stone radius and every control's bounds. Painting reads it; it
// changes only when the window is resized. A front end that shows it at a
// scale (device pixels to a layout pixel, 1.25, 1.5, 2...) places its
// controls at the layout's bounds scaled, and sets their texts in the fonts
// below scaled, rounding as core/device_pixels.hpp does; the raster draws
// the board at the same scale.
#ifndef KUVELA_PLAY_LAYOUT_HPP
#define KUVELA_PLAY_LAYOUT_HPP

#include <array>

#include "core/device_pixels.hpp"
#include "play/canvas.hpp"
#include "play/view.hpp"

namespace kuvela {

// The client area the window opens with, and where it opens.
inline constexpr int kInitialClientWidth = 553;
inline constexpr int kInitialClientHeight = 333;
inline constexpr int kInitialLeft = 102;
inline constexpr int kInitialTop = 76;

struct Layout {
  int cell = 0;         // grid spacing: point (x, y) is centred at ((x + 1) cell, (y + 1) cell)
  int stoneRadius = 0;  // height div 36
  std::array<ControlBounds, kControlCount> bounds{};
};

// trunc(factor * c) with the factor as the double nearest its decimal,
// widened, and the product formed with a 64-bit mantissa. The double nearest
// 12.2 lies just below it, so with c = 20 this gives 243, not 244; writing
// 12.2L instead would give 244.
constexpr int Scaled(double factor, int c) {
  return static_cast<int>(static_cast<long double>(factor) * c);
}

// trunc(base + factor * c), truncated once at the end of the whole sum:
// trunc(38 - 0.3 * 19) is 32, while 38 - trunc(0.3 * 19) would be 33.
constexpr int Offset(int base, double factor, int c) {
  return static_cast<int>(base + static_cast<long double>(factor) * c);
}

// The left and right edges of both panels (and of the column of controls
// below White's panel).
constexpr int PanelLeft(int c) { return Scaled(17.5, c); }
constexpr int PanelRight(int c) { return Scaled(24.5, c); }

Layout LayoutFor(int clientHeight);

// The same layout with every control's bounds in device pixels at `scale`
// (ScaledBounds); the cell and the stone radius stay in layout pixels, as
// the board is drawn from them. At scale 1 it is LayoutFor(clientHeight).
Layout LayoutFor(int clientHeight, double scale);

// The scale the board's raster is drawn at on a screen of `ratio` device
// pixels per layout pixel, so that the image reaches the screen 1:1: the
// ratio itself, 1 for less (the raster draws nothing below 1).
double RasterScaleFor(double ratio);

// The pictures come at 1x, 2x and 3x: the smallest that covers `ratio`,
// the 3x beyond it.
int PictureScaleFor(double ratio);

// True when `ratio` is a whole number of device pixels.
bool WholeRatio(double ratio);

// Where a window whose frame is `frame` goes so that it lies wholly inside
// `available` (a screen's room for windows): moved in from the right and
// the bottom edges as needed, and at the area's left or top where it is
// too wide or too tall.
PixelPoint PlaceInside(const PixelBox& frame, const PixelBox& available);

// A control's bounds in device pixels: each edge at DeviceEdge, so that
// controls that meet in the layout meet on the device and none grows into
// its neighbour; an automatic width stays automatic.
ControlBounds ScaledBounds(const ControlBounds& b, double scale);

// The pixel size of the font a control's text is set in, in layout pixels:
// the labels' Gothic at 13 (the hint label's at 12) and the window's own,
// the buttons', at 12. DeviceFontPixels gives it at a scale.
constexpr int FontPixels(Control c) {
  return c == Control::Label1 || c == Control::Label2 ? 13 : 12;
}

}  // namespace kuvela

#endif  // KUVELA_PLAY_LAYOUT_HPP
