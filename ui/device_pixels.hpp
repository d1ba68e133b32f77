// SPDX-License-Identifier: MIT
// The window on a screen of any device pixel ratio: the scale the board is
// drawn at, the pictures chosen for it, the paint's region in the board
// image's own pixels and the window's first place on its screen.
#ifndef KUVELA_UI_DEVICE_PIXELS_HPP
#define KUVELA_UI_DEVICE_PIXELS_HPP

#include <QPoint>
#include <QRect>
#include <QString>

#include "core/device_pixels.hpp"
#include "play/raster.hpp"

namespace kuvela {

// The scale the board's raster is drawn at on a screen of `ratio` device
// pixels per layout pixel, so that the image reaches the screen 1:1: the
// ratio itself, 1 for less (the raster draws nothing below 1).
double RasterScaleFor(double ratio);

// The pictures come at 1x, 2x and 3x: the smallest that covers `ratio`,
// the 3x beyond it.
int PictureScaleFor(double ratio);

// "wait_a.bmp" at scale 2 is "wait_a@2x.bmp"; at scale 1 the name itself.
QString PictureFileFor(const QString& name, int scale);

// True when `ratio` is a whole number of device pixels.
bool WholeRatio(double ratio);

// The device pixels of `raster`'s image that a rectangle of layout pixels
// covers, as the raster clips to them: each edge where the raster puts it
// (DeviceEdge), and out to the image's own edge where the rectangle reaches
// the client area's.
Raster::ClipRect DeviceClip(const QRect& rect, const Raster& raster);

// Where a window whose frame is `frame` goes so that it lies wholly inside
// `available`: moved in from the right and the bottom edges as needed, and
// at the area's left or top where it is too wide or too tall.
QPoint PlaceInside(const QRect& frame, const QRect& available);

}  // namespace kuvela

#endif  // KUVELA_UI_DEVICE_PIXELS_HPP
