// SPDX-License-Identifier: MIT
#include "assets/gen/raster.hpp"

#include <algorithm>
#include <array>
#include <fstream>

namespace assetgen {

namespace {

// Pictures are built from point predicates: the shape functions return closures that answer
// whether a point in 1x units lies inside, and the fill methods ask them at each pixel's centre
// and store a palette index. Later fills overwrite earlier ones, so drawing order decides what
// ends up in front. The encoders then turn the stored indices into complete file bytes in memory,
// the icon encoder reusing the BMP encoder's output, and WriteFile puts such bytes on disk. The
// palette is shared by the BMP and PNG writers, so both show the same colours.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 0x12345678 becomes 78 56 34 12, the byte order of BMP, ICO and the deflate
// block lengths.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// PNG and zlib fields are big-endian, hence a second writer.
void Put32Be(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// The length counts the data alone, while the CRC covers the type and the data. Only the first
// four characters of type are used.
void PngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  Put32Be(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32Be(out, Crc32(body.data(), body.size()));
}

double SegDist2(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length would divide by zero; t = 0 measures the distance to its single point
  // instead.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  // Clamping to the segment's ends is what gives strokes their round caps and joints.
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

}  // namespace

Shape Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
}

Shape Polygon(std::vector<Pt> pts) {
  return [pts = std::move(pts)](double x, double y) {
    int winding = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Pt a = pts[i], b = pts[(i + 1) % pts.size()];
      const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
      // Counts edges crossing a ray towards larger x. Each edge owns its smaller-y end but not the
      // other, so a vertex between two edges is not counted twice and horizontal edges never
      // count. For the edge (0,0) to (0,2), the point (-1,1) gives cross = 2 and is counted; (1,1)
      // gives -2 and is not.
      if (a.y <= y) {
        if (b.y > y && cross > 0) ++winding;
      } else if (b.y <= y && cross < 0) {
        --winding;
      }
    }
    return winding != 0;
  };
}

Shape Stroke(std::vector<Pt> pts, double w) {
  // Half the width, squared, to compare with squared distances without a root: w = 4 gives 4, a
  // radius of 2.
  const double r2 = w * w / 4;
  return [pts = std::move(pts), r2](double x, double y) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      if (SegDist2({x, y}, pts[i], pts[i + 1]) <= r2) return true;
    return pts.size() == 1 && SegDist2({x, y}, pts[0], pts[0]) <= r2;
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](double x, double y) {
    return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(x, y); });
  };
}

Shape Minus(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape Mirror(Shape s, double width) {
  // Reflects about x = width / 2: with width 100, a sample at 55.5 asks the original shape at
  // 44.5.
  return [=](double x, double y) { return s(width - x, y); };
}

void Image::Fill(const Shape& s, std::uint8_t c) {
  const double unit = scale_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (s((x + 0.5) / unit, (y + 0.5) / unit)) set(x, y, c);
}

void Image::FillOutlined(const Shape& s, std::uint8_t c, double rim) {
  static constexpr double kDiag = 0.7071;
  const std::array<Pt, 8> probes = {{{1, 0},
                                     {-1, 0},
                                     {0, 1},
                                     {0, -1},
                                     {kDiag, kDiag},
                                     {kDiag, -kDiag},
                                     {-kDiag, kDiag},
                                     {-kDiag, -kDiag}}};
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Pixel centre in 1x units: at scale 2, pixel 3 is sampled at 1.75.
      const double cx = (x + 0.5) / scale_, cy = (y + 0.5) / scale_;
      // The rim is cut from the shape's own area, so outlining never makes it larger. A pixel is
      // rim when one of the eight points `rim` units away falls outside.
      if (!s(cx, cy)) continue;
      bool edge = false;
      for (const Pt& d : probes)
        if (!s(cx + d.x * rim, cy + d.y * rim)) {
          edge = true;
          break;
        }
      set(x, y, edge ? static_cast<std::uint8_t>(kBlack) : c);
    }
}

Image Image::Mirrored() const {
  // The constructor multiplies by the scale again, so it must be given the 1x size.
  Image m(w_ / scale_, h_ / scale_, scale_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) m.set(w_ - 1 - x, y, at(x, y));
  return m;
}

std::vector<std::uint8_t> EncodeBmp4(const Image& img) {
  // Rows are padded to whole 4-byte groups: 100 pixels need 50 bytes and take 52.
  const std::uint32_t row = static_cast<std::uint32_t>((img.width() * 4 + 31) / 32 * 4);
  const std::uint32_t offset = 14 + 40 + 16 * 4;
  const std::uint32_t size = offset + row * static_cast<std::uint32_t>(img.height());
  std::vector<std::uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, size);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(img.width()));
  Put32(b, static_cast<std::uint32_t>(img.height()));
  Put16(b, 1);
  Put16(b, 4);
  Put32(b, 0);  // BI_RGB
  Put32(b, row * static_cast<std::uint32_t>(img.height()));
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 16);
  Put32(b, 0);
  for (std::uint32_t rgb : kPalette) {
    b.push_back(static_cast<std::uint8_t>(rgb));
    b.push_back(static_cast<std::uint8_t>(rgb >> 8));
    b.push_back(static_cast<std::uint8_t>(rgb >> 16));
    b.push_back(0);
  }
  for (int y = img.height() - 1; y >= 0; --y) {
    std::vector<std::uint8_t> line(row, 0);
    // Two pixels share a byte, the left one in the high half; the line starts zeroed because the
    // halves are OR-ed in.
    for (int x = 0; x < img.width(); ++x)
      line[static_cast<std::size_t>(x / 2)] |=
          static_cast<std::uint8_t>(x % 2 == 0 ? img.at(x, y) << 4 : img.at(x, y));
    b.insert(b.end(), line.begin(), line.end());
  }
  return b;
}

std::vector<std::uint8_t> EncodeIco4(const Image& img) {
  // The icon's image is the BMP's header and pixels without the file
  // header, its height doubled for the AND mask that follows, all zero: no
  // transparent pixel.
  const std::vector<std::uint8_t> bmp = EncodeBmp4(img);
  const std::uint32_t maskRow = static_cast<std::uint32_t>((img.width() + 31) / 32 * 4);
  std::vector<std::uint8_t> dib(bmp.begin() + 14, bmp.end());
  const std::uint32_t doubled = static_cast<std::uint32_t>(img.height() * 2);
  // Bytes 8 to 11 of the info header hold the height, so 32 becomes 64.
  for (int i = 0; i < 4; ++i) dib[8 + i] = static_cast<std::uint8_t>(doubled >> (8 * i));
  dib.insert(dib.end(), maskRow * static_cast<std::uint32_t>(img.height()), 0);
  std::vector<std::uint8_t> b;
  Put16(b, 0);
  Put16(b, 1);  // an icon
  Put16(b, 1);  // one image
  b.push_back(static_cast<std::uint8_t>(img.width()));
  b.push_back(static_cast<std::uint8_t>(img.height()));
  b.push_back(16);  // palette entries
  b.push_back(0);
  Put16(b, 1);  // planes
  Put16(b, 4);  // bits per pixel
  Put32(b, static_cast<std::uint32_t>(dib.size()));
  Put32(b, 6 + 16);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

std::vector<std::uint8_t> EncodePng(const Image& img, int scale) {
  const std::uint32_t w = static_cast<std::uint32_t>(img.width() * scale);
  const std::uint32_t h = static_cast<std::uint32_t>(img.height() * scale);
  std::vector<std::uint8_t> raw;
  for (std::uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint32_t rgb =
          kPalette[img.at(static_cast<int>(x) / scale, static_cast<int>(y) / scale)];
      raw.push_back(static_cast<std::uint8_t>(rgb >> 16));
      raw.push_back(static_cast<std::uint8_t>(rgb >> 8));
      raw.push_back(static_cast<std::uint8_t>(rgb));
    }
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  // Adler-32 of the uncompressed bytes, filter bytes included. Reducing at every step keeps both
  // sums below 65521.
  std::uint32_t a = 1, bsum = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    bsum = (bsum + a) % 65521;
  }
  // A stored block holds at most 65535 bytes, and only the last carries the final flag: 480400 raw
  // bytes make eight blocks. The pos == 0 test lets empty input still produce one final block, and
  // the break below then ends the loop.
  for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    Put16(z, static_cast<std::uint32_t>(n));
    Put16(z, static_cast<std::uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
    if (n == 0) break;
  }
  Put32Be(z, (bsum << 16) | a);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32Be(ihdr, w);
  Put32Be(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  PngChunk(out, "IHDR", ihdr);
  PngChunk(out, "IDAT", z);
  PngChunk(out, "IEND", {});
  return out;
}

// A path that cannot be opened leaves the stream failed, so the result is false. Binary mode keeps
// Windows from expanding newline bytes.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace assetgen
