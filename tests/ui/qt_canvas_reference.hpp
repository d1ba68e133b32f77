// SPDX-License-Identifier: MIT
// The play logic's Canvas on a QImage through QPainter, with no
// antialiasing and the box and line conventions of play/canvas.hpp: how the
// Qt window drew its board before the shared raster, kept as the reference
// that proves the raster draws the same pixels.
#ifndef KUVELA_TESTS_UI_QT_CANVAS_REFERENCE_HPP
#define KUVELA_TESTS_UI_QT_CANVAS_REFERENCE_HPP

#include <QImage>
#include <QRegion>

#include "play/canvas.hpp"

class QPainter;

namespace kuvela {

class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QImage& image) : image_(image) {}

  void SetPenColor(Color color) override { penColor_ = color; }
  void SetPenStyle(PenStyle style) override { penStyle_ = style; }
  void SetBrushColor(Color color) override { brushColor_ = color; }
  void SetBrushStyle(BrushStyle) override {}
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

  // Keeps every shape inside `region` until ClearClip, as a platform canvas
  // is kept inside the update region during a paint: pixels outside it stay
  // what the screen shows.
  void ClipTo(const QRegion& region) {
    clip_ = region;
    clipped_ = true;
  }
  void ClearClip() { clipped_ = false; }

  // True once something has been drawn since the last call.
  bool TakeDrawn() {
    const bool d = drawn_;
    drawn_ = false;
    return d;
  }

 private:
  void Shape(bool ellipse, int x1, int y1, int x2, int y2);
  void Clip(QPainter& p) const;

  QImage& image_;
  Color penColor_ = clBlack;
  PenStyle penStyle_ = PenStyle::psSolid;
  Color brushColor_ = clWhite;
  int penX_ = 0;
  int penY_ = 0;
  bool drawn_ = false;
  QRegion clip_;
  bool clipped_ = false;
};

}  // namespace kuvela

#endif  // KUVELA_TESTS_UI_QT_CANVAS_REFERENCE_HPP
