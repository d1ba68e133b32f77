// SPDX-License-Identifier: MIT
#include "puzzle/label_fit.hpp"

#include "core/device_pixels.hpp"

namespace kuvela::puzzle {

int TextWidthPixels(std::string_view cp932) { return TextWidthAt(cp932, kHintLabelPixels); }

// The label starts at 20 * (333 / 17) = 20 * 19 = 380, which leaves 553 - 380 = 173 pixels; a text
// exactly that wide still fits.
bool FitsHintLabel(std::string_view cp932) { return TextWidthPixels(cp932) <= kHintLabelRoom; }

int HintLabelRoomAt(double scale) {
  // Each edge is converted to device pixels before the subtraction, not their difference
  // afterwards.
  return DeviceSize(kDefaultClientWidth, scale) - DeviceEdge(kHintLabelLeft, scale);
}

int TextWidthPixelsAt(std::string_view cp932, double scale) {
  return TextWidthAt(cp932, DeviceFontPixels(kHintLabelPixels, scale));
}

bool FitsHintLabelAt(std::string_view cp932, double scale) {
  return TextWidthPixelsAt(cp932, scale) <= HintLabelRoomAt(scale);
}

}  // namespace kuvela::puzzle
