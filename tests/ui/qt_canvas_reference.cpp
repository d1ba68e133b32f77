// SPDX-License-Identifier: MIT
#include "ui/qt_canvas_reference.hpp"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace kuvela {
namespace {

QColor ToQColor(Color c) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | c)); }

// Counterclockwise on screen is counterclockwise for QPainter too: angles
// grow from 3 o'clock towards 12 o'clock, so only the y axis flips.
double AngleDegrees(double cx, double cy, int px, int py) {
  return std::atan2(-(py - cy), px - cx) * 180.0 / std::numbers::pi;
}

}  // namespace

void QtCanvas::Shape(bool ellipse, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1;
  const int h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(ToQColor(brushColor_));
  if (penStyle_ == PenStyle::psClear) {
    p.setPen(Qt::NoPen);
    // Without an outline the fill alone covers the whole box.
    if (ellipse) {
      p.drawEllipse(QRect(x1, y1, w, h));
    } else {
      p.fillRect(QRect(x1, y1, w, h), ToQColor(brushColor_));
    }
  } else {
    QPen pen(ToQColor(penColor_));
    pen.setWidth(0);  // cosmetic, one pixel
    p.setPen(pen);
    // A stroked QRect covers width + 1 pixels; the box excludes its right
    // and bottom edges, so the outline ends at x2 - 1 and y2 - 1.
    if (ellipse) {
      p.drawEllipse(QRect(x1, y1, w - 1, h - 1));
    } else {
      p.drawRect(QRect(x1, y1, w - 1, h - 1));
    }
  }
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) { Shape(false, x1, y1, x2, y2); }
void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) { Shape(true, x1, y1, x2, y2); }

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (penStyle_ == PenStyle::psClear) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 - x1 <= 1 || y2 - y1 <= 1) return;
  // The centre of the ellipse as drawn, whose box ends at x2 - 1, y2 - 1.
  const double cx = (x1 + x2 - 1) / 2.0;
  const double cy = (y1 + y2 - 1) / 2.0;
  const double start = AngleDegrees(cx, cy, x3, y3);
  double span = AngleDegrees(cx, cy, x4, y4) - start;
  while (span <= 0) span += 360.0;  // equal rays: the whole ellipse
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(ToQColor(penColor_));
  pen.setWidth(0);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), static_cast<int>(std::lround(start * 16)),
            static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

// Bresenham, stopping one pixel short of the end point.
void QtCanvas::LineTo(int x, int y) {
  if (penStyle_ == PenStyle::psSolid) {
    const QRgb rgb = ToQColor(penColor_).rgb();
    int px = penX_;
    int py = penY_;
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1;
    const int sy = py < y ? 1 : -1;
    int err = dx + dy;
    while (px != x || py != y) {
      if (image_.valid(px, py)) image_.setPixel(px, py, rgb);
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
  }
  penX_ = x;
  penY_ = y;
}

// The shapes as the window set its pen and brush for each.

void QtCanvas::Background(const PixelBox& b) {
  SetPenStyle(PenStyle::psClear);
  SetBrushStyle(BrushStyle::bsSolid);
  SetBrushColor(clWhite);
  Rectangle(b.left, b.top, b.right, b.bottom);
}

void QtCanvas::Board(const PixelBox& b) {
  SetPenStyle(PenStyle::psSolid);
  SetPenColor(clBlack);
  SetBrushColor(clYellow);
  SetBrushStyle(BrushStyle::bsSolid);
  Rectangle(b.left, b.top, b.right, b.bottom);
}

void QtCanvas::Panel(const PixelBox& b) { Board(b); }

void QtCanvas::Frame(const PixelBox& b, Color color) {
  // Four one-pixel boxes, as the canvas has no hollow brush.
  SetPenStyle(PenStyle::psClear);
  SetBrushColor(color);
  SetBrushStyle(BrushStyle::bsSolid);
  Rectangle(b.left, b.top, b.right, b.top + 1);
  Rectangle(b.left, b.bottom - 1, b.right, b.bottom);
  Rectangle(b.left, b.top, b.left + 1, b.bottom);
  Rectangle(b.right - 1, b.top, b.right, b.bottom);
}

void QtCanvas::GridLine(PixelPoint from, PixelPoint to) {
  SetPenStyle(PenStyle::psSolid);
  SetPenColor(clBlack);
  MoveTo(from.x, from.y);
  LineTo(to.x, to.y);
}

void QtCanvas::StarPoint(PixelPoint c, int r) {
  SetPenStyle(PenStyle::psSolid);
  SetPenColor(clBlack);
  SetBrushColor(clBlack);
  Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
}

void QtCanvas::Stone(StoneColor color, PixelPoint c, int r, const Gleam& g) {
  SetBrushColor(FillOf(color));
  SetPenColor(clBlack);
  SetPenStyle(PenStyle::psSolid);
  SetBrushStyle(BrushStyle::bsSolid);
  Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
  SetPenColor(GleamOf(color));
  Arc(g.box.left, g.box.top, g.box.right, g.box.bottom, g.from.x, g.from.y, g.to.x, g.to.y);
}

}  // namespace kuvela
