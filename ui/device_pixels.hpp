// SPDX-License-Identifier: MIT
// The window on a screen of any device pixel ratio, in Qt's terms: the
// pictures' files, the paint's region in the board image's own pixels and
// the window's first place on its screen.
#ifndef KUVELA_UI_DEVICE_PIXELS_HPP
#define KUVELA_UI_DEVICE_PIXELS_HPP

#include <QPoint>
#include <QRect>
#include <QString>

#include "core/device_pixels.hpp"
#include "play/layout.hpp"
#include "play/raster.hpp"

namespace kuvela {

// "wait_a.bmp" at scale 2 is "wait_a@2x.bmp"; at scale 1 the name itself.
QString PictureFileFor(const QString& name, int scale);

// The device pixels of `raster`'s image that a rectangle of layout pixels
// covers, as the raster clips to them: each edge where the raster puts it
// (DeviceEdge), and out to the image's own edge where the rectangle reaches
// the client area's.
Raster::ClipRect DeviceClip(const QRect& rect, const Raster& raster);

// PlaceInside (play/layout.hpp) for Qt's rectangles.
QPoint PlaceInside(const QRect& frame, const QRect& available);

}  // namespace kuvela

#endif  // KUVELA_UI_DEVICE_PIXELS_HPP
