// SPDX-License-Identifier: MIT
#include "ui/device_pixels.hpp"

namespace kuvela {

QString PictureFileFor(const QString& name, int scale) {
  if (scale <= 1) return name;
  const qsizetype dot = name.lastIndexOf('.');
  const QString suffix = "@" + QString::number(scale) + "x";
  return dot < 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

Raster::ClipRect DeviceClip(const QRect& rect, const Raster& raster) {
  const double scale = raster.scale();
  auto edge = [scale](int v, int layoutEnd, int deviceEnd) {
    return v >= layoutEnd ? deviceEnd : DeviceEdge(v, scale);
  };
  // QRect's right() and bottom() name the last pixel inside, so the added 1 makes the ends
  // exclusive, the form edge() compares with the layout size.
  return {DeviceEdge(rect.left(), scale), DeviceEdge(rect.top(), scale),
          edge(rect.right() + 1, raster.layoutWidth(), raster.width()),
          edge(rect.bottom() + 1, raster.layoutHeight(), raster.height())};
}

QPoint PlaceInside(const QRect& frame, const QRect& available) {
  const auto box = [](const QRect& r) {
    // Ends are exclusive here too: left 10 and width 5 give 15, where right() would say 14.
    return PixelBox{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  };
  const PixelPoint p = PlaceInside(box(frame), box(available));
  return {p.x, p.y};
}

}  // namespace kuvela
