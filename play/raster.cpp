// SPDX-License-Identifier: MIT
#include "play/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace kuvela {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;

std::uint32_t Argb(Color c) { return 0xFF000000u | c; }

// The rows of an ellipse by the midpoint method, as the Qt window has always
// drawn its stones: the ellipse through the corners of a w x h box covers
// w + 1 columns and h + 1 rows. Each row comes once, from the top down to
// the middle, as its distance dy above the middle and the right half of its
// outline, columns xin to xout right of the middle.
class EllipseRows {
 public:
  EllipseRows(int w, int h)
      : a_(w / 2.0),
        b_(h / 2.0),
        d_(b_ * b_ - a_ * a_ * b_ + 0.25 * a_ * a_),
        y_((h + 1) / 2),
        minY_(h & 1) {}

  bool Next(int& dy, int& xin, int& xout) {
    const double aa = a_ * a_;
    const double bb = b_ * b_;
    if (region_ == 1) {
      while (aa * (2 * y_ - 1) > 2 * bb * (x_ + 1)) {
        if (d_ < 0) {
          d_ += bb * (2 * x_ + 3);
          ++x_;
        } else {
          d_ += bb * (2 * x_ + 3) + aa * (-2 * y_ + 2);
          dy = y_;
          xin = startX_;
          xout = x_;
          startX_ = ++x_;
          --y_;
          return true;
        }
      }
      dy = y_;
      xin = startX_;
      xout = x_;
      region_ = 2;
      d_ = bb * (x_ + 0.5) * (x_ + 0.5) + aa * ((y_ - 1) * (y_ - 1) - bb);
      return true;
    }
    if (y_ <= minY_) return false;
    if (d_ < 0) {
      d_ += bb * (2 * x_ + 2) + aa * (-2 * y_ + 3);
      ++x_;
    } else {
      d_ += aa * (-2 * y_ + 3);
    }
    --y_;
    dy = y_;
    xin = x_;
    xout = x_;
    return true;
  }

 private:
  double a_;
  double b_;
  double d_;
  int x_ = 0;
  int y_;
  int startX_ = 0;
  int minY_;
  int region_ = 1;
};

// One row of the ellipse through the corners of the box at (x, y), w x h, in
// image columns: its outline runs from `left` for `leftLen` pixels and from
// `right` for `rightLen` pixels; what lies between is its inside.
struct EllipseRow {
  int top;     // the row above the middle
  int bottom;  // its mirror below (equal to top on the middle row)
  int left;
  int leftLen;
  int right;
  int rightLen;
  int InsideBegin() const { return left + leftLen; }
  int InsideEnd() const { return right; }
  int End() const { return right + rightLen; }
};

class EllipseWalk {
 public:
  EllipseWalk(int x, int y, int w, int h)
      : rows_(w, h), midX_(x + (w + 1) / 2), midY_(y + (h + 1) / 2), oddW_(w & 1), oddH_(h & 1) {}

  bool Next(EllipseRow& r) {
    int xin = 0;
    int xout = 0;
    if (!rows_.Next(dy_, xin, xout)) return false;
    const int len = xout - xin + 1;
    r.right = midX_ + xin;
    r.rightLen = len;
    r.left = midX_ - xout - oddW_;
    r.leftLen = std::min(len, r.right - r.left);
    r.top = midY_ - dy_;
    r.bottom = std::max(r.top, midY_ + dy_ - oddH_);
    return true;
  }
  int dy() const { return dy_; }

 private:
  EllipseRows rows_;
  int midX_;
  int midY_;
  int oddW_;
  int oddH_;
  int dy_ = 0;
};

void Normalise(int& x1, int& y1, int& x2, int& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

// Counterclockwise on screen: angles grow from 3 o'clock towards 12 o'clock.
double AngleDegrees(double cx, double cy, double px, double py) {
  return std::atan2(-(py - cy), px - cx) * 180.0 / std::numbers::pi;
}

}  // namespace

Raster::Raster(int width, int height, int scale) { Resize(width, height, scale); }

void Raster::Resize(int width, int height, int scale) {
  scale_ = std::max(1, scale);
  width_ = std::max(0, width) * scale_;
  height_ = std::max(0, height) * scale_;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kWhitePixel);
  drawn_ = false;
}

void Raster::Span(int y, int x0, int x1, std::uint32_t argb) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x0 >= x1) return;
  std::uint32_t* row =
      pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  std::fill(row + x0, row + x1, argb);
}

void Raster::Block(int x0, int y0, int x1, int y1, std::uint32_t argb) {
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) Span(y, x0, x1, argb);
}

void Raster::Rectangle(int x1, int y1, int x2, int y2) {
  Normalise(x1, y1, x2, y2);
  if (x2 <= x1 || y2 <= y1) return;
  const int s = scale_;
  x1 *= s;
  y1 *= s;
  x2 *= s;
  y2 *= s;
  if (penStyle_ == PenStyle::psClear) {
    Block(x1, y1, x2, y2, Argb(brushColor_));
  } else {
    // The outline is one layout pixel wide, so `s` device pixels, inside
    // the box.
    const std::uint32_t pen = Argb(penColor_);
    Block(x1, y1, x2, y2, pen);
    Block(x1 + s, y1 + s, x2 - s, y2 - s, Argb(brushColor_));
  }
  drawn_ = true;
}

void Raster::Ellipse(int x1, int y1, int x2, int y2) {
  Normalise(x1, y1, x2, y2);
  if (x2 <= x1 || y2 <= y1) return;
  const int s = scale_;
  const int w = (x2 - x1) * s;
  const int h = (y2 - y1) * s;
  x1 *= s;
  y1 *= s;
  EllipseRow r{};
  if (penStyle_ == PenStyle::psClear) {
    // Without an outline the inside reaches one pixel further left, so the
    // ellipse through the corners of the whole box fills w columns.
    const std::uint32_t brush = Argb(brushColor_);
    EllipseWalk walk(x1, y1, w, h);
    while (walk.Next(r)) {
      if (r.InsideBegin() >= r.InsideEnd()) continue;
      Span(r.top, r.InsideBegin() - 1, r.InsideEnd(), brush);
      if (r.bottom != r.top) Span(r.bottom, r.InsideBegin() - 1, r.InsideEnd(), brush);
    }
    drawn_ = true;
    return;
  }
  // The outline is the outer ellipse less the inside of one `s - 1` pixels
  // further in, whose own outline pixels complete a ring `s` pixels wide.
  const std::uint32_t pen = Argb(penColor_);
  EllipseWalk outer(x1, y1, w - 1, h - 1);
  while (outer.Next(r)) {
    Span(r.top, r.left, r.End(), pen);
    if (r.bottom != r.top) Span(r.bottom, r.left, r.End(), pen);
  }
  const int t = s - 1;
  if (w - 1 - 2 * t >= 0 && h - 1 - 2 * t >= 0) {
    const std::uint32_t brush = Argb(brushColor_);
    EllipseWalk inner(x1 + t, y1 + t, w - 1 - 2 * t, h - 1 - 2 * t);
    while (inner.Next(r)) {
      if (r.InsideBegin() >= r.InsideEnd()) continue;
      Span(r.top, r.InsideBegin(), r.InsideEnd(), brush);
      if (r.bottom != r.top) Span(r.bottom, r.InsideBegin(), r.InsideEnd(), brush);
    }
  }
  drawn_ = true;
}

void Raster::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (penStyle_ == PenStyle::psClear) return;
  Normalise(x1, y1, x2, y2);
  if (x2 - x1 <= 1 || y2 - y1 <= 1) return;
  const int s = scale_;
  const int w = (x2 - x1) * s;
  const int h = (y2 - y1) * s;
  x1 *= s;
  y1 *= s;
  // The rays run from the centre of the ellipse as drawn to the middle of
  // the device pixels of the layout's pixels (x3, y3) and (x4, y4).
  const double half = (s - 1) / 2.0;
  const double cx = x1 + (w - 1) / 2.0;
  const double cy = y1 + (h - 1) / 2.0;
  const double start = AngleDegrees(cx, cy, x3 * s + half, y3 * s + half);
  double span = AngleDegrees(cx, cy, x4 * s + half, y4 * s + half) - start;
  while (span <= 0) span += 360.0;  // equal rays: the whole ellipse
  const std::uint32_t pen = Argb(penColor_);
  auto plot = [&](int px, int py) {
    double a = AngleDegrees(cx, cy, px, py) - start;
    while (a < 0) a += 360.0;
    if (a <= span && px >= 0 && px < width_ && py >= 0 && py < height_)
      pixels_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(px)] = pen;
  };
  // The ring of Ellipse's outline, row by row: the outer ellipse's row less
  // the inside of the inner one on the same row.
  const int t = s - 1;
  const bool hasInner = w - 1 - 2 * t >= 0 && h - 1 - 2 * t >= 0;
  EllipseWalk outer(x1, y1, w - 1, h - 1);
  EllipseWalk inner(x1 + t, y1 + t, hasInner ? w - 1 - 2 * t : 0, hasInner ? h - 1 - 2 * t : 0);
  EllipseRow r{};
  EllipseRow in{};
  bool innerRow = hasInner && inner.Next(in);
  while (outer.Next(r)) {
    while (innerRow && inner.dy() > outer.dy()) innerRow = inner.Next(in);
    int holeBegin = r.End();
    int holeEnd = r.End();
    if (innerRow && inner.dy() == outer.dy() && in.InsideBegin() < in.InsideEnd()) {
      holeBegin = in.InsideBegin();
      holeEnd = in.InsideEnd();
    }
    for (int px = r.left; px < r.End(); ++px) {
      if (px >= holeBegin && px < holeEnd) continue;
      plot(px, r.top);
      if (r.bottom != r.top) plot(px, r.bottom);
    }
  }
  drawn_ = true;
}

void Raster::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

// Bresenham at the device's pixels, each point a square one layout pixel
// wide, stopping one layout pixel short of the end point.
void Raster::LineTo(int x, int y) {
  if (penStyle_ == PenStyle::psSolid) {
    const int s = scale_;
    const std::uint32_t pen = Argb(penColor_);
    int px = penX_ * s;
    int py = penY_ * s;
    const int ex = x * s;
    const int ey = y * s;
    const int dx = std::abs(ex - px);
    const int dy = -std::abs(ey - py);
    const int sx = px < ex ? 1 : -1;
    const int sy = py < ey ? 1 : -1;
    int err = dx + dy;
    const int steps = std::max(dx, -dy);
    for (int i = 0; i <= steps - s; ++i) {
      Block(px, py, px + s, py + s, pen);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        px += sx;
      }
      if (e2 <= dx) {
        err += dx;
        py += sy;
      }
    }
    drawn_ = true;
  }
  penX_ = x;
  penY_ = y;
}

}  // namespace kuvela
