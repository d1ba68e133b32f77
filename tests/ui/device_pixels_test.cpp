// SPDX-License-Identifier: MIT
// The window's arithmetic of device pixels: the board's scale, the pictures
// of a ratio, the paint region in the image's pixels and the first place.
#include "ui/device_pixels.hpp"

#include <gtest/gtest.h>

namespace kuvela {
namespace {

struct RatioCase {
  double ratio;
  double raster;
  int picture;
  bool whole;
};

TEST(DevicePixels, ScalesOfARatio) {
  static const RatioCase kCases[] = {
      {1, 1, 1, true}, {1.25, 1.25, 2, false},  {1.5, 1.5, 2, false},    {1.75, 1.75, 2, false},
      {2, 2, 2, true}, {2.0000001, 2, 2, true}, {1.9999999, 2, 2, true}, {2.5, 2.5, 3, false},
      {3, 3, 3, true}, {4, 4, 3, true},         {0.5, 1, 1, false},
  };
  for (const RatioCase& c : kCases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(RasterScaleFor(c.ratio), c.raster);
    EXPECT_EQ(PictureScaleFor(c.ratio), c.picture);
    EXPECT_EQ(WholeRatio(c.ratio), c.whole);
  }
}

TEST(DevicePixels, PictureFileOfAScale) {
  EXPECT_EQ(PictureFileFor("wait_a.bmp", 1), "wait_a.bmp");
  EXPECT_EQ(PictureFileFor("wait_a.bmp", 2), "wait_a@2x.bmp");
  EXPECT_EQ(PictureFileFor("success.bmp", 3), "success@3x.bmp");
  EXPECT_EQ(PictureFileFor("icon", 2), "icon@2x");
}

struct ClipCase {
  QRect rect;
  double scale;
  Raster::ClipRect device;
};

TEST(DevicePixels, PaintRegionInTheImagesPixels) {
  static const ClipCase kCases[] = {
      {QRect(0, 0, 553, 333), 1, {0, 0, 553, 333}},
      {QRect(0, 0, 553, 333), 2, {0, 0, 1106, 666}},
      {QRect(10, 20, 5, 7), 3, {30, 60, 45, 81}},
      // Each edge where the raster draws it, round(x * scale) with halves
      // up, so a layout pixel's device pixels go with it.
      {QRect(0, 0, 553, 333), 1.5, {0, 0, 830, 500}},
      {QRect(1, 1, 1, 1), 1.5, {2, 2, 3, 3}},
      {QRect(3, 5, 2, 2), 1.25, {4, 6, 6, 9}},
      // The client area's right and bottom edges are the image's: at 1.25
      // round(553 * 1.25) is 691, the image 692 wide.
      {QRect(0, 0, 553, 333), 1.25, {0, 0, 692, 417}},
      {QRect(540, 300, 13, 33), 1.25, {675, 375, 692, 417}},
  };
  for (const ClipCase& c : kCases) {
    SCOPED_TRACE(c.scale);
    const Raster raster(553, 333, c.scale);
    const Raster::ClipRect d = DeviceClip(c.rect, raster);
    EXPECT_EQ(d.left, c.device.left);
    EXPECT_EQ(d.top, c.device.top);
    EXPECT_EQ(d.right, c.device.right);
    EXPECT_EQ(d.bottom, c.device.bottom);
  }
}

struct PlaceCase {
  const char* what;
  QRect frame;
  QRect available;
  QPoint place;
};

TEST(DevicePixels, FirstPlaceInsideTheAvailableArea) {
  static const PlaceCase kCases[] = {
      {"fits where it is", {102, 76, 553, 358}, {0, 0, 1024, 768}, {102, 76}},
      {"scale 2 on 1280 x 800", {102, 76, 553, 351}, {0, 0, 640, 400}, {87, 49}},
      {"a panel at the top", {102, 76, 553, 358}, {0, 100, 1024, 668}, {102, 100}},
      {"a panel at the left", {102, 76, 553, 358}, {150, 0, 874, 768}, {150, 76}},
      {"too wide and too tall", {102, 76, 553, 358}, {0, 24, 512, 300}, {0, 24}},
      {"a second screen", {102, 76, 553, 358}, {1024, 0, 600, 400}, {1024, 42}},
  };
  for (const PlaceCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceInside(c.frame, c.available), c.place);
  }
}

}  // namespace
}  // namespace kuvela
