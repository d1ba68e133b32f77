// SPDX-License-Identifier: MIT
#include "core/text_width.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace kuvela {
namespace {

struct WidthRun {
  unsigned first, last;
  int width64;
};

#include "core/label_font_widths.inc"

// The advance of one code, or -1 when the code means nothing in CP932.
int CodeWidth64(unsigned code) {
  const auto* end = std::end(kWidthRuns);
  const auto* it = std::upper_bound(std::begin(kWidthRuns), end, code,
                                    [](unsigned c, const WidthRun& r) { return c < r.first; });
  if (it == std::begin(kWidthRuns)) return -1;
  --it;
  return code <= it->last ? it->width64 : -1;
}

// Calls `each(width64)` for every character the window shows for the text.
template <class Each>
void ForEachCharacter(std::string_view cp932, Each each) {
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    // A lead byte whose pair means nothing is taken alone, as the window's
    // converter does, and the byte after it starts the next character.
    if (i + 1 < cp932.size()) {
      const int w =
          CodeWidth64(static_cast<unsigned>(b) << 8 | static_cast<unsigned char>(cp932[i + 1]));
      if (w >= 0) {
        each(w);
        i += 2;
        continue;
      }
    }
    const int w = CodeWidth64(b);
    each(w >= 0 ? w : kReplacementWidth64);
    ++i;
  }
}

}  // namespace

int TextWidth64(std::string_view cp932) {
  int total = 0;
  ForEachCharacter(cp932, [&total](int w) { total += w; });
  return total;
}

int CharacterCount(std::string_view cp932) {
  int n = 0;
  ForEachCharacter(cp932, [&n](int) { ++n; });
  return n;
}

int TextWidthAt(std::string_view cp932, int pixels) {
  const std::int64_t w64 = TextWidth64(cp932);
  return static_cast<int>((w64 * pixels + 64 * 12 - 1) / (64 * 12));
}

}  // namespace kuvela
