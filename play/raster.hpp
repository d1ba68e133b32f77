// SPDX-License-Identifier: MIT
// The board image in memory: the Canvas shapes drawn straight into 32-bit
// pixels (0xFFRRGGBB, rows top down, no padding) at `scale` device pixels per
// pixel of the layout, a whole or a fractional number (1.25, 1.5, 2.5...).
// Every shape is drawn at the device's own pixels from its layout geometry
// times the scale: a box's edges fall at round(x * scale), a circle has the
// scaled diameter round(d * scale) about the scaled centre, and every line
// and outline is round(scale) device pixels wide, at least one. Never a
// scale-1 picture enlarged, and every edge is hard, so the image holds no
// colour but the ones drawn with. The rounding is core/device_pixels.hpp's,
// which a front end places its controls by. At every whole scale the pixels
// are the ones the raster has always drawn, and at scale 1 the ones the Qt
// window has always shown (tests/ui/board_raster_test.cpp compares them;
// the one pixel known to differ is the last of a white stone's three-pixel
// shadow at cells of 11 to 13 pixels).
#ifndef KUVELA_PLAY_RASTER_HPP
#define KUVELA_PLAY_RASTER_HPP

#include <cstdint>
#include <utility>
#include <vector>

#include "play/canvas.hpp"

namespace kuvela {

class Raster : public Canvas {
 public:
  // A white image for a client area of width x height layout pixels, at a
  // scale of at least 1 (less counts as 1). The image is ceil(width *
  // scale) x ceil(height * scale) device pixels; a box whose right or
  // bottom edge is the client area's own reaches the image's edge, so the
  // background covers it all at any scale.
  Raster(int width, int height, double scale = 1);

  // Starts again with a white image of the new size; the buffer is the only
  // memory the raster allocates, and only when it has to grow.
  void Resize(int width, int height, double scale);

  double scale() const { return scale_; }
  // The client area in layout pixels.
  int layoutWidth() const { return layoutWidth_; }
  int layoutHeight() const { return layoutHeight_; }
  // The image's size in device pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }

  void Background(const PixelBox& box) override;
  void Board(const PixelBox& box) override;
  void Panel(const PixelBox& box) override;
  void GridLine(PixelPoint from, PixelPoint to) override;
  void StarPoint(PixelPoint centre, int radius) override;
  void Stone(StoneColor color, PixelPoint centre, int radius, const Gleam& gleam) override;
  void Frame(const PixelBox& box, Color color) override;

  // Keeps every shape inside the union of `rects` (device pixels, each
  // left, top, right, bottom with right and bottom excluded) until
  // ClearClip, as a platform canvas is kept inside the update region during
  // a paint: the pixels outside stay what the screen shows.
  struct ClipRect {
    int left, top, right, bottom;
  };
  void ClipTo(std::vector<ClipRect> rects) {
    clip_ = std::move(rects);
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
  // What the shapes are made of, in layout pixels. A box without an
  // outline, or with one in `pen`; the ellipse through the box's corners
  // (the right and bottom edges left out, as for a box) in `pen` round
  // `brush`; the arc of that ellipse between two rays; a line up to `to`.
  void FillBox(PixelBox b, Color brush);
  void OutlinedBox(PixelBox b, Color pen, Color brush);
  void OutlinedEllipse(PixelBox b, Color pen, Color brush);
  void ArcOf(PixelBox b, PixelPoint from, PixelPoint to, Color pen);
  void Line(PixelPoint from, PixelPoint to, Color pen);

  // Device pixels x0 <= x < x1 of row y, clipped to the image and the clip.
  void Span(int y, int x0, int x1, std::uint32_t argb);
  void Put(int x, int y, std::uint32_t argb) { Span(y, x, x + 1, argb); }
  void Fill(std::uint32_t* row, int x0, int x1, int y, std::uint32_t argb) const;
  void Block(int x0, int y0, int x1, int y1, std::uint32_t argb);
  // A layout coordinate's device pixel edge.
  int DeviceX(int x) const;
  int DeviceY(int y) const;
  // The device box of a layout box's size about its centre, so that every
  // shape of one size has one device size wherever it lies.
  void Centred(int x1, int y1, int x2, int y2, int& dx, int& dy, int& dw, int& dh) const;

  std::vector<std::uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  int layoutWidth_ = 0;
  int layoutHeight_ = 0;
  double scale_ = 1;
  int lineWidth_ = 1;  // round(scale), device pixels
  bool drawn_ = false;
  std::vector<ClipRect> clip_;
  bool clipped_ = false;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_RASTER_HPP
