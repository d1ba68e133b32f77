// SPDX-License-Identifier: MIT
// The real window on a real X display: an Xvfb started here (and ended by
// its PID), screenshots at the initial and at a larger size, checked for the
// board, the panels and the picture at their pixel places. The PNGs stay in
// the build folder for a look.
#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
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
  explicit Display(const TempFolder& dir)
      : xvfb_({kXvfb, "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               "-noreset"},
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

}  // namespace
}  // namespace kuvela
