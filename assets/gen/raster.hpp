// SPDX-License-Identifier: MIT
// A tiny palette raster: shapes are point predicates sampled at pixel centres,
// so every picture stays in its four flat colours with no anti-aliasing.
#ifndef KUVELA_ASSETS_GEN_RASTER_HPP
#define KUVELA_ASSETS_GEN_RASTER_HPP

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// Indices into the 16-colour palette of the pictures (the Windows VGA order).
enum Colour : std::uint8_t { kBlack = 0, kGreen = 2, kYellow = 11, kWhite = 15 };

using Shape = std::function<bool(double, double)>;
struct Pt {
  double x;
  double y;
};

Shape Ellipse(double cx, double cy, double rx, double ry);
// Non-zero winding, so a polygon may cross itself without leaving holes.
Shape Polygon(std::vector<Pt> pts);
// A stroke of width w along the polyline, with round caps and joints.
Shape Stroke(std::vector<Pt> pts, double w);
Shape Union(std::vector<Shape> parts);
Shape Minus(Shape a, Shape b);
Shape Mirror(Shape s, double width);

// A picture drawn in coordinates of its 1x size: at `scale` each of those
// units is scale x scale pixels, and the shapes are sampled at every pixel's
// own centre, so a bigger scale draws finer edges, not bigger steps.
class Image {
 public:
  Image(int w, int h, int scale = 1)
      : w_(w * scale),
        h_(h * scale),
        scale_(scale),
        px_(static_cast<std::size_t>(w_ * h_), kWhite) {}
  int width() const { return w_; }
  int height() const { return h_; }
  int scale() const { return scale_; }
  std::uint8_t at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }
  // One pixel of the image as stored.
  void set(int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y * w_ + x)] = c;
  }
  // The square of pixels that stands for unit (x, y) of the 1x picture.
  void SetUnit(int x, int y, std::uint8_t c) {
    for (int dy = 0; dy < scale_; ++dy)
      for (int dx = 0; dx < scale_; ++dx) set(x * scale_ + dx, y * scale_ + dy, c);
  }
  void Fill(const Shape& s, std::uint8_t c);
  // Fills s with c inside a black rim about `rim` units wide.
  void FillOutlined(const Shape& s, std::uint8_t c, double rim = 1.0);
  Image Mirrored() const;

 private:
  int w_;
  int h_;
  int scale_;
  std::vector<std::uint8_t> px_;
};

// 4 bits per pixel, bottom-up rows, the full 16-entry palette.
std::vector<std::uint8_t> EncodeBmp4(const Image& img);
// A Windows icon file holding that bitmap, every pixel opaque.
std::vector<std::uint8_t> EncodeIco4(const Image& img);
// 8-bit RGB PNG, `scale` pixels per image pixel; stored (uncompressed)
// deflate blocks keep the writer free of any compression library.
std::vector<std::uint8_t> EncodePng(const Image& img, int scale);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen

#endif  // KUVELA_ASSETS_GEN_RASTER_HPP
