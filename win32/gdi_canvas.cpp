// SPDX-License-Identifier: MIT
#include "win32/gdi_canvas.hpp"

#include <cstdint>

namespace kuvela {
namespace {

// Shapes are drawn into a memory DC whose selected bitmap is a 32-bit DIB section, so GDI and
// PixelAt reach the same pixels. The pen and brush setters only record a value and mark it dirty;
// ChoosePen and ChooseBrush make the GDI object when a shape next needs it. Resize swaps the
// bitmap under the same DC, so the selected pen and brush survive it.
COLORREF ToColorRef(Color c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace

GdiCanvas::GdiCanvas() : dc_(CreateCompatibleDC(nullptr)) { Resize(1, 1); }

GdiCanvas::~GdiCanvas() {
  // GDI objects must be out of the DC before they are deleted, so stock ones take their place
  // first.
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  if (pen_) DeleteObject(pen_);
  if (brush_) DeleteObject(brush_);
  if (oldBitmap_) SelectObject(dc_, oldBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void GdiCanvas::Resize(int w, int h) {
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return;  // keeps the old surface; drawing goes on there
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  // Only the first surface displaces the DC's original bitmap, which the destructor puts back;
  // later, previous is the old surface, now deselected and free to delete.
  if (bitmap_) {
    DeleteObject(bitmap_);
  } else {
    oldBitmap_ = previous;
  }
  bitmap_ = bitmap;
  bits_ = bits;
  w_ = w;
  h_ = h;
  RECT all{0, 0, w, h};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

Color GdiCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return clWhite;
  // GDI may batch drawing calls; the flush completes them before the memory is read directly.
  GdiFlush();
  const auto* row = static_cast<const std::uint32_t*>(bits_) + static_cast<std::size_t>(y) * w_;
  return row[x] & 0xFFFFFF;
}

void GdiCanvas::SetPenColor(Color color) {
  // The |= keeps an earlier change pending when the same color is set again before drawing.
  penDirty_ |= color != penColor_;
  penColor_ = color;
}

void GdiCanvas::SetPenStyle(PenStyle style) {
  penDirty_ |= style != penStyle_;
  penStyle_ = style;
}

void GdiCanvas::SetBrushColor(Color color) {
  brushDirty_ |= color != brushColor_;
  brushColor_ = color;
}

void GdiCanvas::SetBrushStyle(BrushStyle) {}

void GdiCanvas::ChoosePen() {
  if (!penDirty_) return;
  HPEN pen =
      CreatePen(penStyle_ == PenStyle::psClear ? PS_NULL : PS_SOLID, 1, ToColorRef(penColor_));
  SelectObject(dc_, pen);
  if (pen_) DeleteObject(pen_);
  pen_ = pen;
  penDirty_ = false;
}

void GdiCanvas::ChooseBrush() {
  if (!brushDirty_) return;
  HBRUSH brush = CreateSolidBrush(ToColorRef(brushColor_));
  SelectObject(dc_, brush);
  if (brush_) DeleteObject(brush_);
  brush_ = brush;
  brushDirty_ = false;
}

void GdiCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  ChooseBrush();
  if (penStyle_ == PenStyle::psClear) {
    // Without a pen GDI's Rectangle fills one pixel less each way; the
    // board's background fill is meant to cover the whole box, as the
    // Linux canvas does.
    RECT box{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
    // FillRect excludes the right and bottom edges: x1 = 10, x2 = 4 is sorted to fill columns 4 to
    // 9.
    FillRect(dc_, &box, brush_);
    return;
  }
  ChoosePen();
  ::Rectangle(dc_, x1, y1, x2, y2);
}

void GdiCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  ChooseBrush();
  ChoosePen();
  ::Ellipse(dc_, x1, y1, x2, y2);
}

void GdiCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  ChoosePen();
  SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
  ::Arc(dc_, x1, y1, x2, y2, x3, y3, x4, y4);
}

void GdiCanvas::MoveTo(int x, int y) { MoveToEx(dc_, x, y, nullptr); }

void GdiCanvas::LineTo(int x, int y) {
  // The line starts at the DC's current position and moves it to (x, y), so successive calls join
  // up.
  ChoosePen();
  ::LineTo(dc_, x, y);
}

}  // namespace kuvela
