// SPDX-License-Identifier: MIT
// The play logic's Canvas on a QImage through QPainter, with no
// antialiasing and the box and line conventions of play/canvas.hpp: how the
// Qt window drew its board before the shared raster, kept as the reference
// that proves the raster draws the same pixels. Each of the board's shapes
// is drawn as the window drew it, through the pen, the brush and QPainter's
// rectangles, ellipses, arcs and lines, which stay public for the tests
// that look at them alone.
#ifndef KUVELA_TESTS_UI_QT_CANVAS_REFERENCE_HPP
#define KUVELA_TESTS_UI_QT_CANVAS_REFERENCE_HPP

#include <QImage>

#include "play/canvas.hpp"

class QPainter;

namespace kuvela {

enum class PenStyle { psSolid, psClear };
enum class BrushStyle { bsSolid };

class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QImage& image) : image_(image) {}

  void Background(const PixelBox& box) override;
  void Board(const PixelBox& box) override;
  void Panel(const PixelBox& box) override;
  void GridLine(PixelPoint from, PixelPoint to) override;
  void StarPoint(PixelPoint centre, int radius) override;
  void Stone(StoneColor color, PixelPoint centre, int radius, const Gleam& gleam) override;
  void Frame(const PixelBox& box, Color color) override;

  // A pen one pixel wide, solid or clear, and a solid brush. Boxes cover
  // x1 <= x < x2 and y1 <= y < y2; a line stops short of its end point; an
  // arc runs counterclockwise from the ray through (x3, y3) to the ray
  // through (x4, y4), on the ellipse inscribed in the box.
  void SetPenColor(Color color) { penColor_ = color; }
  void SetPenStyle(PenStyle style) { penStyle_ = style; }
  void SetBrushColor(Color color) { brushColor_ = color; }
  void SetBrushStyle(BrushStyle) {}
  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

 private:
  void Shape(bool ellipse, int x1, int y1, int x2, int y2);

  QImage& image_;
  Color penColor_ = clBlack;
  PenStyle penStyle_ = PenStyle::psSolid;
  Color brushColor_ = clWhite;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace kuvela

#endif  // KUVELA_TESTS_UI_QT_CANVAS_REFERENCE_HPP
