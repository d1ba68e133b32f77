// SPDX-License-Identifier: MIT
// How wide a CP932 text is in the window's Japanese Gothic (IPA P Gothic,
// the face the program meets on Debian), measured without the window, from a
// table of its advances at 12 pixels that the window's own font choice
// generated (assets/gen/make_label_widths.cpp).
//
// The face's advances are its design advances scaled, kept in 1/64 pixel:
// measured through Qt at 13, 15, 16, 18, 20, 24, 26, 36 and 39 pixels on
// 3,508 characters (ASCII, kana, full-width forms and kanji across the
// block), no character's advance differs from its 12-pixel advance scaled
// by more than 0.043 pixel (the two roundings to 1/64, the larger one
// scaled), and the face's line is 1.076 times its size. So a text at
// another size is its 12-pixel width scaled, to well under a pixel, and one
// table serves every size and scale. (An advance includes the last glyph's
// right bearing, so a fraction of a pixel over the room cuts no ink.)
#ifndef KUVELA_CORE_TEXT_WIDTH_HPP
#define KUVELA_CORE_TEXT_WIDTH_HPP

#include <string_view>

namespace kuvela {

// The advance of a CP932 text in 1/64 pixel at 12 pixels, the sum of its
// characters' advances. A byte that starts no CP932 character counts as the
// replacement character the window shows for it.
int TextWidth64(std::string_view cp932);

// The characters the window shows for the text (a pair that means nothing
// in CP932 shows as two).
int CharacterCount(std::string_view cp932);

// The text's advance at `pixels` pixels, in whole pixels: its 12-pixel
// advance scaled, rounded up.
int TextWidthAt(std::string_view cp932, int pixels);

// The face's line, ascent and descent, in hundredths of its pixel size
// (rounded up): a top-aligned label's text takes this much of its height.
inline constexpr int kLineHeightPercent = 108;
constexpr int LineHeightAt(int pixels) { return (pixels * kLineHeightPercent + 99) / 100; }

}  // namespace kuvela

#endif  // KUVELA_CORE_TEXT_WIDTH_HPP
