// SPDX-License-Identifier: MIT
#include "assets/gen/raster.hpp"

#include <algorithm>
#include <array>
#include <fstream>

namespace assetgen {

namespace {

// Turns geometric shapes into palette-indexed pixels and encodes those as BMP, PNG and ICO bytes,
// with its own checksums and deflate packing. A Shape answers whether a point in unscaled units
// lies inside it; filling an image asks that at each pixel centre, and a later fill paints over an
// earlier one. Indexed pixels then go straight to the 4-bit BMP or the RGB PNG, or are averaged
// down to ARGB pixels for the icon. The encoders build their result in memory, and WriteFile puts
// it on disk. A pixel's value is an index into this 0xRRGGBB table, so reordering the entries
// recolours the output.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Low byte first, as BMP and ICO want it; bits above the lower 16 are dropped by the casts. PNG
// fields need Put32Be instead.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// High byte first, the order of PNG's lengths and checksums and of zlib's trailing Adler-32.
void Put32Be(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// The CRC that PNG prescribes, worked out a bit at a time without a table. `0u - (c & 1u)` is all
// ones when the low bit is set and zero otherwise, so the polynomial is mixed in without a branch.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// `type` must point to at least four characters; exactly four are copied. The length counts the
// data alone, while the CRC covers type and data, which is why the two are joined in `body` first.
void PngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  Put32Be(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32Be(out, Crc32(body.data(), body.size()));
}

// Writes a deflate stream bit by bit, least significant bit first.
class BitWriter {
 public:
  // Takes the low `count` bits of `value`. Fewer than eight bits wait in `acc_` between calls,
  // since the eighth one flushes the byte.
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      acc_ |= ((value >> i) & 1u) << used_;
      if (++used_ == 8) Flush();
    }
  }
  // A Huffman code, sent most significant bit first.
  void Code(std::uint32_t code, int length) {
    // Deflate packs Huffman codes the opposite way round from other fields, so the bits are handed
    // over singly from the top: the 3-bit code 110 goes out as 1, 1, 0.
    for (int i = length - 1; i >= 0; --i) Bits(code >> i, 1);
  }
  // Pads a part-filled last byte with zero bits and moves the buffer out, so this has to be the
  // last call on a writer.
  std::vector<std::uint8_t> Finish() {
    if (used_ > 0) Flush();
    return std::move(out_);
  }

 private:
  void Flush() {
    out_.push_back(static_cast<std::uint8_t>(acc_));
    acc_ = 0;
    used_ = 0;
  }
  std::vector<std::uint8_t> out_;
  std::uint32_t acc_ = 0;
  int used_ = 0;
};

// The fixed Huffman code of a literal or length symbol (RFC 1951, 3.2.6).
void FixedSymbol(BitWriter& w, int symbol) {
  // The four ranges differ in code length: 65 becomes 0x71 in 8 bits, 200 becomes 0x1C8 in 9, and
  // 256, the end of the block, is seven zero bits.
  if (symbol < 144) {
    w.Code(static_cast<std::uint32_t>(0x30 + symbol), 8);
  } else if (symbol < 256) {
    w.Code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
  } else if (symbol < 280) {
    w.Code(static_cast<std::uint32_t>(symbol - 256), 7);
  } else {
    w.Code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
  }
}

// One block with the fixed codes, matches found greedily through a chain
// of earlier places with the same three bytes.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& in) {
  // Entry i is the shortest length that symbol 257 + i stands for, and kLengthExtra[i] the number
  // of bits that say how far above it the match is. The two tables must stay in step.
  static constexpr int kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr int kDistBase[] = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  // The window and the longest match are limits of the deflate format. kChain only bounds the
  // search: a higher value may find longer matches but takes more time.
  static constexpr int kWindow = 32768, kMaxMatch = 258, kChain = 64;
  const int n = static_cast<int>(in.size());
  // `head` holds the latest position for each hash and `prev` links each position to the one
  // before it with the same hash; -1 ends a chain. The size of `head` matches the 15-bit mask in
  // `hash`.
  std::vector<int> head(1 << 15, -1), prev(static_cast<std::size_t>(n), -1);
  // Reads three bytes, so callers make sure that i + 2 < n. Different triples can share a hash;
  // the byte comparison in the search sorts those out.
  const auto hash = [&in](int i) {
    return ((in[static_cast<std::size_t>(i)] << 10) ^ (in[static_cast<std::size_t>(i) + 1] << 5) ^
            in[static_cast<std::size_t>(i) + 2]) &
           0x7FFF;
  };
  const auto insert = [&](int i) {
    // The last two positions have no three bytes to hash and can't start a match, so they are left
    // out.
    if (i + 2 >= n) return;
    const int h = hash(i);
    prev[static_cast<std::size_t>(i)] = head[static_cast<std::size_t>(h)];
    head[static_cast<std::size_t>(h)] = i;
  };
  BitWriter w;
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed codes
  for (int i = 0; i < n;) {
    int best = 0, bestDist = 0;
    if (i + 2 < n) {
      // Position i is not inserted yet, so each candidate lies before it. Chains run from near to
      // far, which lets the loop stop at the first one outside the window.
      int cand = head[static_cast<std::size_t>(hash(i))];
      for (int tries = 0; cand >= 0 && i - cand <= kWindow && tries < kChain; ++tries) {
        int len = 0;
        // The match may run past i into the bytes it is producing, because a decoder copies byte
        // by byte. 300 equal bytes thus become one literal, a match of 258 and one of 41, both at
        // distance 1.
        while (len < kMaxMatch && i + len < n &&
               in[static_cast<std::size_t>(cand + len)] == in[static_cast<std::size_t>(i + len)])
          ++len;
        // Only a strictly longer match replaces the best one, so among equals the nearest wins,
        // whose distance never needs more extra bits.
        if (len > best) {
          best = len;
          bestDist = i - cand;
        }
        cand = prev[static_cast<std::size_t>(cand)];
      }
    }
    // Three is the shortest length deflate can express; a hash collision may yield less, and then
    // the byte goes out as a literal.
    if (best >= 3) {
      // Searching from the top gives 258 its own symbol without extra bits. A length of 41 stops
      // at base 35, entry 16: symbol 273, then 6 in three extra bits.
      int code = 28;
      while (kLengthBase[code] > best) --code;
      FixedSymbol(w, 257 + code);
      w.Bits(static_cast<std::uint32_t>(best - kLengthBase[code]), kLengthExtra[code]);
      int d = 29;
      while (kDistBase[d] > bestDist) --d;
      // Distance symbols are plain 5-bit codes in the fixed scheme. Distance 100 stops at base 97,
      // entry 13, and is followed by 3 in 13 / 2 - 1 = 5 extra bits.
      w.Code(static_cast<std::uint32_t>(d), 5);
      w.Bits(static_cast<std::uint32_t>(bestDist - kDistBase[d]), d < 4 ? 0 : d / 2 - 1);
      // Positions inside the match are recorded too, so later matches can start in the middle of
      // it.
      for (int k = 0; k < best; ++k) insert(i + k);
      i += best;
    } else {
      FixedSymbol(w, in[static_cast<std::size_t>(i)]);
      insert(i);
      ++i;
    }
  }
  // The end-of-block symbol is required even for empty input.
  FixedSymbol(w, 256);
  return w.Finish();
}

// The checksum zlib puts after the packed data, taken over the unpacked bytes. `b` sums the
// running values of `a`, which makes the order of the bytes count: the single byte 5 gives
// 0x00060006, empty input 1.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Squared distance from p to the segment, which spares a square root. Clamping t keeps the nearest
// point on the segment: from (13, 4) to (0, 0)-(10, 0), t is cut from 1.3 to 1 and the result is 9
// + 16 = 25. A segment of no length counts as its point a.
double SegDist2(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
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

// Non-zero winding rule: overlapping parts of an outline that turn the same way stay filled, and
// either direction of the points will do. The last point is joined to the first, so callers
// needn't repeat it.
Shape Polygon(std::vector<Pt> pts) {
  return [pts = std::move(pts)](double x, double y) {
    int winding = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Pt a = pts[i], b = pts[(i + 1) % pts.size()];
      const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
      // An edge counts when it crosses the height y to the right of the point, upward as +1 and
      // downward as -1. Including one end and not the other keeps a shared corner from counting
      // twice, and level edges never count.
      if (a.y <= y) {
        if (b.y > y && cross > 0) ++winding;
      } else if (b.y <= y && cross < 0) {
        --winding;
      }
    }
    return winding != 0;
  };
}

// `w` is the full width, so points within w / 2 of the line are inside, which rounds ends and
// joints. One point gives a dot, no points give nothing.
Shape Stroke(std::vector<Pt> pts, double w) {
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

// Asks `s` about the reflected point, so the axis lies at width / 2: with a width of 100, a part
// at 44.5 shows up at 55.5.
Shape Mirror(Shape s, double width) {
  return [=](double x, double y) { return s(width - x, y); };
}

void Image::Fill(const Shape& s, std::uint8_t c) {
  // Pixels are tested at their centres, converted back to units; at scale 2, pixel 5 asks about
  // 2.75. The same shape therefore fits any scale.
  const double unit = scale_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (s((x + 0.5) / unit, (y + 0.5) / unit)) set(x, y, c);
}

// The black rim grows inward: a pixel inside `s` turns black when a probe `rim` units away, in one
// of eight directions, falls outside. The silhouette stays that of Fill, and parts thinner than
// the rim come out wholly black.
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
      const double cx = (x + 0.5) / scale_, cy = (y + 0.5) / scale_;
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
  // The constructor takes unscaled units, hence the divisions.
  Image m(w_ / scale_, h_ / scale_, scale_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) m.set(w_ - 1 - x, y, at(x, y));
  return m;
}

// Pixel values must be 0 to 15 here, since two of them share a byte.
std::vector<std::uint8_t> EncodeBmp4(const Image& img) {
  // Rows are padded to a multiple of four bytes: 100 pixels take 400 bits, rounded up to 13 words
  // or 52 bytes.
  const std::uint32_t row = static_cast<std::uint32_t>((img.width() * 4 + 31) / 32 * 4);
  // File header, info header and colour table come before the pixels, 118 bytes in all.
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
    // The colour table wants blue, green, red and a zero byte.
    b.push_back(static_cast<std::uint8_t>(rgb));
    b.push_back(static_cast<std::uint8_t>(rgb >> 8));
    b.push_back(static_cast<std::uint8_t>(rgb >> 16));
    b.push_back(0);
  }
  // A positive height in the header means that the bottom row comes first. Within a byte the left
  // pixel takes the high half.
  for (int y = img.height() - 1; y >= 0; --y) {
    std::vector<std::uint8_t> line(row, 0);
    for (int x = 0; x < img.width(); ++x)
      line[static_cast<std::size_t>(x / 2)] |=
          static_cast<std::uint8_t>(x % 2 == 0 ? img.at(x, y) << 4 : img.at(x, y));
    b.insert(b.end(), line.begin(), line.end());
  }
  return b;
}

// `scale` repeats each pixel as a square of that many pixels and must be at least 1. The data is
// stored unpacked, unlike in EncodePngRgba.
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
  std::uint32_t a = 1, bsum = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    bsum = (bsum + a) % 65521;
  }
  // A stored block holds at most 65535 bytes, so 270300 bytes take five. The test for pos == 0
  // lets empty data still yield the one final block it needs, and the break below ends the loop
  // then.
  for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    Put16(z, static_cast<std::uint32_t>(n));
    // The length is followed by its complement, which decoders check.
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

// Averages squares of factor x factor pixels into 0xAARRGGBB values. Pixels left over at the right
// and bottom, when the size is no multiple of `factor`, are dropped.
Rgba Downsampled(const Image& img, int factor) {
  Rgba out;
  out.width = img.width() / factor;
  out.height = img.height() / factor;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint32_t r = 0, g = 0, b = 0, opaque = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint8_t c = img.at(x * factor + dx, y * factor + dy);
          if (c == kClear) continue;
          const std::uint32_t rgb = kPalette[c];
          r += rgb >> 16;
          g += (rgb >> 8) & 0xFF;
          b += rgb & 0xFF;
          ++opaque;
        }
      std::uint32_t p = 0;
      if (opaque > 0) {
        const std::uint32_t all = static_cast<std::uint32_t>(factor * factor);
        // Colours are averaged over the opaque samples alone, so clear ones don't darken an edge;
        // they lower only the alpha. With 12 of 16 samples opaque red, the pixel stays full red
        // with alpha 191.
        const auto mean = [opaque](std::uint32_t sum) { return (sum + opaque / 2) / opaque; };
        p = ((opaque * 255 + all / 2) / all) << 24 | mean(r) << 16 | mean(g) << 8 | mean(b);
      }
      out.px.push_back(p);
    }
  return out;
}

std::vector<std::uint8_t> EncodePngRgba(const Rgba& img) {
  // Each row filtered by its left neighbour ("Sub"): runs of one colour
  // become runs of zeros, which the matches take in long strides.
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(1);
    // Each row starts afresh, as the filter takes the pixel before the first to be zero.
    std::uint32_t left = 0;
    for (int x = 0; x < img.width; ++x) {
      const std::uint32_t p = img.px[static_cast<std::size_t>(y * img.width + x)];
      // Picks red, green, blue, alpha out of the packed pixel. The difference wraps at 256, as the
      // filter defines: 0x40 after 0x50 is stored as 0xF0.
      for (int shift : {16, 8, 0, 24})
        raw.push_back(static_cast<std::uint8_t>((p >> shift) - (left >> shift)));
      left = p;
    }
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  const std::vector<std::uint8_t> packed = Deflate(raw);
  z.insert(z.end(), packed.begin(), packed.end());
  Put32Be(z, Adler32(raw));
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32Be(ihdr, static_cast<std::uint32_t>(img.width));
  Put32Be(ihdr, static_cast<std::uint32_t>(img.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  PngChunk(out, "IHDR", ihdr);
  PngChunk(out, "IDAT", z);
  PngChunk(out, "IEND", {});
  return out;
}

// Encodes the images first, because the directory at the front needs their sizes and offsets.
// Images wider than 255 pixels are stored as PNG, the others as plain bitmaps.
std::vector<std::uint8_t> EncodeIco(const std::vector<Rgba>& sizes) {
  std::vector<std::vector<std::uint8_t>> images;
  for (const Rgba& img : sizes) {
    if (img.width > 255) {
      images.push_back(EncodePngRgba(img));
      continue;
    }
    // The bitmap's header with its height doubled for the mask that
    // follows the pixels, both bottom up; the mask marks the wholly
    // transparent pixels.
    std::vector<std::uint8_t> dib;
    // One bit a pixel, padded to four bytes: 4 bytes for a width of 16, 8 for 48.
    const std::uint32_t maskRow = static_cast<std::uint32_t>((img.width + 31) / 32 * 4);
    Put32(dib, 40);
    Put32(dib, static_cast<std::uint32_t>(img.width));
    Put32(dib, static_cast<std::uint32_t>(img.height * 2));
    Put16(dib, 1);
    Put16(dib, 32);
    Put32(dib, 0);  // BI_RGB
    Put32(dib, static_cast<std::uint32_t>(img.width * img.height * 4) +
                   maskRow * static_cast<std::uint32_t>(img.height));
    for (int i = 0; i < 4; ++i) Put32(dib, 0);
    // Written low byte first, an ARGB value lands as blue, green, red, alpha, the order a 32-bit
    // bitmap uses.
    for (int y = img.height - 1; y >= 0; --y)
      for (int x = 0; x < img.width; ++x)
        Put32(dib, img.px[static_cast<std::size_t>(y * img.width + x)]);
    for (int y = img.height - 1; y >= 0; --y) {
      std::vector<std::uint8_t> line(maskRow, 0);
      // The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1.
      for (int x = 0; x < img.width; ++x)
        if ((img.px[static_cast<std::size_t>(y * img.width + x)] >> 24) == 0)
          line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      dib.insert(dib.end(), line.begin(), line.end());
    }
    images.push_back(std::move(dib));
  }
  std::vector<std::uint8_t> b;
  Put16(b, 0);
  Put16(b, 1);  // an icon
  Put16(b, static_cast<std::uint32_t>(sizes.size()));
  // The first image follows the 6-byte header and the 16-byte entries, at 86 for five sizes. Each
  // offset builds on the sizes before it, so the images must be appended in the order of the
  // entries.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // The field is one byte wide, and 0 stands for 256.
    b.push_back(static_cast<std::uint8_t>(sizes[i].width > 255 ? 0 : sizes[i].width));
    b.push_back(static_cast<std::uint8_t>(sizes[i].height > 255 ? 0 : sizes[i].height));
    b.push_back(0);  // no palette
    b.push_back(0);
    Put16(b, 1);   // planes
    Put16(b, 32);  // bits per pixel
    Put32(b, static_cast<std::uint32_t>(images[i].size()));
    Put32(b, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& img : images) b.insert(b.end(), img.begin(), img.end());
  return b;
}

// Replaces an existing file. Binary mode keeps bytes of value 10 from being expanded on Windows; a
// path that can't be opened gives false, as the write then does nothing.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace assetgen
