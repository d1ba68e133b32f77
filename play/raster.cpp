// SPDX-License-Identifier: MIT
#include "play/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "core/device_pixels.hpp"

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

// --- The arc at scale 1, as QPainter strokes it with a one-pixel pen: the
// ellipse's quadrants as cubic Bezier curves, each cut into chords until
// flat, each chord stepped along its longer axis in 26.6 fixed point, half
// a pixel added at both open ends, and the joints between chords kept free
// of doubled or missing pixels.

struct Pt {
  double x;
  double y;
};
struct Cubic {
  Pt p[4];
};

constexpr double kKappa = 0.5522847498;  // the control arm of a quarter circle

Pt Lerp(Pt a, Pt b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

void Split(const Cubic& in, double t, Cubic& left, Cubic& right) {
  const Pt a = Lerp(in.p[0], in.p[1], t);
  const Pt b = Lerp(in.p[1], in.p[2], t);
  const Pt c = Lerp(in.p[2], in.p[3], t);
  const Pt ab = Lerp(a, b, t);
  const Pt bc = Lerp(b, c, t);
  const Pt m = Lerp(ab, bc, t);
  left = {{in.p[0], a, ab, m}};
  right = {{m, bc, c, in.p[3]}};
}

Cubic OnInterval(const Cubic& b, double t0, double t1) {
  Cubic left{};
  Cubic right{};
  Cubic out = b;
  if (t0 != 0) {
    Split(b, t0, left, right);
    out = right;
  }
  if (t1 != 1) {
    Split(out, (t1 - t0) / (1 - t0), left, right);
    out = left;
  }
  return out;
}

// The curve parameter of a quarter's Bezier at `angle` degrees into it, by
// two Newton steps on each coordinate, averaged.
double TForAngle(double angle) {
  if (std::abs(angle) < 1e-12) return 0;
  if (std::abs(angle - 90) <= 1e-12 * 90) return 1;
  const double rad = angle * std::numbers::pi / 180;
  const double cosA = std::cos(rad);
  const double sinA = std::sin(rad);
  const double k = kKappa;
  double tc = angle / 90;
  for (int i = 0; i < 2; ++i)
    tc -= ((((2 - 3 * k) * tc + 3 * (k - 1)) * tc) * tc + 1 - cosA) /
          (((6 - 9 * k) * tc + 6 * (k - 1)) * tc);
  double ts = tc;
  for (int i = 0; i < 2; ++i)
    ts -= ((((3 * k - 2) * ts - 6 * k + 3) * ts + 3 * k) * ts - sinA) /
          (((9 * k - 6) * ts + 12 * k - 6) * ts + 3 * k);
  return 0.5 * (tc + ts);
}

// The point `angle` degrees round the Bezier ellipse in the box.
Pt PointAt(double x, double y, double w, double h, double angle) {
  const double theta = angle - 360 * std::floor(angle / 360);
  double t = theta / 90;
  const int quadrant = static_cast<int>(t);
  t = TForAngle(90 * (t - quadrant));
  if (quadrant & 1) t = 1 - t;
  const double mt = 1 - t;
  const double a = mt * mt * mt;
  const double b = 3 * t * mt * mt;
  const double c = 3 * t * t * mt;
  const double d = t * t * t;
  Pt p{a + b + c * kKappa, d + c + b * kKappa};
  if (quadrant == 1 || quadrant == 2) p.x = -p.x;
  if (quadrant == 0 || quadrant == 1) p.y = -p.y;
  return {x + w / 2 + w / 2 * p.x, y + h / 2 + h / 2 * p.y};
}

class ChordStroker {
 public:
  enum Caps { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };

  template <class Plot>
  void Curve(const Cubic& b, int level, int caps, Plot& plot) {
    if (level > 0) {
      const double dx = b.p[0].x - b.p[3].x;
      const double dy = b.p[0].y - b.p[3].y;
      const double len = 0.25 * (std::abs(dx) + std::abs(dy));
      if (std::abs(dx * (b.p[3].y - b.p[1].y) - dy * (b.p[3].x - b.p[1].x)) >= len ||
          std::abs(dx * (b.p[3].y - b.p[2].y) - dy * (b.p[3].x - b.p[2].x)) >= len) {
        Cubic left{};
        Cubic right{};
        Split(b, 0.5, left, right);
        Curve(left, level - 1, caps & kCapBegin, plot);
        Curve(right, level - 1, caps & kCapEnd, plot);
        return;
      }
    }
    Chord(b.p[0], b.p[3], caps, plot);
  }

 private:
  enum Direction {
    kTopToBottom = 1,
    kBottomToTop = 2,
    kLeftToRight = 4,
    kRightToLeft = 8,
    kVertical = 3,
    kHorizontal = 12
  };

  static int Fixed(double v) { return static_cast<int>(v * 64); }
  static int Ratio(int a, int b) {
    return static_cast<int>((static_cast<std::int64_t>(a) * 65536) / b);
  }
  static int SwapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

  // One chord along its longer axis `u` (the other is `v`); `plot(u, v)` is
  // called with the axes put back.
  template <class Plot>
  void Chord(Pt a, Pt b, int caps, Plot& plot) {
    const int ax = Fixed(a.x);
    const int ay = Fixed(a.y);
    const int bx = Fixed(b.x);
    const int by = Fixed(b.y);
    if (std::abs(bx - ax) < std::abs(by - ay)) {
      Along(ay, ax, by, bx, caps, kTopToBottom, kBottomToTop, kVertical,
            [&](int u, int v) { plot(v, u); });
    } else if (bx != ax) {
      Along(ax, ay, bx, by, caps, kLeftToRight, kRightToLeft, kHorizontal,
            [&](int u, int v) { plot(u, v); });
    }
  }

  template <class Plot>
  void Along(int u1, int v1, int u2, int v2, int caps, int forward, int backward, int mask,
             Plot plot) {
    const bool vertical = mask == kVertical;
    int dir = forward;
    const bool swapped = u1 > u2;
    if (swapped) {
      std::swap(u1, u2);
      std::swap(v1, v2);
      caps = SwapCaps(caps);
      dir = backward;
    }
    const int inc = Ratio(v2 - v1, u2 - u1);
    int v = v1 * 1024;
    // Turning back on this axis leaves the turning pixel open otherwise.
    if ((lastDir_ ^ mask) == dir) caps |= swapped ? kCapEnd : kCapBegin;
    if (caps & kCapBegin) {
      u1 -= 32;
      v -= inc >> 1;
    }
    if (caps & kCapEnd) u2 += 32;
    int u = (u1 + 32) >> 6;
    int us = (u2 + 32) >> 6;
    if (u == us) return;
    v += static_cast<int>((static_cast<std::int64_t>(u) * 64 - u1) * inc >> 6);
    // The chord's first and last pixels, on screen.
    auto screen = [vertical](int pu, int pv, int& x, int& y) {
      x = vertical ? pv : pu;
      y = vertical ? pu : pv;
    };
    int firstX = 0;
    int firstY = 0;
    int lastX = 0;
    int lastY = 0;
    screen(u, v >> 16, firstX, firstY);
    screen(us - 1, (v + (us - u - 1) * inc) >> 16, lastX, lastY);
    if (swapped) {
      std::swap(firstX, lastX);
      std::swap(firstY, lastY);
    }
    const bool axisAligned = std::abs(inc) < (1 << 14);
    if (haveLast_) {
      // The joint with the chord before: a pixel drawn twice is dropped, a
      // gap of a pixel filled.
      const int dx = std::abs(lastX_ - firstX);
      const int dy = std::abs(lastY_ - firstY);
      const int along = vertical ? dy : dx;
      const int across = vertical ? dx : dy;
      if (dx == 0 && dy == 0) {
        if (swapped) {
          --us;
        } else {
          ++u;
          v += inc;
        }
      } else if (lastDir_ != dir &&
                 (((axisAligned && lastAxisAligned_) && dx != 0 && dy != 0) || dx > 1 || dy > 1)) {
        if (swapped) {
          ++us;
        } else {
          --u;
          v -= inc;
        }
      } else if (lastDir_ == dir && across <= 1 && along > 1) {
        v += inc >> 1;
        const int pv = swapped ? v >> 16 : (v + (us - u - 1) * inc) >> 16;
        (vertical ? lastX : lastY) = pv;
      }
    }
    lastDir_ = dir;
    lastAxisAligned_ = axisAligned;
    for (; u < us; ++u, v += inc) plot(u, v >> 16);
    lastX_ = lastX;
    lastY_ = lastY;
    haveLast_ = true;
  }

  int lastDir_ = 0;
  bool lastAxisAligned_ = false;
  bool haveLast_ = false;
  int lastX_ = 0;
  int lastY_ = 0;
};

// Strokes the arc on the ellipse through the corners of the box (x, y, w,
// h) from `start` degrees through `sweep` degrees (0 < sweep <= 360).
template <class Plot>
void StrokeArc(double x, double y, double w, double h, double start, double sweep, Plot plot) {
  const double w2 = w / 2;
  const double h2 = h / 2;
  const double w2k = w2 * kKappa;
  const double h2k = h2 * kKappa;
  // The four quarters, clockwise on screen from 3 o'clock.
  const Pt q[13] = {{x + w, y + h2}, {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h},
                    {x + w2, y + h}, {x + w2 - w2k, y + h}, {x, y + h2 + h2k},
                    {x, y + h2},     {x, y + h2 - h2k},     {x + w2 - w2k, y},
                    {x + w2, y},     {x + w2 + w2k, y},     {x + w, y + h2 - h2k},
                    {x + w, y + h2}};
  int startSegment = static_cast<int>(std::floor(start / 90));
  int endSegment = static_cast<int>(std::floor((start + sweep) / 90));
  double startT = (start - startSegment * 90) / 90;
  double endT = (start + sweep - endSegment * 90) / 90;
  if (std::abs(startT - 1) < 1e-12) {
    startT = 0;
    ++startSegment;
  }
  if (std::abs(endT) < 1e-12) {
    endT = 1;
    --endSegment;
  }
  startT = TForAngle(startT * 90);
  endT = TForAngle(endT * 90);
  const bool splitAtStart = std::abs(startT) > 1e-12;
  const bool splitAtEnd = std::abs(endT - 1) > 1e-12;
  Pt from = PointAt(x, y, w, h, start);
  const Pt to = PointAt(x, y, w, h, start + sweep);
  ChordStroker stroker;
  int caps = ChordStroker::kCapBegin;
  for (int i = startSegment; i <= endSegment; ++i) {
    const int j = 3 * (3 - ((i % 4) + 4) % 4);
    Cubic b{{q[j + 3], q[j + 2], q[j + 1], q[j]}};
    if (i == startSegment) {
      if (i == endSegment && splitAtEnd) {
        b = OnInterval(b, startT, endT);
      } else if (splitAtStart) {
        b = OnInterval(b, startT, 1);
      }
    } else if (i == endSegment && splitAtEnd) {
      b = OnInterval(b, 0, endT);
    }
    b.p[0] = from;
    if (i == endSegment) {
      b.p[3] = to;
      caps |= ChordStroker::kCapEnd;
    }
    stroker.Curve(b, 6, caps, plot);
    caps = ChordStroker::kNoCaps;
    from = b.p[3];
  }
}

void Normalise(PixelBox& b) {
  if (b.left > b.right) std::swap(b.left, b.right);
  if (b.top > b.bottom) std::swap(b.top, b.bottom);
}

// Counterclockwise on screen: angles grow from 3 o'clock towards 12 o'clock.
double AngleDegrees(double cx, double cy, double px, double py) {
  return std::atan2(-(py - cy), px - cx) * 180.0 / std::numbers::pi;
}

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

Raster::Raster(int width, int height, double scale) { Resize(width, height, scale); }

void Raster::Resize(int width, int height, double scale) {
  scale_ = scale >= 1 ? scale : 1;
  lineWidth_ = DeviceLineWidth(scale_);
  layoutWidth_ = std::max(0, width);
  layoutHeight_ = std::max(0, height);
  width_ = DeviceSize(layoutWidth_, scale_);
  height_ = DeviceSize(layoutHeight_, scale_);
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
  Fill(row, x0, x1, y, argb);
}

void Raster::Fill(std::uint32_t* row, int x0, int x1, int y, std::uint32_t argb) const {
  if (!clipped_) {
    std::fill(row + x0, row + x1, argb);
    return;
  }
  for (const ClipRect& c : clip_) {
    if (y < c.top || y >= c.bottom) continue;
    const int a = std::max(x0, c.left);
    const int b = std::min(x1, c.right);
    if (a < b) std::fill(row + a, row + b, argb);
  }
}

void Raster::Block(int x0, int y0, int x1, int y1, std::uint32_t argb) {
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) Span(y, x0, x1, argb);
}

int Raster::DeviceX(int x) const { return x >= layoutWidth_ ? width_ : DeviceEdge(x, scale_); }
int Raster::DeviceY(int y) const { return y >= layoutHeight_ ? height_ : DeviceEdge(y, scale_); }

void Raster::Centred(int x1, int y1, int x2, int y2, int& dx, int& dy, int& dw, int& dh) const {
  dw = Round((x2 - x1) * scale_);
  dh = Round((y2 - y1) * scale_);
  dx = Round((x1 + x2) * scale_ / 2 - dw / 2.0);
  dy = Round((y1 + y2) * scale_ / 2 - dh / 2.0);
}

void Raster::FillBox(PixelBox b, Color brush) {
  Normalise(b);
  if (b.right <= b.left || b.bottom <= b.top) return;
  Block(DeviceX(b.left), DeviceY(b.top), DeviceX(b.right), DeviceY(b.bottom), Argb(brush));
  drawn_ = true;
}

void Raster::OutlinedBox(PixelBox b, Color pen, Color brush) {
  Normalise(b);
  if (b.right <= b.left || b.bottom <= b.top) return;
  const int s = lineWidth_;
  const int x1 = DeviceX(b.left);
  const int y1 = DeviceY(b.top);
  const int x2 = DeviceX(b.right);
  const int y2 = DeviceY(b.bottom);
  // The outline is one layout pixel wide, so round(scale) device pixels,
  // inside the box.
  Block(x1, y1, x2, y2, Argb(pen));
  Block(x1 + s, y1 + s, x2 - s, y2 - s, Argb(brush));
  drawn_ = true;
}

void Raster::OutlinedEllipse(PixelBox b, Color penColor, Color brushColor) {
  Normalise(b);
  if (b.right <= b.left || b.bottom <= b.top) return;
  const int s = lineWidth_;
  int x1 = 0;
  int y1 = 0;
  int w = 0;
  int h = 0;
  Centred(b.left, b.top, b.right, b.bottom, x1, y1, w, h);
  EllipseRow r{};
  // The outline is the outer ellipse less the inside of one `s - 1` pixels
  // further in, whose own outline pixels complete a ring `s` pixels wide.
  const std::uint32_t pen = Argb(penColor);
  EllipseWalk outer(x1, y1, w - 1, h - 1);
  while (outer.Next(r)) {
    Span(r.top, r.left, r.End(), pen);
    if (r.bottom != r.top) Span(r.bottom, r.left, r.End(), pen);
  }
  const int t = s - 1;
  if (w - 1 - 2 * t >= 0 && h - 1 - 2 * t >= 0) {
    const std::uint32_t brush = Argb(brushColor);
    EllipseWalk inner(x1 + t, y1 + t, w - 1 - 2 * t, h - 1 - 2 * t);
    while (inner.Next(r)) {
      if (r.InsideBegin() >= r.InsideEnd()) continue;
      Span(r.top, r.InsideBegin(), r.InsideEnd(), brush);
      if (r.bottom != r.top) Span(r.bottom, r.InsideBegin(), r.InsideEnd(), brush);
    }
  }
  drawn_ = true;
}

void Raster::ArcOf(PixelBox b, PixelPoint from, PixelPoint to, Color penColor) {
  Normalise(b);
  if (b.right - b.left <= 1 || b.bottom - b.top <= 1) return;
  const int s = lineWidth_;
  int x1 = 0;
  int y1 = 0;
  int w = 0;
  int h = 0;
  Centred(b.left, b.top, b.right, b.bottom, x1, y1, w, h);
  // The rays run from the centre of the ellipse as drawn to the middle of
  // the device pixels of the layout's pixels `from` and `to`.
  const double cx = x1 + (w - 1) / 2.0;
  const double cy = y1 + (h - 1) / 2.0;
  auto middle = [this](int v) { return (v + 0.5) * scale_ - 0.5; };
  const double start = AngleDegrees(cx, cy, middle(from.x), middle(from.y));
  double span = AngleDegrees(cx, cy, middle(to.x), middle(to.y)) - start;
  while (span <= 0) span += 360.0;  // equal rays: the whole ellipse
  const std::uint32_t pen = Argb(penColor);
  if (scale_ == 1) {
    // As the Qt window has always drawn it, in sixteenths of a degree.
    auto put = [&](int px, int py) { Put(px, py, pen); };
    StrokeArc(x1, y1, w - 1, h - 1, static_cast<double>(std::lround(start * 16)) / 16,
              static_cast<double>(std::lround(span * 16)) / 16, put);
    drawn_ = true;
    return;
  }
  auto plot = [&](int px, int py) {
    double a = AngleDegrees(cx, cy, px, py) - start;
    while (a < 0) a += 360.0;
    if (a <= span) Put(px, py, pen);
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

// Bresenham at the device's pixels, each point a square round(scale)
// device pixels wide, stopping that much short of the end point.
void Raster::Line(PixelPoint from, PixelPoint to, Color penColor) {
  const int s = lineWidth_;
  const std::uint32_t pen = Argb(penColor);
  int px = DeviceX(from.x);
  int py = DeviceY(from.y);
  const int ex = DeviceX(to.x);
  const int ey = DeviceY(to.y);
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

void Raster::Background(const PixelBox& box) { FillBox(box, clWhite); }
void Raster::Board(const PixelBox& box) { OutlinedBox(box, clBlack, clYellow); }
void Raster::Panel(const PixelBox& box) { OutlinedBox(box, clBlack, clYellow); }
void Raster::GridLine(PixelPoint from, PixelPoint to) { Line(from, to, clBlack); }

void Raster::Frame(const PixelBox& box, Color color) {
  PixelBox b = box;
  Normalise(b);
  if (b.right <= b.left || b.bottom <= b.top) return;
  const int s = lineWidth_;
  const std::uint32_t pen = Argb(color);
  const int x1 = DeviceX(b.left);
  const int y1 = DeviceY(b.top);
  const int x2 = DeviceX(b.right);
  const int y2 = DeviceY(b.bottom);
  Block(x1, y1, x2, y1 + s, pen);
  Block(x1, y2 - s, x2, y2, pen);
  Block(x1, y1, x1 + s, y2, pen);
  Block(x2 - s, y1, x2, y2, pen);
  drawn_ = true;
}

void Raster::StarPoint(PixelPoint c, int radius) {
  OutlinedEllipse({c.x - radius, c.y - radius, c.x + radius, c.y + radius}, clBlack, clBlack);
}

void Raster::Stone(StoneColor color, PixelPoint c, int radius, const Gleam& gleam) {
  OutlinedEllipse({c.x - radius, c.y - radius, c.x + radius, c.y + radius}, clBlack, FillOf(color));
  ArcOf(gleam.box, gleam.from, gleam.to, GleamOf(color));
}

}  // namespace kuvela
