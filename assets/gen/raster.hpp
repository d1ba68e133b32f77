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
// No colour at all: a pixel left transparent, for the full-colour outputs
// only (the 16-colour files have no such pixel).
inline constexpr std::uint8_t kClear = 16;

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
  Image(int w, int h, int scale = 1, std::uint8_t background = kWhite)
      : w_(w * scale),
        h_(h * scale),
        scale_(scale),
        px_(static_cast<std::size_t>(w_ * h_), background) {}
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

// A full-colour picture with transparency, 0xAARRGGBB per pixel, rows top
// down, the colours not premultiplied.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> px;
};
// Each `factor` x `factor` square of pixels averaged into one: the flat
// colours' edges become smooth at the smaller size, and kClear pixels
// transparent.
Rgba Downsampled(const Image& img, int factor);
// An icon file of every picture given, each at its own size: up to 255
// pixels as a 32-bit bitmap with its alpha (and a mask for old Windows),
// larger as a PNG, as Windows Vista and later read them.
std::vector<std::uint8_t> EncodeIco(const std::vector<Rgba>& sizes);
// 8-bit RGBA PNG, its rows filtered and deflated by the small compressor
// here, so the bytes are the same on every machine.
std::vector<std::uint8_t> EncodePngRgba(const Rgba& img);

// 4 bits per pixel, bottom-up rows, the full 16-entry palette.
std::vector<std::uint8_t> EncodeBmp4(const Image& img);
// 8-bit RGB PNG, `scale` pixels per image pixel; stored (uncompressed)
// deflate blocks keep the writer free of any compression library.
std::vector<std::uint8_t> EncodePng(const Image& img, int scale);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen

#endif  // KUVELA_ASSETS_GEN_RASTER_HPP
