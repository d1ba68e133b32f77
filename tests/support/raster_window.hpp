// SPDX-License-Identifier: MIT
// The recording window with the shared raster as its canvas, so that a test
// sees the pixels the play logic draws while the log keeps every other
// operation. Like a front end, the test resizes the raster with the window.
#ifndef KUVELA_TESTS_SUPPORT_RASTER_WINDOW_HPP
#define KUVELA_TESTS_SUPPORT_RASTER_WINDOW_HPP

#include <cstdint>

#include "play/raster.hpp"
#include "support/recording_window.hpp"

namespace kuvela::testing {

class RasterWindow : public RecordingWindow {
 public:
  explicit RasterWindow(int width = 553, int height = 333, double scale = 1)
      : raster(width, height, scale) {}
  Canvas& canvas() override { return raster; }

  // The colour at device pixel (x, y), 0xRRGGBB.
  Color At(int x, int y) const { return raster.pixel(x, y) & 0xFFFFFFu; }

  Raster raster;
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_RASTER_WINDOW_HPP
