// SPDX-License-Identifier: MIT
#include "play/layout.hpp"

#include <algorithm>
#include <cmath>

namespace kuvela {

namespace {

// A ratio a toolkit worked out from a scale factor (1.5 from 3 / 2, 2 from
// a screen's DPI) may sit a rounding error off the whole number it means.
constexpr double kSlack = 1e-6;

}  // namespace

bool WholeRatio(double ratio) { return std::abs(ratio - std::round(ratio)) < kSlack; }

double RasterScaleFor(double ratio) {
  // A ratio a rounding error off a whole number is that number, so the
  // raster takes its exact whole-scale path.
  return std::max(1.0, WholeRatio(ratio) ? std::round(ratio) : ratio);
}

int PictureScaleFor(double ratio) {
  return std::min(3, std::max(1, static_cast<int>(std::ceil(ratio - kSlack))));
}

PixelPoint PlaceInside(const PixelBox& frame, const PixelBox& available) {
  const auto along = [](int at, int size, int first, int end) {
    return std::max(first, std::min(at, end - size));
  };
  return {along(frame.left, frame.right - frame.left, available.left, available.right),
          along(frame.top, frame.bottom - frame.top, available.top, available.bottom)};
}

Layout LayoutFor(int clientHeight) {
  Layout l;
  // The board's frame ends 17 cells down, so the height is split into 17 whole cells and the
  // remainder stays below it: 333 gives a cell of 19 and 10 spare pixels.
  const int c = clientHeight / 17;
  l.cell = c;
  // 1/18 is a constant quotient, formed with the 64-bit mantissa like the
  // products: that keeps the radius at exactly h div 36. The double nearest
  // 1/18 lies below it and would give 0 at h = 36.
  l.stoneRadius = static_cast<int>(static_cast<long double>(clientHeight) * 0.5L * (1.0L / 18));

  const int left = PanelLeft(c);
  // With a cell of 19 the left buttons cover 332 to 398 and the right ones 399 to 465, which is
  // also PanelRight.
  const int buttonWidth = Scaled(3.5, c);
  const int buttonHeight = Scaled(1.3, c);
  const int upperRow = Scaled(12.2, c);
  const int lowerRow = Scaled(13.6, c);
  auto set = [&l](Control control, ControlBounds b) { l.bounds[Index(control)] = b; };
  set(Control::Label1, {left, Scaled(10.2, c), kAutoWidth, c});
  set(Control::Label2, {left, Scaled(9.2, c), kAutoWidth, c});
  set(Control::Label3, {20 * c, Scaled(11.3, c), kAutoWidth, c});
  set(Control::Button1, {left, upperRow, buttonWidth, buttonHeight});
  set(Control::Button2, {21 * c, upperRow, buttonWidth, buttonHeight});
  set(Control::Button3, {left, lowerRow, buttonWidth, buttonHeight});
  set(Control::Button4, {21 * c, lowerRow, buttonWidth, buttonHeight});
  set(Control::Button5, {left, Scaled(11.1, c), 2 * c, c});
  set(Control::ListBox1, {3 * c, 3 * c, 11 * c, 13 * c});
  // One box serves all five pictures, so changing the face slot moves nothing.
  for (Control picture :
       {Control::Image1, Control::Image2, Control::Image3, Control::Image4, Control::Image5})
    set(picture, {left, 3 * c, 6 * c, 6 * c});
  return l;
}

ControlBounds ScaledBounds(const ControlBounds& b, double scale) {
  ControlBounds d;
  d.left = DeviceEdge(b.left, scale);
  d.top = DeviceEdge(b.top, scale);
  // kAutoWidth is a marker, not a length, so it must bypass the arithmetic; d.left has to be set
  // already.
  d.width = b.width == kAutoWidth ? kAutoWidth : DeviceEdge(b.left + b.width, scale) - d.left;
  d.height = DeviceEdge(b.top + b.height, scale) - d.top;
  return d;
}

Layout LayoutFor(int clientHeight, double scale) {
  // Truncation to whole cells comes before scaling: 333 at 1.5 keeps cell 19, whereas scaling the
  // height first would give 29.
  Layout l = LayoutFor(clientHeight);
  for (ControlBounds& b : l.bounds) b = ScaledBounds(b, scale);
  return l;
}

}  // namespace kuvela
