// SPDX-License-Identifier: MIT
// The window taken from a screen of ratio 1 to one of ratio 2 (the offscreen
// platform with two screens, the second at Qt's scale factor 2): the board
// is drawn again at the new ratio, and a paint there keeps to its region in
// the image's device pixels.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "fixture_files.hpp"
#include "ui/tform1.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;

void Settle(int ms = 150) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The colours of the board's square in the window's backing image.
std::set<QRgb> BoardColours(const QImage& image, int c) {
  std::set<QRgb> colours;
  const double r = image.devicePixelRatio();
  for (int y = static_cast<int>(c * r) + 1; y < static_cast<int>(16 * c * r) - 1; ++y)
    for (int x = static_cast<int>(c * r) + 1; x < static_cast<int>(16 * c * r) - 1; ++x)
      colours.insert(image.pixel(x, y));
  return colours;
}

TEST(RatioChange, BoardIsDrawnAgainAtTheNewScreensRatio) {
  testing::TempFolder runtime, play;
  const fs::path config = runtime.path() / "screens.json";
  std::ofstream(config) << R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
    "screens": [
      {"name": "one", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96,
       "logicalBaseDpi": 96},
      {"name": "two", "x": 1024, "y": 0, "width": 2048, "height": 1536, "logicalDpi": 96,
       "logicalBaseDpi": 96}]})";
  const std::string platform = "offscreen:configfile=" + config.string();
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  setenv("QT_SCREEN_SCALE_FACTORS", "one=1;two=2", 1);
  setenv("PULSE_SERVER", "unix:/nonexistent", 1);
  static int argc = 1;
  static char name[] = "ui_ratio_change_tests";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2);
  ASSERT_EQ(screens[0]->devicePixelRatio(), 1);
  ASSERT_EQ(screens[1]->devicePixelRatio(), 2);

  testing::WriteCollection(play.path(), 2);
  testing::WriteProgress(play.path(), 2);
  const fs::path old = fs::current_path();
  fs::current_path(play.path());
  {
    TForm1 window;
    window.show();
    for (int i = 0; i < 100 && window.form().gs().Started == 0; ++i) Settle(20);
    Settle();
    const int c = window.form().layout().cell;
    ASSERT_EQ(window.boardImage().size(), QSize(553, 333));
    const std::set<QRgb> drawn = BoardColours(window.boardImage(), c);
    EXPECT_EQ(drawn, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 0), qRgb(255, 255, 255)}));

    window.windowHandle()->setScreen(screens[1]);
    Settle();
    EXPECT_EQ(window.surface()->devicePixelRatioF(), 2);
    EXPECT_EQ(window.ClientWidth(), 553) << "the layout stays in layout pixels";
    EXPECT_EQ(window.boardImage().devicePixelRatio(), 2);
    EXPECT_EQ(window.boardImage().size(), QSize(1106, 666));
    EXPECT_EQ(BoardColours(window.boardImage(), c), drawn) << "drawn again, not left white";
    // The black stone at (8, 8) at its new size: black just inside twice
    // its radius above the centre, the board's yellow just outside (beside
    // the column line, which is two pixels wide now).
    const int r = window.form().layout().stoneRadius;
    const QImage& image = window.boardImage();
    EXPECT_EQ(image.pixel(18 * c + 3, 18 * c - 2 * r + 4), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(18 * c + 3, 18 * c - 2 * r - 3), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(18 * c + 1, 18 * c - 2 * r - 3), qRgb(0, 0, 0)) << "the column line";

    // A paint of part of the surface draws again inside that part only, in
    // the image's device pixels: twice the layout rectangle at ratio 2.
    window.canvas().Background({0, 0, 553, 333});
    window.surface()->repaint(QRect(100, 100, 60, 40));
    int whiteInside = 0, drawnOutside = 0;
    for (int y = 190; y < 300; ++y)
      for (int x = 190; x < 340; ++x) {
        const bool inside = x >= 200 && x < 320 && y >= 200 && y < 280;
        const bool white = image.pixel(x, y) == qRgb(255, 255, 255);
        whiteInside += inside && white;
        drawnOutside += !inside && !white;
      }
    EXPECT_EQ(whiteInside, 0) << "the part of the board the paint had to draw";
    EXPECT_EQ(drawnOutside, 0) << "beyond the paint's region";

    window.windowHandle()->setScreen(screens[0]);
    Settle();
    EXPECT_EQ(window.boardImage().size(), QSize(553, 333)) << "and back";
    EXPECT_EQ(BoardColours(window.boardImage(), c), drawn);
  }
  fs::current_path(old);
}

}  // namespace
}  // namespace kuvela
