// SPDX-License-Identifier: MIT
// The real window on a real X display: an Xvfb started here (and ended by
// its PID), screenshots at the initial and at a larger size, checked for the
// board, the panels and the picture at their pixel places. The PNGs stay in
// the build folder for a look.
#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixture_files.hpp"
#include "support/child_process.hpp"

namespace kuvela {
namespace {

using testing::Child;
using testing::TempFolder;

const char* const kXvfb = "/usr/bin/Xvfb";

struct Client {
  int x = 0, y = 0, w = 0, h = 0;
};

Client ParseClient(const std::string& line) {
  Client c;
  std::sscanf(line.c_str(), "client %d %d %d %d", &c.x, &c.y, &c.w, &c.h);
  return c;
}

// The layout figures of a client height, checked on the screenshot.
void CheckShot(const QImage& shot, const Client& at) {
  ASSERT_FALSE(shot.isNull());
  const int c = at.h / 17;
  auto px = [&](int x, int y) { return QColor(shot.pixel(at.x + x, at.y + y)); };
  const QColor black(0, 0, 0), white(255, 255, 255), yellow(255, 255, 0), green(0, 128, 0);
  SCOPED_TRACE("client height " + std::to_string(at.h));

  EXPECT_EQ(px(c / 2, c / 2), white) << "background";
  EXPECT_EQ(px(c, c), black) << "board outline";
  EXPECT_EQ(px(c + 3, c + 3), yellow) << "board";
  EXPECT_EQ(px(2 * c, 3 * c + c / 2), black) << "first column line";
  EXPECT_EQ(px(3 * c + c / 2, 3 * c + c / 2), yellow) << "between the lines";
  EXPECT_EQ(px(5 * c, 5 * c), black) << "star point (4, 4)";
  // The collection's stones: white at (7, 8), black at (8, 8) and (8, 9).
  EXPECT_EQ(px(8 * c, 9 * c), white);
  EXPECT_EQ(px(9 * c, 9 * c), black);
  EXPECT_EQ(px(9 * c, 10 * c), black);

  const int panel = static_cast<int>(static_cast<long double>(17.5) * c);
  EXPECT_EQ(px(panel, c), black) << "White's panel outline";
  EXPECT_EQ(px(panel + 3, c + 3), yellow);
  for (int k = 19; k <= 21; ++k) EXPECT_EQ(px(k * c, 2 * c), white) << "White's stone " << k;
  for (int k = 19; k <= 22; ++k) EXPECT_EQ(px(k * c, 16 * c), black) << "Black's stone " << k;

  // The waiting picture fills its 6C square: mostly white background, with
  // the man's yellow face and green robe.
  int greens = 0, yellows = 0;
  for (int y = 3 * c; y < 9 * c; ++y)
    for (int x = panel; x < panel + 6 * c; ++x) {
      const QColor p = px(x, y);
      greens += p == green;
      yellows += p == yellow;
    }
  EXPECT_GT(greens, 36 * c * c / 20) << "the robe";
  EXPECT_GT(yellows, 36 * c * c / 40) << "the face";

  // The prompt line carries text.
  int dark = 0;
  for (int y = static_cast<int>(static_cast<long double>(9.2) * c); y < 10 * c; ++y)
    for (int x = panel; x < panel + 5 * c; ++x) dark += px(x, y).lightness() < 100;
  EXPECT_GT(dark, 20) << "the prompt";
}

// An Xvfb on a display of its own choosing, ended by its PID. With -noreset
// it goes on serving while its last client leaves and the next arrives (a
// server resets then and turns clients away meanwhile).
class Display {
 public:
  explicit Display(const TempFolder& dir, const std::string& screen = "1024x768x24")
      : xvfb_({kXvfb, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
              dir.str(), {}) {
    // -displayfd picks a free display and names it on our pipe.
    const std::string n = xvfb_.WaitForLine("");
    if (!n.empty()) name_ = ":" + n;
  }
  ~Display() {
    kill(xvfb_.pid(), SIGTERM);
    xvfb_.Wait();
  }
  const std::string& name() const { return name_; }

 private:
  Child xvfb_;
  std::string name_;
};

std::map<std::string, std::string> OnDisplay(const Display& d, const TempFolder& runtime) {
  return {{"DISPLAY", d.name()},
          {"QT_QPA_PLATFORM", "xcb"},
          {"XDG_RUNTIME_DIR", runtime.str()},
          {"PULSE_SERVER", "unix:/nonexistent"}};
}

// The names of the programs among `paths` that are not installed, for the
// message of a test that needs them; "" when all are. The scripts install
// them all, so a test fails without them rather than skip and hide it.
std::string Missing(std::initializer_list<const char*> paths) {
  std::string missing;
  for (const char* path : paths)
    if (!std::filesystem::exists(path))
      missing += (missing.empty() ? "" : ", ") + std::filesystem::path(path).filename().string();
  return missing;
}

const char* const kXwininfo = "/usr/bin/xwininfo";

// The display's window tree as xwininfo lists it, a window a line.
std::vector<std::string> WindowTree(const Display& display) {
  Child tree({kXwininfo, "-root", "-tree"}, "/", {{"DISPLAY", display.name()}});
  tree.Wait();
  return tree.lines();
}

TEST(Screenshot, RealWindowUnderXvfbAtTwoSizes) {
  if (const std::string no = Missing({kXvfb}); !no.empty()) GTEST_FAIL() << "not installed: " << no;
  TempFolder runtime, play;
  testing::WriteCollection(play.path(), 2);
  testing::WriteProgress(play.path(), 2);

  Display display(runtime);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

  const std::string dir = KUVELA_UI_SHOT_DIR;
  const std::string small = dir + "/window_553x333.png";
  const std::string large = dir + "/window_800x510.png";
  std::filesystem::remove(small);
  std::filesystem::remove(large);
  Child game(
      {KUVELA_UI_DRIVER, "--shot=" + small, "--resize=800x510", "--shot2=" + large, "--close"},
      play.str(), OnDisplay(display, runtime));
  const Client first = ParseClient(game.WaitForLine("client "));
  const Client second = ParseClient(game.WaitForLine("client "));
  // Closing the window ends the program with status 0.
  EXPECT_EQ(game.Wait(), 0);

  EXPECT_EQ(first.w, 553);
  EXPECT_EQ(first.h, 333);
  EXPECT_EQ(first.x, 102) << "no window manager: the client starts at the window's left";
  EXPECT_EQ(second.w, 800);
  EXPECT_EQ(second.h, 510);
  CheckShot(QImage(QString::fromStdString(small)), first);
  CheckShot(QImage(QString::fromStdString(large)), second);
}

TEST(Screenshot, LoadReportStandsOverTheDrawnWindow) {
  if (const std::string no = Missing({kXvfb}); !no.empty()) GTEST_FAIL() << "not installed: " << no;
  TempFolder runtime, play;  // no problem file at all
  Display display(runtime);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const std::string shot = std::string(KUVELA_UI_SHOT_DIR) + "/load_report.png";
  std::filesystem::remove(shot);
  Child game({KUVELA_UI_DRIVER, "--answer=ok", "--shot-box=" + shot}, play.str(),
             OnDisplay(display, runtime));
  EXPECT_EQ(game.WaitForLine("box "), "box Kuvela|問題ファイルが見つかりません");
  const Client at = ParseClient(game.WaitForLine("client "));
  EXPECT_EQ(game.Wait(), 0);

  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  auto px = [&](int x, int y) { return QColor(image.pixel(at.x + x, at.y + y)); };
  // The empty board and both panels are on screen behind the box.
  EXPECT_EQ(px(22, 22), QColor(255, 255, 0));
  EXPECT_EQ(px(38, 100), QColor(0, 0, 0)) << "a column line";
  EXPECT_EQ(px(95, 95), QColor(0, 0, 0)) << "star point (4, 4)";
  EXPECT_EQ(px(399, 38), QColor(255, 255, 255)) << "White's panel";
  EXPECT_EQ(px(418, 304), QColor(0, 0, 0)) << "Black's panel";
}

// Black's stones clicked on the display as a user clicks them, the first
// right after start-up (that click is also the one that makes the window
// active): White's reply shows aqua on tick 1 while White's panel still has
// all its stones, and on tick 2 the reply turns white as the panel gives up
// its leftmost stone. Checked on the screen, stone after stone.
TEST(Screenshot, WhitesPanelGivesUpItsStoneWhenTheReplyTurnsWhite) {
  const char* const xdotool = "/usr/bin/xdotool";
  if (const std::string no = Missing({kXvfb, xdotool}); !no.empty())
    GTEST_FAIL() << "not installed: " << no;
  TempFolder runtime, play;
  testing::WriteCollection(play.path(), 1);
  testing::WriteProgress(play.path(), 1);
  Display display(runtime);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  Child game({KUVELA_UI_DRIVER, "--answer=none", "--watch-reveal"}, play.str(),
             OnDisplay(display, runtime));
  const Client at = ParseClient(game.WaitForLine("client "));
  ASSERT_EQ(game.WaitForLine("started"), "started");
  ASSERT_EQ(at.h, 333);

  struct Stone {
    int x, y;
  };
  // Each an ordinary stone that White answers on a free point.
  const Stone stones[] = {{10, 11}, {3, 3}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("stone " + std::to_string(i + 1));
    const int c = at.h / 17;
    Child click({xdotool, "mousemove", std::to_string(at.x + (stones[i].x + 1) * c),
                 std::to_string(at.y + (stones[i].y + 1) * c), "click", "1"},
                "/", {{"DISPLAY", display.name()}});
    EXPECT_EQ(click.Wait(), 0);
    const std::string moves = std::to_string(i + 1);
    const std::string full = std::to_string(3 - i), spent = std::to_string(2 - i);
    const std::string placed = game.WaitForLine("reveal ");
    EXPECT_EQ(placed.substr(0, 13), "reveal " + moves + " 0 " + full + " ") << placed;
    EXPECT_EQ(game.WaitForLine("reveal "), "reveal " + moves + " 1 " + full + " #00ffff");
    EXPECT_EQ(game.WaitForLine("reveal "), "reveal " + moves + " 2 " + spent + " #ffffff");
  }
}

// The captions as the X server has them: the window's title and the load
// report's "Kuvela", with nothing appended; the window at (102, 76).
TEST(Screenshot, CaptionsOnTheDisplay) {
  if (const std::string no = Missing({kXvfb, kXwininfo}); !no.empty())
    GTEST_FAIL() << "not installed: " << no;
  TempFolder runtime, play;
  Display display(runtime);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  Child game({KUVELA_UI_DRIVER, "--answer=none"}, play.str(), OnDisplay(display, runtime));
  ASSERT_EQ(game.WaitForLine("box "), "box Kuvela|問題ファイルが見つかりません");

  bool box = false, window = false;
  for (const std::string& line : WindowTree(display)) {
    box |= line.find("\"Kuvela\": (") != std::string::npos;
    window |= line.find("\"KuvelaVer3.1\": (") != std::string::npos &&
              line.find("553x") != std::string::npos && line.find("+102+76") != std::string::npos;
  }
  EXPECT_TRUE(box);
  EXPECT_TRUE(window);
  kill(game.pid(), SIGKILL);
  game.Wait();
}

// The window announces the menu entry's icon set, every size of it, so that
// a dock or task bar shows the one picture of the menu.
TEST(Screenshot, WindowIconIsTheMenuEntrysIconSet) {
  const char* const xprop = "/usr/bin/xprop";
  if (const std::string no = Missing({kXvfb, kXwininfo, xprop}); !no.empty())
    GTEST_FAIL() << "not installed: " << no;
  TempFolder runtime, play;
  testing::WriteCollection(play.path(), 1);
  testing::WriteProgress(play.path(), 1);
  Display display(runtime);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  Child game({KUVELA_UI_DRIVER, "--answer=none"}, play.str(), OnDisplay(display, runtime));
  ASSERT_EQ(game.WaitForLine("started"), "started");

  std::string window;
  for (const std::string& line : WindowTree(display)) {
    const std::size_t at = line.find("0x");
    // The window itself, with its class; its group leader has the title too.
    if (window.empty() && line.find("\"KuvelaVer3.1\": (\"") != std::string::npos &&
        at != std::string::npos)
      window = line.substr(at, line.find(' ', at) - at);
  }
  ASSERT_FALSE(window.empty()) << "no game window";
  Child icon({xprop, "-len", "100000000", "-id", window, "_NET_WM_ICON"}, "/",
             {{"DISPLAY", display.name()}});
  EXPECT_EQ(icon.Wait(), 0);
  std::vector<std::string> sizes;
  for (const std::string& line : icon.lines()) {
    const std::size_t at = line.find("Icon (");
    if (at != std::string::npos) sizes.push_back(line.substr(at, line.find(')', at) + 1 - at));
  }
  EXPECT_EQ(sizes, (std::vector<std::string>{"Icon (16 x 16)", "Icon (22 x 22)", "Icon (32 x 32)",
                                             "Icon (48 x 48)", "Icon (64 x 64)", "Icon (128 x 128)",
                                             "Icon (256 x 256)"}));
  kill(game.pid(), SIGKILL);
  game.Wait();
}

// --- The window at a device pixel ratio above 1 (QT_SCALE_FACTOR), on an
// Xvfb of a laptop's 1280 x 800 pixels.

// The client area in the screen's pixels, as the driver names it.
struct DeviceClient {
  int x = 0, y = 0, w = 0, h = 0;
  double ratio = 0;
};

DeviceClient ParseDevice(const std::string& line) {
  DeviceClient d;
  std::sscanf(line.c_str(), "device %d %d %d %d %lf", &d.x, &d.y, &d.w, &d.h, &d.ratio);
  return d;
}

struct Frame {
  int x = 0, y = 0, w = 0, h = 0;
};

// The game window's place on the display, frame and all, as the X server
// has it: the largest top-level window of the title.
Frame GameWindow(const Display& display) {
  Frame best;
  for (const std::string& line : WindowTree(display)) {
    if (line.find("\"KuvelaVer3.1\": (\"") == std::string::npos) continue;
    Frame f;
    const std::size_t at = line.find(")  ");
    if (at == std::string::npos ||
        std::sscanf(line.c_str() + at + 3, "%dx%d+%d+%d", &f.w, &f.h, &f.x, &f.y) != 4)
      continue;
    if (f.w * f.h > best.w * best.h) best = f;
  }
  return best;
}

// One run of the game on the display at a scale factor: the screenshot of
// the first problem, the client area and the window's place.
struct ScaledRun {
  QImage shot;
  Client layout;
  DeviceClient device;
  Frame window;
};

// The shot is named after the test as well (`test`): the tests run side by
// side, and two of them take a shot at the same factor.
ScaledRun RunAt(const Display& display, const TempFolder& runtime, const std::string& factor,
                const std::string& test) {
  TempFolder play;
  testing::WriteCollection(play.path(), 2);
  testing::WriteProgress(play.path(), 2);
  const std::string shot =
      std::string(KUVELA_UI_SHOT_DIR) + "/" + test + "_window_at_" + factor + ".png";
  std::filesystem::remove(shot);
  auto env = OnDisplay(display, runtime);
  env["QT_SCALE_FACTOR"] = factor;
  Child game({KUVELA_UI_DRIVER, "--answer=none", "--shot=" + shot}, play.str(), env);
  ScaledRun run;
  run.layout = ParseClient(game.WaitForLine("client "));
  run.device = ParseDevice(game.WaitForLine("device "));
  EXPECT_EQ(game.WaitForLine("shot "), "shot " + shot);
  run.window = GameWindow(display);
  kill(game.pid(), SIGKILL);
  game.Wait();
  run.shot = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
  return run;
}

void ExpectWhollyOnScreen(const Frame& w, const QImage& screen) {
  EXPECT_GT(w.w, 0) << "no game window";
  EXPECT_GE(w.x, 0);
  EXPECT_GE(w.y, 0);
  EXPECT_LE(w.x + w.w, screen.width()) << "runs off the right edge";
  EXPECT_LE(w.y + w.h, screen.height()) << "runs off the bottom edge";
}

// The board's square, inside its outline, in screen pixels: layout pixels
// c .. 16c times the ratio, a device pixel in from each side so that no
// pixel half on the outline counts.
QRect BoardArea(const ScaledRun& run) {
  const int c = run.layout.h / 17;
  const double r = run.device.ratio;
  const int from = static_cast<int>(c * r) + 1, to = static_cast<int>(16 * c * r) - 1;
  return QRect(run.device.x + from, run.device.y + from, to - from, to - from);
}

std::set<QRgb> Colours(const QImage& image, const QRect& area) {
  std::set<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
  return colours;
}

// The widths of the board's column lines on the screen, along a row halfway
// between two row lines: one width for every line where the image reaches
// the screen pixel for pixel.
std::set<int> ColumnLineWidths(const ScaledRun& run) {
  const int c = run.layout.h / 17;
  const double r = run.device.ratio;
  const int y = run.device.y + static_cast<int>(3.5 * c * r);
  std::set<int> widths;
  int width = 0;
  for (int x = run.device.x + static_cast<int>(1.5 * c * r);
       x < run.device.x + static_cast<int>(15.5 * c * r); ++x) {
    if (run.shot.pixel(x, y) == qRgb(0, 0, 0)) {
      ++width;
    } else if (width > 0) {
      widths.insert(width);
      width = 0;
    }
  }
  return widths;
}

// The share of pixels in which the screen's `area` differs from `picture`
// stretched over it: pixel by pixel (Qt::FastTransformation), or smoothly,
// where a pixel counts when a channel is more than a quarter off.
double Unlike(const QImage& screen, const QRect& area, const QImage& picture,
              Qt::TransformationMode mode) {
  const QImage stretched = picture.convertToFormat(QImage::Format_RGB32)
                               .scaled(area.size(), Qt::IgnoreAspectRatio, mode);
  const int tolerance = mode == Qt::FastTransformation ? 0 : 64;
  int differ = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) {
      const QRgb a = screen.pixel(area.left() + x, area.top() + y), b = stretched.pixel(x, y);
      differ += std::abs(qRed(a) - qRed(b)) > tolerance ||
                std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > tolerance;
    }
  return static_cast<double>(differ) / (area.width() * area.height());
}

// The waiting picture the screen shows of `scale` ("" or "@2x"): the closer
// of the two waiting poses.
double UnlikePicture(const QImage& screen, const QRect& area, const std::string& scale,
                     Qt::TransformationMode mode = Qt::FastTransformation) {
  double best = 1;
  for (const char* pose : {"wait_a", "wait_b"}) {
    const QImage picture(QString::fromStdString(std::string(KUVELA_SOURCE_DIR) +
                                                "/assets/pictures/" + pose + scale + ".bmp"));
    EXPECT_FALSE(picture.isNull()) << pose << scale;
    if (!picture.isNull()) best = std::min(best, Unlike(screen, area, picture, mode));
  }
  return best;
}

// The window at ratio 1 and at `factor`, one after the other on a display
// of their own; a failure when either run has no screenshot.
std::pair<ScaledRun, ScaledRun> RunAtOneAnd(const std::string& factor, const std::string& test) {
  if (const std::string no = Missing({kXvfb, kXwininfo}); !no.empty()) {
    ADD_FAILURE() << "not installed: " << no;
    return {};
  }
  TempFolder runtime;
  Display display(runtime, "1280x800x24");
  if (display.name().empty()) {
    ADD_FAILURE() << "Xvfb did not start";
    return {};
  }
  std::pair<ScaledRun, ScaledRun> runs{RunAt(display, runtime, "1", test),
                                       RunAt(display, runtime, factor, test)};
  EXPECT_FALSE(runs.first.shot.isNull());
  EXPECT_FALSE(runs.second.shot.isNull());
  return runs;
}

TEST(HighDpi, AtScaleTwoTheWindowIsTwiceAsLargeOnScreenAndDrawnAtDevicePixels) {
  const auto [one, two] = RunAtOneAnd("2", "scale_two");
  if (HasFailure()) return;
  EXPECT_EQ(two.shot.size(), QSize(1280, 800)) << "the screen's own pixels";

  // At 1 the window opens where it always has; at 2 it is twice as large
  // and moved in so that it lies wholly on the screen.
  EXPECT_EQ(one.layout.x, 102);
  EXPECT_EQ(one.device.ratio, 1);
  EXPECT_EQ(two.device.ratio, 2);
  EXPECT_EQ(two.layout.w, 553);
  EXPECT_EQ(two.layout.h, 333);
  EXPECT_EQ(two.device.w, 1106);
  EXPECT_EQ(two.device.h, 666);
  EXPECT_EQ(two.window.w, 1106) << "the client spans the window";
  EXPECT_EQ(two.window.h, 2 * one.window.h) << "menu bar and client, twice as tall";
  ExpectWhollyOnScreen(one.window, one.shot);
  ExpectWhollyOnScreen(two.window, two.shot);

  // The board at 2 holds exactly the colours drawn at 1: no pixel in
  // between, as an image enlarged smoothly would have.
  const std::set<QRgb> drawn = Colours(one.shot, BoardArea(one));
  EXPECT_LE(drawn.size(), 4u);
  EXPECT_EQ(Colours(two.shot, BoardArea(two)), drawn);
  EXPECT_EQ(ColumnLineWidths(one), std::set<int>{1});
  EXPECT_EQ(ColumnLineWidths(two), std::set<int>{2});

  // The black stone at (8, 8), its upper left edge row by row: drawn at the
  // device's pixels, the edge moves by single device pixels and not in the
  // pairs of rows and columns of an image doubled.
  const int c = two.layout.h / 17;
  const int cx = two.device.x + 18 * c, cy = two.device.y + 18 * c;
  const QRgb yellow = qRgb(255, 255, 0);
  ASSERT_EQ(two.shot.pixel(cx - 4, cy - 4), qRgb(0, 0, 0));
  std::vector<int> edge;
  for (int y = cy - 14; y <= cy - 4; ++y) {
    int x = cx;
    while (x > cx - 40 && two.shot.pixel(x, y) != yellow) --x;
    edge.push_back(x);
  }
  int singleSteps = 0, unpaired = 0;
  for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
    singleSteps += std::abs(edge[i + 1] - edge[i]) == 1;
    // Rows 2k and 2k + 1 of the screen hold one row of a doubled image.
    unpaired += (cy - 14 + static_cast<int>(i)) % 2 == 0 && edge[i] != edge[i + 1];
  }
  EXPECT_GT(singleSteps, 0) << "the edge moves in steps of two device pixels";
  EXPECT_GT(unpaired, 0) << "the edge comes in pairs of rows";

  // The character: the screen shows the 2x picture's detail, far closer to
  // it than to the 1x picture stretched.
  const int panel = static_cast<int>(static_cast<long double>(17.5) * c);
  const QRect face(two.device.x + 2 * panel, two.device.y + 6 * c, 12 * c, 12 * c);
  const double to2x = UnlikePicture(two.shot, face, "@2x");
  const double to1x = UnlikePicture(two.shot, face, "");
  EXPECT_LT(to2x, 0.02) << "the 2x picture";
  EXPECT_GT(to1x, 2 * to2x + 0.01) << "the 1x picture enlarged";
}

// At a fractional ratio the board still holds only the colours drawn, at the
// device's pixels, the character is the 2x picture drawn down, and the
// window, half as large again, lies wholly on the screen.
TEST(HighDpi, AtScaleOneAndAHalfTheBoardIsAtDevicePixelsAndTheCharacterFrom2x) {
  const auto [one, half] = RunAtOneAnd("1.5", "scale_one_and_a_half");
  if (HasFailure()) return;
  EXPECT_EQ(half.device.ratio, 1.5);
  EXPECT_EQ(half.device.w, 830);
  EXPECT_EQ(half.device.h, 500);
  ExpectWhollyOnScreen(half.window, half.shot);
  EXPECT_EQ(Colours(half.shot, BoardArea(half)), Colours(one.shot, BoardArea(one)));
  // Every line round(1.5) = 2 device pixels wide: the board drawn at the
  // ratio and shown pixel for pixel, not drawn at another scale and
  // stretched, which would leave lines of 1 and 2 (or 2 and 3) pixels.
  EXPECT_EQ(ColumnLineWidths(half), std::set<int>{2});

  // The character: the 2x picture drawn down smoothly, closer to it than
  // to the 1x picture drawn up.
  const int c = half.layout.h / 17;
  const int panel = static_cast<int>(static_cast<long double>(17.5) * c);
  const QRect face(half.device.x + static_cast<int>(1.5 * panel),
                   half.device.y + static_cast<int>(1.5 * 3 * c), static_cast<int>(1.5 * 6 * c),
                   static_cast<int>(1.5 * 6 * c));
  // Qt puts the control's fractional place and size on whole device pixels:
  // the closest of the rectangles a pixel about.
  const QImage& shot = half.shot;  // clang 14 captures no structured binding
  auto unlike = [&](const std::string& scale) {
    double best = 1;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dw = -1; dw <= 1; ++dw)
          best = std::min(best, UnlikePicture(shot, face.adjusted(dx, dy, dx + dw, dy + dw), scale,
                                              Qt::SmoothTransformation));
    return best;
  };
  const double to2x = unlike("@2x");
  const double to1x = unlike("");
  // Drawn down smoothly: colours between the 16 of the bitmap.
  EXPECT_GT(Colours(half.shot, face).size(), 16u);
  // Qt's painter and QImage::scaled smooth differently, so neither matches
  // pixel for pixel; the 2x picture still comes far closer (3 % of the
  // pixels off against 6 %; the 1x picture drawn up smoothly gives 6 %
  // against 2 %).
  EXPECT_GT(to1x, 1.5 * to2x) << "the 1x picture enlarged";
}

}  // namespace
}  // namespace kuvela
