// SPDX-License-Identifier: MIT
#include "puzzle/label_fit.hpp"

#include <algorithm>
#include <iterator>

namespace kuvela::puzzle {
namespace {

struct WidthRun {
  unsigned first, last;
  int width64;
};

#include "puzzle/label_font_widths.inc"

// The advance of one code, or -1 when the code means nothing in CP932.
int CodeWidth64(unsigned code) {
  const auto* end = std::end(kWidthRuns);
  const auto* it = std::upper_bound(std::begin(kWidthRuns), end, code,
                                    [](unsigned c, const WidthRun& r) { return c < r.first; });
  if (it == std::begin(kWidthRuns)) return -1;
  --it;
  return code <= it->last ? it->width64 : -1;
}

}  // namespace

int TextWidth64(std::string_view cp932) {
  int total = 0;
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    // A lead byte whose pair means nothing is taken alone, as the window's
    // converter does, and the byte after it starts the next character.
    if (i + 1 < cp932.size()) {
      const int w =
          CodeWidth64(static_cast<unsigned>(b) << 8 | static_cast<unsigned char>(cp932[i + 1]));
      if (w >= 0) {
        total += w;
        i += 2;
        continue;
      }
    }
    const int w = CodeWidth64(b);
    total += w >= 0 ? w : kReplacementWidth64;
    ++i;
  }
  return total;
}

int TextWidthPixels(std::string_view cp932) { return (TextWidth64(cp932) + 63) / 64; }

bool FitsHintLabel(std::string_view cp932) { return TextWidthPixels(cp932) <= kHintLabelRoom; }

}  // namespace kuvela::puzzle
