// SPDX-License-Identifier: MIT
// Whether a problem's note or hint shows whole in the label beside the hint
// button (Label3), measured without the window: the widths are those of the
// label's font as the window lays it out, in a table generated from it.
#ifndef KUVELA_PUZZLE_LABEL_FIT_HPP
#define KUVELA_PUZZLE_LABEL_FIT_HPP

#include <string_view>

namespace kuvela::puzzle {

// The window opens with a client area of 553 x 333 pixels; the label starts
// at 20 cells of 333 div 17 pixels and is cut off at the right edge.
inline constexpr int kDefaultClientWidth = 553;
inline constexpr int kDefaultClientHeight = 333;
inline constexpr int kHintLabelLeft = 20 * (kDefaultClientHeight / 17);
inline constexpr int kHintLabelRoom = kDefaultClientWidth - kHintLabelLeft;

// The advance of a CP932 text in 1/64 pixel in IPA P Gothic at 12 pixels,
// the sum of its characters' advances. A byte that starts no CP932
// character counts as the replacement character the window shows for it.
int TextWidth64(std::string_view cp932);

// The same in whole pixels, rounded up.
int TextWidthPixels(std::string_view cp932);

bool FitsHintLabel(std::string_view cp932);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_LABEL_FIT_HPP
