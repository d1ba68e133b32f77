// SPDX-License-Identifier: MIT
#include "ui/device_pixels.hpp"

#include <algorithm>
#include <cmath>

namespace kuvela {

namespace {

// A ratio Qt worked out from a scale factor (1.5 from 3 / 2, 2 from a
// screen's DPI) may sit a rounding error off the whole number it means.
constexpr double kSlack = 1e-6;

int WholeAbove(double ratio) { return std::max(1, static_cast<int>(std::ceil(ratio - kSlack))); }

}  // namespace

double RasterScaleFor(double ratio) {
  // A ratio a rounding error off a whole number is that number, so the
  // raster takes its exact whole-scale path.
  return std::max(1.0, WholeRatio(ratio) ? std::round(ratio) : ratio);
}

int PictureScaleFor(double ratio) { return std::min(3, WholeAbove(ratio)); }

QString PictureFileFor(const QString& name, int scale) {
  if (scale <= 1) return name;
  const qsizetype dot = name.lastIndexOf('.');
  const QString suffix = "@" + QString::number(scale) + "x";
  return dot < 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

bool WholeRatio(double ratio) { return std::abs(ratio - std::round(ratio)) < kSlack; }

Raster::ClipRect DeviceClip(const QRect& rect, const Raster& raster) {
  const double scale = raster.scale();
  auto edge = [scale](int v, int layoutEnd, int deviceEnd) {
    return v >= layoutEnd ? deviceEnd : DeviceEdge(v, scale);
  };
  return {DeviceEdge(rect.left(), scale), DeviceEdge(rect.top(), scale),
          edge(rect.right() + 1, raster.layoutWidth(), raster.width()),
          edge(rect.bottom() + 1, raster.layoutHeight(), raster.height())};
}

QPoint PlaceInside(const QRect& frame, const QRect& available) {
  auto along = [](int at, int size, int first, int room) {
    return std::max(first, std::min(at, first + room - size));
  };
  return {along(frame.left(), frame.width(), available.left(), available.width()),
          along(frame.top(), frame.height(), available.top(), available.height())};
}

}  // namespace kuvela
