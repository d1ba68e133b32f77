// SPDX-License-Identifier: MIT
// Whether a problem's note or hint shows whole in the label beside the hint
// button (Label3), measured without the window: the widths are those of the
// label's font as the window lays it out (core/text_width.hpp), at the
// window's opening size and at every scale a front end is laid out at.
#ifndef KUVELA_PUZZLE_LABEL_FIT_HPP
#define KUVELA_PUZZLE_LABEL_FIT_HPP

#include <string_view>

#include "core/text_width.hpp"

namespace kuvela::puzzle {

using kuvela::TextWidth64;

// The window opens with a client area of 553 x 333 pixels; the label starts
// at 20 cells of 333 div 17 pixels and is cut off at the right edge.
inline constexpr int kDefaultClientWidth = 553;
inline constexpr int kDefaultClientHeight = 333;
inline constexpr int kHintLabelLeft = 20 * (kDefaultClientHeight / 17);
inline constexpr int kHintLabelRoom = kDefaultClientWidth - kHintLabelLeft;
// The label's font, in layout pixels.
inline constexpr int kHintLabelPixels = 12;

// The advance in whole pixels at 12 pixels, rounded up.
int TextWidthPixels(std::string_view cp932);

bool FitsHintLabel(std::string_view cp932);

// The label at `scale` device pixels a layout pixel: from the device edge
// of its left to the device client area's right edge, in its font scaled.
int HintLabelRoomAt(double scale);
int TextWidthPixelsAt(std::string_view cp932, double scale);
bool FitsHintLabelAt(std::string_view cp932, double scale);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_LABEL_FIT_HPP
