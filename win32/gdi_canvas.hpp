// SPDX-License-Identifier: MIT
// The board's canvas on GDI: a 32-bit DIB the size of the client area,
// selected into a memory DC. The board routines paint into it at once and
// the window copies it to the screen, so a stone drawn in a click handler is
// on screen before the handler plays its sound, and a paint never has to ask
// for another one.
//
// GDI already keeps the conventions the board routines assume: Rectangle and
// Ellipse exclude the box's right and bottom edges, LineTo stops short of its
// end point, and Arc runs counterclockwise by default.
#ifndef KUVELA_WIN32_GDI_CANVAS_HPP
#define KUVELA_WIN32_GDI_CANVAS_HPP

#include "win32/win_api.hpp"

namespace kuvela {

class GdiCanvas : public Canvas {
 public:
  GdiCanvas();
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // A new white surface of w x h pixels (at least 1 x 1); the pen and brush
  // keep their attributes.
  void Resize(int w, int h);
  HDC dc() const { return dc_; }
  int width() const { return w_; }
  int height() const { return h_; }
  // The pixel at (x, y) as 0xRRGGBB, for tests.
  Color PixelAt(int x, int y) const;

  void SetPenColor(Color color) override;
  void SetPenStyle(PenStyle style) override;
  void SetBrushColor(Color color) override;
  void SetBrushStyle(BrushStyle style) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

 private:
  void ChoosePen();
  void ChooseBrush();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
  int w_ = 0, h_ = 0;
  Color penColor_ = clBlack;
  PenStyle penStyle_ = PenStyle::psSolid;
  Color brushColor_ = clWhite;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  bool penDirty_ = true, brushDirty_ = true;
};

}  // namespace kuvela

#endif  // KUVELA_WIN32_GDI_CANVAS_HPP
