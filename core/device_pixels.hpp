// SPDX-License-Identifier: MIT
// Layout pixels on a device with `scale` device pixels to each, a whole or a
// fractional number: where an edge falls, and how many device pixels a run
// of layout pixels takes. Every part of the program that places something
// at a scale (the raster, a front end's controls, the collection check's
// hint label) rounds the same way, so that what meets in the layout meets
// on the device.
#ifndef KUVELA_CORE_DEVICE_PIXELS_HPP
#define KUVELA_CORE_DEVICE_PIXELS_HPP

#include <cmath>

namespace kuvela {

// The scales a front end is laid out and checked at: the usual desktop
// settings from 100 % to 300 %.
inline constexpr double kCheckedScales[] = {1, 1.25, 1.5, 2, 3};

// The device edge of layout coordinate x: round(x * scale), halves up.
inline int DeviceEdge(int x, double scale) { return static_cast<int>(std::floor(x * scale + 0.5)); }

// The device pixels of a client area `n` layout pixels long: ceil(n *
// scale), so that the last layout pixel is covered whole. A product a
// rounding error above a whole number stays that number.
inline int DeviceSize(int n, double scale) { return static_cast<int>(std::ceil(n * scale - 1e-9)); }

// A font of `pixels` layout pixels at the scale: round(pixels * scale).
inline int DeviceFontPixels(int pixels, double scale) { return DeviceEdge(pixels, scale); }

// Lines and outlines one layout pixel wide: round(scale) device pixels, at
// least one.
inline int DeviceLineWidth(double scale) {
  const int w = DeviceEdge(1, scale);
  return w < 1 ? 1 : w;
}

}  // namespace kuvela

#endif  // KUVELA_CORE_DEVICE_PIXELS_HPP
