// SPDX-License-Identifier: MIT
// The real kuvela.exe under Wine on the display the test script started:
// screenshots read back from the screen and checked at pixel places by the
// same rules as the Linux window's, the labels' repaints, the sound, a
// second copy refused, a missing problem file reported. (The play
// scenarios every front end shares are scenario_test.cpp's.) The
// screenshots stay in the build folder as BMP files for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "play/front_end.hpp"
#include "support/play_collection.hpp"
#include "win32/tests/wine_session.hpp"
#include "win32/tform1.hpp"
#include "win32/win_text.hpp"

namespace kuvela {
namespace {

using wintest::Game;
using wintest::ScreenDpi;
using wintest::Shot;
using wintest::TempDir;

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kGreen = 0x008000;

constexpr int Idx(Control c) { return static_cast<int>(c); }

// The size `text` takes on one line in `font`, as DrawText measures it.
SIZE TextExtent(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT need{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {need.right, need.bottom};
}

// How long a state the program is bound to reach may take on a loaded
// machine; the polls stop as soon as it is there.
constexpr int kReachMs = 20000;

int Scaled(double factor, int c) { return static_cast<int>(static_cast<long double>(factor) * c); }

// A place in layout pixels on a screen at `scale` device pixels per layout
// pixel: rounded, where the program puts the edges of the board and the
// controls.
int OnScreen(int layout, double scale) { return static_cast<int>(std::lround(layout * scale)); }

std::string Hex(std::uint32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "%06X", c);
  return b;
}
#define EXPECT_PIXEL(shot, x, y, colour) \
  EXPECT_EQ(Hex((shot).at(x, y)), Hex(colour)) << "at (" << (x) << ", " << (y) << ")"

// The layout figures of a client height, checked on the screen. A window
// drawn at a larger scale, read at one device pixel of each layout pixel,
// meets them all but the arcs' exact ends (`arcEnds` false): its arcs are
// stroked at the device's pixels, and their ends fall within a layout pixel
// of the places at 1x.
void CheckShot(const Shot& shot, bool arcEnds = true) {
  ASSERT_GT(shot.height(), 17);
  const int c = shot.height() / 17;
  SCOPED_TRACE("client height " + std::to_string(shot.height()));

  EXPECT_PIXEL(shot, c / 2, c / 2, kWhite) << "background";
  EXPECT_PIXEL(shot, c, c, kBlack) << "board outline";
  EXPECT_PIXEL(shot, 17 * c - 1, 17 * c - 1, kBlack) << "board outline, last pixel inside";
  if (17 * c < shot.height()) {
    EXPECT_PIXEL(shot, 17 * c, 17 * c, kWhite) << "the box excludes its right and bottom edge";
  }
  EXPECT_PIXEL(shot, c + 3, c + 3, kYellow) << "board";
  EXPECT_PIXEL(shot, 2 * c, 3 * c + c / 2, kBlack) << "first column line";
  EXPECT_PIXEL(shot, 16 * c - 1, 2 * c, kBlack) << "a row's last pixel";
  EXPECT_PIXEL(shot, 16 * c + 1, 2 * c, kYellow) << "a row stops before its end point";
  EXPECT_PIXEL(shot, 3 * c + c / 2, 3 * c + c / 2, kYellow) << "between the lines";
  EXPECT_PIXEL(shot, 5 * c, 5 * c, kBlack) << "star point (4, 4)";
  // The collection's stones: white at (7, 8), black at (8, 8) and (8, 9).
  EXPECT_PIXEL(shot, 8 * c, 9 * c, kWhite);
  EXPECT_PIXEL(shot, 9 * c, 9 * c, kBlack);
  EXPECT_PIXEL(shot, 9 * c, 10 * c, kBlack);
  // The black stone's white highlight runs counterclockwise from straight
  // above the centre to the left; the white stone's black shadow from
  // straight below to the right. The opposite sides stay plain.
  // The arc box's top and bottom: trunc(cy -+ 0.3C), as one expression.
  // The arc lies on the ellipse inscribed in the box less its right and
  // bottom edge, as the Linux window draws it, so its top and bottom pixels
  // stand in that ellipse's middle column.
  const int top = static_cast<int>(9 * c - static_cast<long double>(0.3) * c);
  const int bottom = static_cast<int>(9 * c + static_cast<long double>(0.3) * c);
  const auto middle = [c](int centre) {
    const int x1 = static_cast<int>(centre - static_cast<long double>(0.3) * c);
    const int x2 = static_cast<int>(centre + static_cast<long double>(0.3) * c);
    return x1 + (x2 - x1 - 1) / 2;
  };
  if (arcEnds) {
    EXPECT_PIXEL(shot, middle(9 * c), top, kWhite) << "highlight, top of the arc";
  }
  EXPECT_PIXEL(shot, 9 * c, bottom - 1, kBlack) << "no highlight below";
  if (arcEnds) {
    EXPECT_PIXEL(shot, middle(8 * c), bottom - 1, kBlack) << "shadow, bottom of the arc";
  }
  EXPECT_PIXEL(shot, 8 * c, top, kWhite) << "no shadow above";

  const int panel = Scaled(17.5, c);
  EXPECT_PIXEL(shot, panel, c, kBlack) << "White's panel outline";
  EXPECT_PIXEL(shot, panel + 3, c + 3, kYellow);
  for (int k = 19; k <= 21; ++k) EXPECT_PIXEL(shot, k * c, 2 * c, kWhite) << "White's stone " << k;
  EXPECT_PIXEL(shot, 18 * c, 2 * c, kYellow) << "three white stones only";
  for (int k = 19; k <= 22; ++k) EXPECT_PIXEL(shot, k * c, 16 * c, kBlack) << "Black's stone " << k;
  EXPECT_PIXEL(shot, panel, 15 * c, kBlack) << "Black's panel outline";

  // The waiting picture fills its 6C square: mostly white background, with
  // the man's yellow face and green robe.
  int greens = 0, yellows = 0;
  for (int y = 3 * c; y < 9 * c; ++y)
    for (int x = panel; x < panel + 6 * c; ++x) {
      greens += shot.at(x, y) == kGreen;
      yellows += shot.at(x, y) == kYellow;
    }
  EXPECT_GT(greens, 36 * c * c / 20) << "the robe";
  EXPECT_GT(yellows, 36 * c * c / 40) << "the face";

  // The prompt line carries dark text.
  int dark = 0;
  for (int y = Scaled(9.2, c); y < 10 * c; ++y)
    for (int x = panel; x < panel + 5 * c; ++x) dark += (shot.at(x, y) & 0xFF) < 100;
  EXPECT_GT(dark, 20) << "the prompt";
}

// Every control where DrawBoard puts it for the client height, in device
// pixels at `scale` device pixels per layout pixel.
void CheckLayout(Game& game, int h, double scale = 1) {
  const int c = h / 17;
  SCOPED_TRACE("layout at client height " + std::to_string(h) + ", scale " + std::to_string(scale));
  struct Want {
    Control control;
    int left, top, width, height;  // width -1: follows the text
  };
  const Want wants[] = {
      {Control::Button1, Scaled(17.5, c), Scaled(12.2, c), Scaled(3.5, c), Scaled(1.3, c)},
      {Control::Button2, 21 * c, Scaled(12.2, c), Scaled(3.5, c), Scaled(1.3, c)},
      {Control::Button3, Scaled(17.5, c), Scaled(13.6, c), Scaled(3.5, c), Scaled(1.3, c)},
      {Control::Button4, 21 * c, Scaled(13.6, c), Scaled(3.5, c), Scaled(1.3, c)},
      {Control::Button5, Scaled(17.5, c), Scaled(11.1, c), 2 * c, c},
      {Control::Label1, Scaled(17.5, c), Scaled(10.2, c), -1, c},
      {Control::Label2, Scaled(17.5, c), Scaled(9.2, c), -1, c},
      {Control::Label3, 20 * c, Scaled(11.3, c), -1, c},
      {Control::ListBox1, 3 * c, 3 * c, 11 * c, 13 * c},
  };
  for (const Want& w : wants) {
    const RECT r = wintest::ChildRect(game.ControlWindow(Idx(w.control)));
    SCOPED_TRACE("control " + std::to_string(Idx(w.control)));
    EXPECT_EQ(r.left, OnScreen(w.left, scale));
    EXPECT_EQ(r.top, OnScreen(w.top, scale));
    EXPECT_EQ(r.bottom, OnScreen(w.top + w.height, scale));
    if (w.width >= 0) {
      EXPECT_EQ(r.right, OnScreen(w.left + w.width, scale));
    } else {
      EXPECT_GT(r.right - r.left, 0) << "a label as wide as its text";
    }
  }
}

void ResizeClient(HWND w, int width, int height) {
  RECT client, frame;
  GetClientRect(w, &client);
  GetWindowRect(w, &frame);
  SetWindowPos(w, nullptr, 0, 0, frame.right - frame.left + width - client.right,
               frame.bottom - frame.top + height - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SameShot(const Shot& a, const Shot& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

std::wstring ShotPath(const char* name) {
  return wintest::HereFolder() + std::wstring(name, name + std::strlen(name));
}

// Wine's UI fonts, like Windows' own, reach Japanese glyphs through font
// linking to "MS UI Gothic", which a Wine prefix on Linux does not have;
// naming the IPA font in its place lets what the system draws in its own
// fonts read right on the screenshots. (The window draws its menu in its
// own face; WindowLook checks that with this stand-in taken away.) A
// Windows that has the face is left alone.
class FontLinkEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const wchar_t* key = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
    const wchar_t* face = L"MS UI Gothic";
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, face, RRF_RT_REG_SZ, nullptr, nullptr, &size) ==
        ERROR_SUCCESS)
      return;
    const wchar_t ipa[] = L"IPAPGothic";
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, face, REG_SZ, ipa, sizeof ipa);
  }
};
const auto* const kFontLink = ::testing::AddGlobalTestEnvironment(new FontLinkEnvironment);

struct WindowTest : ::testing::Test {
  TempDir dir;
  void Write(const wchar_t* name, const std::string& bytes) {
    ASSERT_TRUE(wintest::WriteBytes(dir / name, bytes));
  }
  std::string Read(const wchar_t* name) { return wintest::ReadBytes(dir / name); }
  // The small collection's first two problems, none solved, the sound off.
  void WriteTwoProblems() {
    Write(L"kuvela31.PZL", wintest::SmallCollection(2));
    Write(L"kuvela31.DAT", "00000000\r\n--------\r\n--------\r\n");
  }
};

TEST_F(WindowTest, CaptionControlsAndPixelsAtTwoSizes) {
  WriteTwoProblems();
  Game game(dir.path());
  ASSERT_TRUE(game.started());
  HWND w = game.WindowWithProblem();
  ASSERT_NE(w, nullptr);

  EXPECT_EQ(wintest::TextOf(w), L"KuvelaVer3.1");
  RECT frame, client;
  GetWindowRect(w, &frame);
  GetClientRect(w, &client);
  EXPECT_EQ(frame.left, 102);
  EXPECT_EQ(frame.top, 76);
  EXPECT_EQ(client.right, 553);
  EXPECT_EQ(client.bottom, 333);

  EXPECT_EQ(game.LabelText(Idx(Control::Label1)), L"第1問:-------- A 作");
  EXPECT_EQ(game.LabelText(Idx(Control::Label2)), L"黒二手で四三勝ちは？");
  EXPECT_EQ(game.LabelText(Idx(Control::Label3)), L"note1");
  const std::pair<Control, const wchar_t*> captions[] = {{Control::Button1, L"＜前へ"},
                                                         {Control::Button2, L"次へ＞"},
                                                         {Control::Button3, L"やり直し"},
                                                         {Control::Button4, L"終了"},
                                                         {Control::Button5, L"ヒント"}};
  for (const auto& [control, caption] : captions) EXPECT_EQ(game.LabelText(Idx(control)), caption);
  EXPECT_FALSE(IsWindowVisible(game.ControlWindow(Idx(Control::ListBox1))));
  CheckLayout(game, 333);

  const Shot small = game.ShotOfClient();
  small.SaveBmp(ShotPath("window_553x333.bmp"));
  CheckShot(small);
  // The worked example's figures at 333: C = 19, R = 9.
  EXPECT_PIXEL(small, 19, 19, kBlack);
  EXPECT_PIXEL(small, 322, 322, kBlack);
  EXPECT_PIXEL(small, 323, 323, kWhite);
  EXPECT_PIXEL(small, 332, 19, kBlack);
  EXPECT_PIXEL(small, 464, 56, kBlack);
  EXPECT_PIXEL(small, 465, 57, kWhite);

  ResizeClient(w, 800, 510);
  ASSERT_TRUE(wintest::WaitFor([&] {
    GetClientRect(w, &client);
    return client.right == 800 && client.bottom == 510;
  }));
  // The controls move and the window repaints after the size is set: the
  // last button in its new place, then two screenshots alike with the
  // board's outline where the new size puts it.
  const int c = 510 / 17;
  EXPECT_TRUE(wintest::WaitFor(
      [&] { return wintest::ChildRect(game.ControlWindow(Idx(Control::Button4))).left == 21 * c; },
      kReachMs))
      << "the controls never moved to the layout of client height 510";
  Shot large;
  EXPECT_TRUE(wintest::WaitFor(
      [&] {
        const Shot before = large;
        large = game.ShotOfClient();
        return large.at(17 * c - 1, 17 * c - 1) == kBlack && SameShot(before, large);
      },
      kReachMs))
      << "the window never settled on a repaint at client height 510";
  CheckLayout(game, 510);
  large.SaveBmp(ShotPath("window_800x510.bmp"));
  CheckShot(large);

  // The close box (what a press on it sends): nothing changed, nothing
  // saved, status 0.
  EXPECT_EQ(game.Close(), 0);
  EXPECT_EQ(Read(L"kuvela31.DAT"), "00000000\r\n--------\r\n--------\r\n");
}

// Problem 1 solved by a straight four and a five, problem 2's forbidden
// double-three (support/play_collection.hpp).
const std::string kCollection = kuvela::testing::PlayCollection();

// A user at the board: real clicks at grid points, read back from the
// screen and the labels.
// A window at `scale` device pixels per layout pixel has its grid points
// `scale` times as far apart on the screen, at the rounded places.
class Player {
 public:
  explicit Player(Game& game, double scale = 1) : game_(game), scale_(scale) {
    RECT r;
    GetClientRect(game.Window(), &r);
    c_ = static_cast<int>(std::lround(r.bottom / scale)) / 17;
  }
  // The clicks return at once; the tests then wait for what the click must
  // bring about (WaitForPrompt, WaitForStone).
  void ClickPoint(int x, int y) { ClickClient(Device((x + 1) * c_), Device((y + 1) * c_)); }
  void ClickClient(int x, int y) {
    const POINT o = game_.ClientOrigin();
    wintest::ClickAt(o.x + x, o.y + y);
  }
  void ClickControl(Control control) {
    RECT r;
    GetWindowRect(game_.ControlWindow(Idx(control)), &r);
    wintest::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Polls the prompt line until it reads `want`; a failure after kReachMs
  // (the check that follows shows the text it kept).
  ::testing::AssertionResult WaitForPrompt(const std::wstring& want) {
    if (wintest::WaitFor([&] { return Prompt() == want; }, kReachMs))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the prompt did not change to the expected text in " << kReachMs << " ms";
  }
  // Polls the screen until grid point (x, y) shows a black stone (or none).
  ::testing::AssertionResult WaitForStone(int x, int y, bool black) {
    if (wintest::WaitFor([&] { return StoneIsBlackAt(x, y) == black; }, kReachMs))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "point (" << x << ", " << y << ") still " << (black ? "shows no" : "shows a")
           << " black stone after " << kReachMs << " ms";
  }
  // Inside the stone of grid point (x, y), below and right of its centre:
  // off the grid lines, the star point and the black stone's highlight.
  bool StoneIsBlackAt(int x, int y) {
    const Shot shot = game_.ShotOfClient();
    const int d = Device(std::max(3, c_ / 4));
    return shot.at(Device((x + 1) * c_) + d, Device((y + 1) * c_) + d) == kBlack;
  }
  std::wstring Prompt() { return game_.LabelText(Idx(Control::Label2)); }

 private:
  int Device(int layout) const { return OnScreen(layout, scale_); }

  Game& game_;
  double scale_ = 1;
  int c_ = 0;  // the grid's spacing in layout pixels
};

// The window shows a damaged file's text as the Linux window does: each byte
// that is not CP932 (0xFF, and 0x80, which code page 932 alone would map)
// as U+FFFD, the good characters around it unharmed.
TEST_F(WindowTest, LabelShowsABadByteAsTheReplacementCharacter) {
  Write(L"kuvela31.PZL",
        kuvela::testing::Record("No.1[A]", "\x93\xFA\x96\x7B\xFF\x8C\xEA\x80", "hint",
                                kuvela::testing::RowTokens({{7, 8}, {"B B"}})));
  Write(L"kuvela31.DAT", "00000000\r\n--------\r\n");
  Game game(dir.path());
  ASSERT_NE(game.WindowWithProblem(), nullptr);
  EXPECT_EQ(game.LabelText(Idx(Control::Label3)), L"日本\xFFFD語\xFFFD");
  EXPECT_EQ(game.LabelText(Idx(Control::Label2)), L"黒二手で四三勝ちは？");
  EXPECT_EQ(game.Close(), 0);
}

// Every kind of box the game shows, at 96 and 192 dpi: each button holds its
// Japanese text, drawn in the window's Gothic at the box's scale, with room
// for its edges and focus rectangle on both sides, and the buttons stand
// apart in one row inside the box.
TEST_F(WindowTest, MessageBoxButtonsFitTheirTextsAndStandApart) {
  enum class Kind { ok, yesNo, yesNoCancel };
  struct Case {
    Kind kind;
    const char* name;
    std::vector<std::pair<int, BoxAnswer>> buttons;
  };
  const Case cases[] = {
      {Kind::ok, "OK: no problem file", {{IDOK, BoxAnswer::ok}}},
      {Kind::yesNo, "Yes/No: clear the data", {{IDYES, BoxAnswer::yes}, {IDNO, BoxAnswer::no}}},
      {Kind::yesNoCancel,
       "Yes/No/Cancel: save before quitting",
       {{IDYES, BoxAnswer::yes}, {IDNO, BoxAnswer::no}, {IDCANCEL, BoxAnswer::cancel}}},
  };
  for (const DWORD dpi : {96u, 192u}) {
    const ScreenDpi screen(dpi);
    const auto scaled = [dpi](int px) { return MulDiv(px, static_cast<int>(dpi), 96); };
    HFONT font = CreateGothicFont(scaled(12));
    for (const Case& k : cases) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + k.name);
      DeleteFileW((dir / L"kuvela31.PZL").c_str());
      if (k.kind != Kind::ok) {
        WriteTwoProblems();
      }
      Game game(dir.path());
      ASSERT_TRUE(game.started());
      if (k.kind != Kind::ok) {
        HWND w = game.WindowWithProblem();
        ASSERT_NE(w, nullptr);
        if (k.kind == Kind::yesNo) {
          PostMessageW(w, WM_COMMAND, kIdR1, 0);  // データ初期化(&C)
        } else {
          PostMessageW(w, WM_COMMAND, kIdSon, 0);  // a setting changed: quitting asks
          Player(game).ClickControl(Control::Button4);
        }
      }
      HWND box = game.Box();
      ASSERT_NE(box, nullptr);
      RECT client;
      GetClientRect(box, &client);
      std::vector<RECT> rects;
      for (const auto& [id, answer] : k.buttons) {
        HWND b = GetDlgItem(box, id);
        ASSERT_NE(b, nullptr) << "button " << id;
        const std::wstring text = wintest::TextOf(b);
        EXPECT_EQ(text, FromCp932(BoxButtonLabel(answer)));
        const SIZE need = TextExtent(font, text);
        const RECT r = wintest::ChildRect(b);
        EXPECT_GE(r.right - r.left, need.cx + 2 * scaled(5))
            << "button " << id << " (" << r.right - r.left << " px) for its text of " << need.cx
            << " px";
        EXPECT_GE(r.bottom - r.top, need.cy + 2 * scaled(3)) << "button " << id;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right &&
                    r.bottom <= client.bottom)
            << "button " << id << " inside the box";
        rects.push_back(r);
      }
      for (std::size_t i = 1; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].top, rects[0].top) << "one row";
        EXPECT_GE(rects[i].left - rects[i - 1].right, scaled(4))
            << "the gap after button " << k.buttons[i - 1].first;
      }
      RECT frame;
      GetWindowRect(box, &frame);
      Shot(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top)
          .SaveBmp(wintest::HereFolder() + L"box_" + std::to_wstring(dpi) + L"_" +
                   std::to_wstring(static_cast<int>(k.kind)) + L".bmp");
      // The game is ended with the box still open: nothing here is saved.
    }
    DeleteObject(font);
  }
}

// What a person sees of the window at 96 dpi, at 192, where it is drawn at
// twice the size in device pixels, and at 144, one and a half times: the
// client area at the scale and wholly on the screen; every control at its
// layout place times the scale; the board and the stones drawn at the
// device's own pixels, in the colours drawn with and nothing between; at
// 192 a stone's edge in steps of one device pixel, not of two; the
// character from its larger picture, with more detail than the picture at
// 1x can hold; the text at the scale; the labels of the themed buttons
// whole inside them; and a stone played with a click at the scaled grid
// point.
TEST_F(WindowTest, WindowIsDrawnAtTheScreensScale) {
  struct Seen {
    double scale = 1;
    int inkHeight = 0, inkWidth = 0;
    int pictureColumns = 0, pictureRows = 0;
    std::vector<int> buttonInk;
  };
  std::vector<Seen> seen;
  for (const DWORD dpi : {96u, 192u, 144u}) {
    const ScreenDpi screen(dpi);
    const double scale = dpi / 96.0;
    const auto at = [scale](int layout) { return OnScreen(layout, scale); };
    // A whole scale, for the checks made at one device pixel of each
    // layout pixel; 0 for a fractional one.
    const int whole = dpi % 96 == 0 ? static_cast<int>(dpi) / 96 : 0;
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    WriteTwoProblems();
    Game game(dir.path());
    ASSERT_TRUE(game.started());
    HWND w = game.WindowWithProblem();
    ASSERT_NE(w, nullptr);

    RECT frame, client;
    GetWindowRect(w, &frame);
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, at(553));
    EXPECT_EQ(client.bottom, at(333));
    // The first place at the scale, moved in from the right or the bottom
    // just as far as the monitor's work area needs.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    EXPECT_TRUE(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
                frame.bottom <= work.bottom)
        << "window " << frame.left << "," << frame.top << " to " << frame.right << ","
        << frame.bottom << " on a work area to " << work.right << "," << work.bottom;
    EXPECT_EQ(
        frame.left,
        std::max(work.left, std::min<LONG>(at(102), work.right - (frame.right - frame.left))));
    EXPECT_EQ(frame.top,
              std::max(work.top, std::min<LONG>(at(76), work.bottom - (frame.bottom - frame.top))));
    CheckLayout(game, 333, scale);

    const Shot shot = game.ShotOfClient();
    shot.SaveBmp(ShotPath(("scaled_window_" + std::to_string(dpi) + "dpi.bmp").c_str()));
    // Read at one device pixel of each layout pixel, the window is the
    // window at 96 dpi.
    if (whole) CheckShot(shot.Sampled(whole), whole == 1);

    // The board and both panels hold only the colours drawn with.
    int between = 0;
    std::string firstBetween;
    const auto onlyDrawnColours = [&](int x0, int y0, int x1, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const std::uint32_t p = shot.at(x, y);
          if (p == kBlack || p == kWhite || p == kYellow) continue;
          if (between++ == 0)
            firstBetween = Hex(p) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    };
    const int panelLeft = Scaled(17.5, 19), panelRight = Scaled(24.5, 19);
    onlyDrawnColours(at(19), at(19), at(17 * 19), at(17 * 19));
    onlyDrawnColours(at(panelLeft), at(19), at(panelRight), at(3 * 19));
    onlyDrawnColours(at(panelLeft), at(15 * 19), at(panelRight), at(17 * 19));
    EXPECT_EQ(between, 0) << "pixels of other colours on the board, the first " << firstBetween;

    // The arcs in device pixels: the black stone's highlight at its upper
    // left and nowhere at its lower right, the white stone's shadow at its
    // lower right and nowhere at its upper left.
    const auto count = [&shot](int cx, int cy, int dx, int dy, std::uint32_t colour, int r) {
      int n = 0;
      for (int y = 2; y < r; ++y)
        for (int x = 2; x < r; ++x)
          if (x * x + y * y < r * r) n += shot.at(cx + dx * x, cy + dy * y) == colour;
      return n;
    };
    const int r = at(8);  // inside the stones' outlines
    EXPECT_GT(count(at(9 * 19), at(9 * 19), -1, -1, kWhite, r), 0) << "the highlight";
    EXPECT_EQ(count(at(9 * 19), at(9 * 19), 1, 1, kWhite, r), 0) << "a highlight below";
    EXPECT_GT(count(at(8 * 19), at(9 * 19), 1, 1, kBlack, r), 0) << "the shadow";
    EXPECT_EQ(count(at(8 * 19), at(9 * 19), -1, -1, kBlack, r), 0) << "a shadow above";

    // The top edge of the black stone at (8, 8), column by column, from the
    // yellow above it (the grid's column line through its centre left out).
    const int cx = at(9 * 19), cy = at(9 * 19), radius = at(9);
    std::vector<std::pair<int, int>> edge;  // column, first black row
    for (int x = cx - radius + at(2); x <= cx + radius - at(2); ++x) {
      if (x >= cx - at(2) && x <= cx + at(3)) continue;
      for (int y = cy - radius - at(3); y < cy; ++y)
        if (shot.at(x, y) == kBlack) {
          edge.emplace_back(x, y);
          break;
        }
    }
    ASSERT_GT(edge.size(), 8u);
    for (std::size_t i = 1; i < edge.size(); ++i) {
      if (edge[i].first == edge[i - 1].first + 1) {
        EXPECT_LE(std::abs(edge[i].second - edge[i - 1].second), std::max(2, radius / 2))
            << "a smooth edge at column " << edge[i].first;
      }
    }
    if (whole > 1) {
      bool stepWithinAPixel = false, rowWithinAPixel = false;
      for (std::size_t i = 0; i < edge.size(); ++i) {
        rowWithinAPixel = rowWithinAPixel || edge[i].second % whole != 0;
        if (i > 0 && edge[i].first == edge[i - 1].first + 1 && edge[i].first % whole != 0 &&
            edge[i].second != edge[i - 1].second)
          stepWithinAPixel = true;
      }
      EXPECT_TRUE(rowWithinAPixel) << "the edge starts only at the top of a layout pixel";
      EXPECT_TRUE(stepWithinAPixel) << "the edge keeps one row across each layout pixel";
    }

    // The character: columns (and rows) of its square that differ from the
    // one before. A picture of 100 pixels across, however enlarged, makes
    // at most 99 such changes.
    Seen now;
    now.scale = scale;
    const int left = at(panelLeft), right = at(panelLeft + 6 * 19);
    const int top = at(3 * 19), bottom = at(9 * 19);
    for (int x = left + 1; x < right; ++x)
      for (int y = top; y < bottom; ++y)
        if (shot.at(x, y) != shot.at(x - 1, y)) {
          ++now.pictureColumns;
          break;
        }
    for (int y = top + 1; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (shot.at(x, y) != shot.at(x, y - 1)) {
          ++now.pictureRows;
          break;
        }

    // The prompt's ink: the rows and columns of its label with dark pixels.
    const RECT prompt = wintest::ChildRect(game.ControlWindow(Idx(Control::Label2)));
    int inkTop = INT_MAX, inkBottom = -1, inkLeft = INT_MAX, inkRight = -1;
    for (int y = prompt.top; y < prompt.bottom; ++y)
      for (int x = prompt.left; x < prompt.right; ++x)
        if ((shot.at(x, y) & 0xFF) < 100) {
          inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
          inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        }
    ASSERT_GE(inkBottom, inkTop) << "no text in the prompt";
    now.inkHeight = inkBottom - inkTop + 1;
    now.inkWidth = inkRight - inkLeft + 1;

    // The themed buttons (the one with the focus aside, for its dotted
    // frame): each label's ink is as wide as its text in the window's font
    // at the scale, and stands clear of the button's edges on both sides.
    HFONT font = CreateGothicFont(MulDiv(12, static_cast<int>(dpi), 96));
    for (const Control b : {Control::Button1, Control::Button3, Control::Button4}) {
      SCOPED_TRACE("button " + std::to_string(Idx(b)));
      const std::wstring text = game.LabelText(Idx(b));
      const int width = TextExtent(font, text).cx;
      const RECT box = wintest::ChildRect(game.ControlWindow(Idx(b)));
      const int margin = at(3);
      int from = INT_MAX, to = -1;
      for (int y = box.top + margin; y < box.bottom - margin; ++y)
        for (int x = box.left + margin; x < box.right - margin; ++x)
          if ((shot.at(x, y) & 0xFF) < 100) {
            from = std::min(from, x);
            to = std::max(to, x);
          }
      ASSERT_GE(to, from) << "no text on the button";
      // The glyphs' ink stops short of their advance by their side bearings
      // only, an eighth of an em or so on each side; a character less takes
      // away a quarter of these labels or more.
      EXPECT_GE(to - from + 1, width - width / 6) << "the label cut short";
      EXPECT_LE(to - from + 1, width + at(1));
      EXPECT_GT(from, box.left + margin) << "the label runs into the left edge";
      EXPECT_LT(to, box.right - margin - 1) << "the label runs into the right edge";
      now.buttonInk.push_back(to - from + 1);
    }
    DeleteObject(font);

    // A stone played at the scaled grid point.
    Player p(game, scale);
    p.ClickPoint(10, 10);
    EXPECT_TRUE(p.WaitForStone(10, 10, true));
    EXPECT_TRUE(p.StoneIsBlackAt(10, 10));
    EXPECT_FALSE(p.StoneIsBlackAt(11, 11));
    seen.push_back(now);
    EXPECT_EQ(game.Close(), 0);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_LE(seen[0].pictureColumns, 99);
  EXPECT_LE(seen[0].pictureRows, 99);
  for (std::size_t k = 1; k < seen.size(); ++k) {
    const Seen& now = seen[k];
    SCOPED_TRACE("scale " + std::to_string(now.scale));
    EXPECT_GT(now.pictureColumns, 100) << "a larger picture, not the one at 1x enlarged";
    EXPECT_GT(now.pictureRows, 100) << "a larger picture, not the one at 1x enlarged";
    EXPECT_NEAR(now.inkHeight, now.scale * seen[0].inkHeight, 3) << "the prompt's height";
    EXPECT_NEAR(now.inkWidth, now.scale * seen[0].inkWidth, 8) << "the prompt's width";
    ASSERT_EQ(now.buttonInk.size(), seen[0].buttonInk.size());
    for (std::size_t i = 0; i < now.buttonInk.size(); ++i)
      EXPECT_NEAR(now.buttonInk[i], now.scale * seen[0].buttonInk[i], 4)
          << "button label " << i << " at the scale";
  }
}

// A tiny PCM wave: 8 kHz, 8 bits, mono, a 50 ms square wave.
std::string TinyWave() {
  std::string data;
  for (int i = 0; i < 400; ++i) data.push_back(static_cast<char>((i / 10) % 2 ? 0xC0 : 0x40));
  auto le = [](std::uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    return b;
  };
  return "RIFF" + le(static_cast<std::uint32_t>(36 + data.size()), 4) + "WAVEfmt " + le(16, 4) +
         le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2) + "data" +
         le(static_cast<std::uint32_t>(data.size()), 4) + data;
}

// With sound on, every stone plays the wave synchronously (or the default
// sound when the wave is missing). Without a sound device, as on a build
// machine, the play must fail at once and the game go on.
TEST_F(WindowTest, SoundOnWithAndWithoutTheWaveNeverHoldsTheGame) {
  for (const bool wave : {true, false}) {
    SCOPED_TRACE(wave ? "with kuvela31.wav" : "without kuvela31.wav");
    Write(L"kuvela31.PZL", kCollection);
    Write(L"kuvela31.DAT", "--------\r\n--------\r\n--------\r\n");
    DeleteFileW((dir / L"kuvela31.wav").c_str());
    if (wave) Write(L"kuvela31.wav", TinyWave());
    Game game(dir.path());
    ASSERT_NE(game.WindowWithProblem(), nullptr);
    Player p(game);
    p.ClickPoint(7, 8);
    EXPECT_TRUE(p.WaitForPrompt(L"次はどこかな？"));
    EXPECT_TRUE(p.WaitForStone(7, 8, true));
    EXPECT_TRUE(p.StoneIsBlackAt(7, 8));
    EXPECT_EQ(game.Close(), 0);
  }
}

// The two text lines of the panel, the prompt above the title, as the screen
// shows them: from the prompt's top to the title's bottom (or the hint
// button's top, which comes first), across the panel to the right edge.
Shot LabelRows(Game& game) {
  const RECT prompt = wintest::ChildRect(game.ControlWindow(Idx(Control::Label2)));
  const RECT title = wintest::ChildRect(game.ControlWindow(Idx(Control::Label1)));
  const RECT hint = wintest::ChildRect(game.ControlWindow(Idx(Control::Button5)));
  RECT client;
  GetClientRect(game.Window(), &client);
  const POINT o = game.ClientOrigin();
  const int bottom = std::min(title.bottom, hint.top);
  return Shot(o.x + prompt.left, o.y + prompt.top, client.right - prompt.left, bottom - prompt.top);
}

// The screen once two readings in a row agree: the paints a change brings
// have all landed.
Shot SettledLabelRows(Game& game) {
  Shot now = LabelRows(game);
  wintest::WaitFor(
      [&] {
        const Shot before = now;
        Sleep(100);
        now = LabelRows(game);
        return SameShot(before, now);
      },
      kReachMs);
  return now;
}

// The prompt changes its text and width while the title below keeps its
// own: each line must be painted wholly, with nothing of the other's glyphs
// left in it. After a verdict, the problem set up again by the retry button
// or picked anew from the list shows both lines as they were at the start,
// pixel for pixel.
TEST_F(WindowTest, LabelLinesRepaintWhollyAfterTheirTextsChange) {
  enum class Again { retryButton, pickFromTheList };
  for (const Again again : {Again::retryButton, Again::pickFromTheList}) {
    SCOPED_TRACE(again == Again::retryButton ? "retry" : "pick from the list");
    WriteTwoProblems();
    Game game(dir.path());
    ASSERT_NE(game.WindowWithProblem(), nullptr);
    Player p(game);
    const Shot start = SettledLabelRows(game);
    start.SaveBmp(ShotPath("label_rows_start.bmp"));

    // Far from the stones: no four, no three, and the fourth stone is one
    // too many. A click while White's reply is revealed is refused, so each
    // is repeated until its stone is there.
    const POINT clicks[] = {{1, 1}, {1, 15}, {15, 1}, {3, 3}};
    for (const POINT& at : clicks) {
      ASSERT_TRUE(wintest::WaitFor(
          [&] {
            p.ClickPoint(at.x, at.y);
            return wintest::WaitFor([&] { return p.StoneIsBlackAt(at.x, at.y); }, 400);
          },
          kReachMs))
          << "no stone at (" << at.x << ", " << at.y << ")";
    }
    ASSERT_TRUE(p.WaitForPrompt(L"珠数オーバーです"));
    SettledLabelRows(game).SaveBmp(ShotPath("label_rows_verdict.bmp"));

    if (again == Again::retryButton) {
      p.ClickControl(Control::Button3);
    } else {
      PostMessageW(game.Window(), WM_COMMAND, kIdSentaku, 0);
      HWND list = game.ControlWindow(Idx(Control::ListBox1));
      ASSERT_TRUE(wintest::WaitFor([&] { return IsWindowVisible(list) != FALSE; }, kReachMs));
      Sleep(300);          // the list's first paint
      POINT first{20, 6};  // the middle of the first entry's row
      ClientToScreen(list, &first);
      wintest::ClickAt(first.x, first.y);
      ASSERT_TRUE(wintest::WaitFor([&] { return !IsWindowVisible(list); }, kReachMs));
    }
    ASSERT_TRUE(p.WaitForPrompt(L"黒二手で四三勝ちは？"));
    ASSERT_TRUE(p.WaitForStone(1, 1, false));
    const Shot end = SettledLabelRows(game);
    end.SaveBmp(ShotPath(again == Again::retryButton ? "label_rows_after_retry.bmp"
                                                     : "label_rows_after_pick.bmp"));
    EXPECT_TRUE(SameShot(start, end)) << "the two lines differ from their first paint";
    EXPECT_EQ(game.Close(), 0);
  }
}

TEST_F(WindowTest, SecondCopyIsRefusedAndTheFirstGoesOn) {
  WriteTwoProblems();
  Game first(dir.path());
  HWND running = first.WindowWithProblem();
  ASSERT_NE(running, nullptr);
  // The user has put the game out of sight and forgotten it.
  ShowWindow(running, SW_MINIMIZE);
  ASSERT_TRUE(wintest::WaitFor([&] { return IsIconic(running) != FALSE; }));

  TempDir other;  // another folder: the named mutex alone refuses it
  Game second(other.path());
  HWND box = second.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(wintest::TextOf(box), L"kuvela") << "the application's default title";
  EXPECT_EQ(wintest::BoxText(box), L"Kuvelaはすでに起動されています");
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "OK only";
  ASSERT_TRUE(wintest::ClickBoxButton(box, IDOK));
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_FALSE(wintest::Exists(other / L"kuvela31.lock")) << "no file touched";
  EXPECT_TRUE(first.Running());
  // After its message the second copy brings the running one to the front.
  EXPECT_TRUE(wintest::WaitFor(
      [&] { return !IsIconic(running) && GetForegroundWindow() == running; }, kReachMs))
      << "the running window stays " << (IsIconic(running) ? "minimized" : "behind");

  EXPECT_EQ(first.Close(), 0);
  // Once the first has ended, a new copy starts normally.
  Game third(dir.path());
  EXPECT_NE(third.WindowWithProblem(), nullptr);
}

TEST_F(WindowTest, PlayFolderLockRefusesACopyOnTheSameProgressFile) {
  WriteTwoProblems();
  // Another copy's lock, as one from another session or computer holds it.
  HANDLE held = CreateFileW((dir / L"kuvela31.lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Game game(dir.path());
  HWND box = game.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(wintest::BoxText(box), L"Kuvelaはすでに起動されています");
  ASSERT_TRUE(wintest::ClickBoxButton(box, IDOK));
  EXPECT_EQ(game.Wait(), 0);
  CloseHandle(held);
  EXPECT_EQ(Read(L"kuvela31.DAT"), "00000000\r\n--------\r\n--------\r\n");
}

// The help from the menu bar, with no Kuvela31.html beside the program (the
// build folder has none): the program says so and names the path, and plays
// on.
TEST_F(WindowTest, HelpWithoutItsFileSaysWhereItLooked) {
  WriteTwoProblems();
  Game game(dir.path());
  HWND w = game.WindowWithProblem();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(wintest::Exists(wintest::HereFolder() + L"Kuvela31.html"));
  PostMessageW(w, WM_COMMAND, kIdHerupu, 0);  // ヘルプ(&H)
  HWND box = game.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(wintest::TextOf(box), L"KuvelaVer3.1 ヘルプ");
  EXPECT_EQ(wintest::BoxText(box).rfind(L"ヘルプファイルが見つかりません\n", 0), 0u);
  EXPECT_NE(wintest::BoxText(box).find(L"Kuvela31.html"), std::wstring::npos);
  ASSERT_TRUE(wintest::ClickBoxButton(box, IDOK));
  EXPECT_TRUE(wintest::WaitFor([&] { return !IsWindow(box); }));
  EXPECT_TRUE(game.Running());
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(WindowTest, MissingProblemFileIsReportedOverTheDrawnWindow) {
  Game game(dir.path());  // an empty folder
  HWND box = game.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(wintest::TextOf(box), L"Kuvela");
  EXPECT_EQ(wintest::BoxText(box), L"問題ファイルが見つかりません");
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "OK only";

  // The empty board and both panels are on screen behind the box.
  const Shot shot = game.ShotOfClient();
  shot.SaveBmp(ShotPath("load_report.bmp"));
  EXPECT_PIXEL(shot, 22, 22, kYellow);
  EXPECT_PIXEL(shot, 38, 100, kBlack) << "a column line";
  EXPECT_PIXEL(shot, 95, 95, kBlack) << "star point (4, 4)";
  EXPECT_PIXEL(shot, 399, 38, kWhite) << "White's panel";
  // Black's panel, its bottom edge below the box.
  EXPECT_PIXEL(shot, 332, 322, kBlack);
  EXPECT_PIXEL(shot, 464, 322, kBlack);
  EXPECT_PIXEL(shot, 400, 321, kYellow);
  // Problem 1's title, with nothing loaded for it.
  EXPECT_EQ(game.LabelText(Idx(Control::Label1)), L"第1問:");

  ASSERT_TRUE(wintest::ClickBoxButton(box, IDOK));
  EXPECT_EQ(game.Wait(), 0);
}

// The window's look under the system's language (win32/CMakeLists.txt runs
// these under Japanese and English as well), at 96 and 192 dpi.
struct WindowLook : WindowTest {
  // Starts the game on `problems` problems and waits for its first problem.
  HWND Start(Game& game) {
    if (!game.started()) return nullptr;
    HWND w = game.WindowWithProblem();
    if (w) SetForegroundWindow(w);
    return w;
  }
  void WriteSet(int problems) {
    Write(L"kuvela31.PZL", wintest::SmallCollection(problems));
    std::string dat = "00000000\r\n";
    for (int i = 0; i < problems; ++i) dat += "--------\r\n";
    Write(L"kuvela31.DAT", dat);
  }
};

// Without the test prefix's stand-in for Windows' UI font, as on a Wine or
// a Windows in another language that lacks one: the menu's own font then
// draws no Japanese glyph. The stand-in comes back afterwards.
class NoUiFontStandIn {
 public:
  NoUiFontStandIn() {
    DWORD size = sizeof old_;
    had_ = RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kFace, RRF_RT_REG_SZ, nullptr, old_, &size) ==
           ERROR_SUCCESS;
    if (had_) RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, kFace);
  }
  ~NoUiFontStandIn() {
    if (had_)
      RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kFace, REG_SZ, old_,
                      static_cast<DWORD>((lstrlenW(old_) + 1) * sizeof(wchar_t)));
  }
  NoUiFontStandIn(const NoUiFontStandIn&) = delete;
  NoUiFontStandIn& operator=(const NoUiFontStandIn&) = delete;

 private:
  static constexpr const wchar_t* kKey =
      L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
  static constexpr const wchar_t* kFace = L"MS UI Gothic";
  wchar_t old_[LF_FACESIZE] = {};
  bool had_ = false;
};

// The ink of a picture of text, as a mask: the pixels far lighter or
// darker than their row's first pixel, the ground the text is drawn on
// (white on a highlighted item's colour as well as dark on the menu's).
std::vector<bool> InkMask(const Shot& shot) {
  const auto light = [](std::uint32_t p) {
    return (3 * (p >> 16 & 0xFF) + 6 * (p >> 8 & 0xFF) + (p & 0xFF)) / 10;
  };
  std::vector<bool> mask(static_cast<std::size_t>(shot.width() * shot.height()));
  for (int y = 0; y < shot.height(); ++y) {
    const int ground = static_cast<int>(light(shot.at(0, y)));
    for (int x = 0; x < shot.width(); ++x)
      mask[static_cast<std::size_t>(y * shot.width() + x)] =
          std::abs(static_cast<int>(light(shot.at(x, y))) - ground) > 100;
  }
  return mask;
}

// A menu text as the window's face draws it at `pixels`, black on white, in
// a picture of `width` x `height` pixels: its ink, as a mask.
std::vector<bool> RenderedInk(const std::wstring& text, int pixels, int width, int height,
                              bool centred) {
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = wintest::PixelBitmap(dc, width, height, &bits);
  HGDIOBJ oldBmp = SelectObject(dc, bmp);
  RECT r{0, 0, width, height};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HFONT font = CreateGothicFont(pixels);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : 0u));
  GdiFlush();
  std::vector<bool> mask(static_cast<std::size_t>(width * height));
  const auto* px = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = (px[i] & 0xFF) < 100;
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBmp);
  DeleteObject(bmp);
  DeleteDC(dc);
  return mask;
}

// How far two ink masks of the same size disagree once their inks' top
// left corners are laid on each other, in squares of `cell` pixels (a
// square inked when any of its pixels is): the squares inked in one of
// them only, as a share of those inked in `want`; 1 when `got` has no ink.
// The squares take in what the screen's smoothing of the strokes changes,
// a pixel more or less of a stroke's width; a box where a character should
// be differs in most of them. The best of the placements a pixel apart.
double InkMismatch(const std::vector<bool>& got, const std::vector<bool>& want, int width,
                   int height, int cell) {
  const auto at = [width, height](const std::vector<bool>& m, int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height &&
           m[static_cast<std::size_t>(y * width + x)];
  };
  const auto corner = [&](const std::vector<bool>& m) {
    POINT c{width, height};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (at(m, x, y)) c = {std::min<LONG>(c.x, x), std::min<LONG>(c.y, y)};
    return c;
  };
  const POINT g = corner(got), w = corner(want);
  if (g.x == width || w.x == width) return 1;
  const auto squares = [&](const std::vector<bool>& m, int ox, int oy) {
    std::vector<bool> out;
    for (int y = w.y - cell; y < height + cell; y += cell)
      for (int x = w.x - cell; x < width + cell; x += cell) {
        bool any = false;
        for (int j = 0; j < cell && !any; ++j)
          for (int i = 0; i < cell && !any; ++i) any = at(m, x + i + ox, y + j + oy);
        out.push_back(any);
      }
    return out;
  };
  const std::vector<bool> wanted = squares(want, 0, 0);
  int inked = 0;
  for (bool b : wanted) inked += b;
  double best = 1;
  for (int sy = -1; sy <= 1; ++sy)
    for (int sx = -1; sx <= 1; ++sx) {
      const std::vector<bool> seen = squares(got, g.x - w.x + sx, g.y - w.y + sy);
      int wrong = 0;
      for (std::size_t k = 0; k < seen.size(); ++k) wrong += seen[k] != wanted[k];
      best = std::min(best, static_cast<double>(wrong) / inked);
    }
  return best;
}

// The runs of marked places, each from the first to past the last, with
// gaps of at least `gap` between them.
std::vector<std::pair<int, int>> Runs(const std::vector<bool>& marked, int gap) {
  std::vector<std::pair<int, int>> runs;
  int last = -gap - 1;
  for (int i = 0; i < static_cast<int>(marked.size()); ++i) {
    if (!marked[static_cast<std::size_t>(i)]) continue;
    if (runs.empty() || i - last > gap) {
      runs.emplace_back(i, i + 1);
    } else {
      runs.back().second = i + 1;
    }
    last = i;
  }
  return runs;
}

// The texts drawn in the screen rectangle `r`, one after another across
// (or down, `down`), each compared with its text rendered in the window's
// face at `pixels`.
void ExpectTextsInTheWindowsFace(const RECT& r, bool down, int pixels,
                                 const std::vector<std::wstring>& texts, const std::wstring& name) {
  const Shot shot(r.left, r.top, r.right - r.left, r.bottom - r.top);
  shot.SaveBmp(ShotPath("menu_") + name + L".bmp");
  const std::vector<bool> ink = InkMask(shot);
  std::vector<bool> lines(static_cast<std::size_t>(down ? shot.height() : shot.width()));
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (ink[static_cast<std::size_t>(y * shot.width() + x)])
        lines[static_cast<std::size_t>(down ? y : x)] = true;
  // Inside one text the gaps are narrower than half a character.
  const auto runs = Runs(lines, pixels / 2);
  ASSERT_EQ(runs.size(), texts.size()) << "texts drawn";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(::testing::PrintToString(texts[i]));
    const int margin = pixels / 4;
    RECT part = down ? RECT{r.left, r.top + runs[i].first - margin, r.right,
                            r.top + runs[i].second + margin}
                     : RECT{r.left + runs[i].first - margin, r.top,
                            r.left + runs[i].second + margin, r.bottom};
    const Shot piece(part.left, part.top, part.right - part.left, part.bottom - part.top);
    const std::vector<bool> cut = InkMask(piece);
    // The rendering needs room for the whole text, whatever the crop.
    const int width = std::max(piece.width(), pixels * 12), height = piece.height();
    std::vector<bool> got(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < piece.width(); ++x)
        got[static_cast<std::size_t>(y * width + x)] =
            cut[static_cast<std::size_t>(y * piece.width() + x)];
    std::wstring plain = texts[i];
    const int cell = std::max(2, pixels / 6);
    const double withLine =
        InkMismatch(got, RenderedInk(plain, pixels, width, height, false), width, height, cell);
    plain.erase(plain.find(L'&'), 1);
    const double withoutLine =
        InkMismatch(got, RenderedInk(plain, pixels, width, height, false), width, height, cell);
    // The face's own text on the screen differs from its rendering here in
    // a sixth of the squares at most (a highlighted item's smoothing on
    // its colour); a box for each character, in three fifths or more.
    EXPECT_LT(std::min(withLine, withoutLine), 0.3)
        << "the drawn text differs from the text in the window's face";
  }
}

// The menu bar's texts and the game menu's items are drawn in the window's
// Japanese face at the screen's scale, whatever fonts the system has: what
// the screen shows of each is the text rendered in that face (a box for
// each character would match nothing of it). A mnemonic's underline may be
// shown or not, as the system's setting has it.
TEST_F(WindowLook, MenuTextsAreDrawnInTheWindowsJapaneseFace) {
  const NoUiFontStandIn plainSystem;
  for (const DWORD dpi : {96u, 192u}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const ScreenDpi screen(dpi);
    const std::wstring tag = std::to_wstring(dpi);
    WriteSet(2);
    Game game(dir.path());
    HWND w = Start(game);
    ASSERT_NE(w, nullptr);
    const int pixels = MulDiv(12, static_cast<int>(dpi), 96);
    // The bar: the rows of the menu's colour right above the client area.
    RECT frame, client;
    GetWindowRect(w, &frame);
    GetClientRect(w, &client);
    const POINT o = game.ClientOrigin();
    const Shot above(o.x, frame.top, client.right, o.y - frame.top);
    const std::uint32_t barColour = above.at(2, above.height() - 1);
    int barTop = above.height() - 1;
    while (barTop > 0 && above.at(2, barTop - 1) == barColour) --barTop;
    ASSERT_GT(above.height() - barTop, pixels) << "no menu bar above the client area";
    const RECT bar{o.x, frame.top + barTop, o.x + client.right, o.y};
    ExpectTextsInTheWindowsFace(
        bar, false, pixels, {FromCp932(kMenu[0].text), FromCp932(kMenu[7].text)}, L"bar_" + tag);
    // The game menu opened from the keyboard, Alt and its mnemonic: its
    // items down the drop-down, the column of a submenu's arrow left out.
    INPUT alt[4] = {};
    for (INPUT& in : alt) in.type = INPUT_KEYBOARD;
    alt[0].ki.wVk = alt[3].ki.wVk = VK_MENU;
    alt[1].ki.wVk = alt[2].ki.wVk = 'G';
    alt[2].ki.dwFlags = alt[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, alt, sizeof(INPUT));
    HWND popup = nullptr;
    const bool opened = wintest::WaitFor([&] {
      popup = FindWindowW(L"#32768", nullptr);
      return popup && IsWindowVisible(popup);
    });
    if (!opened) Shot(0, 0, 1280, 1024).SaveBmp(ShotPath("menu_not_open.bmp"));
    ASSERT_TRUE(opened) << "the game menu did not open";
    Sleep(500);
    RECT drop;
    GetWindowRect(popup, &drop);
    const int edge = MulDiv(3, static_cast<int>(dpi), 96);
    drop = {drop.left + edge, drop.top + edge,
            drop.right - edge - MulDiv(22, static_cast<int>(dpi), 96), drop.bottom - edge};
    ExpectTextsInTheWindowsFace(drop, true, pixels,
                                {FromCp932(kMenu[1].text), FromCp932(kMenu[2].text),
                                 FromCp932(kMenu[5].text), FromCp932(kMenu[6].text)},
                                L"items_" + tag);
    // The sound submenu, by its mnemonic: ON and OFF in the face, and the
    // window's tick before OFF alone, as the progress file has it (its
    // first line, all zeros, keeps the sound off).
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = 'S';
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    HWND sub = nullptr;
    ASSERT_TRUE(wintest::WaitFor([&] {
      for (HWND h = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); h;
           h = FindWindowExW(nullptr, h, L"#32768", nullptr))
        if (h != popup && IsWindowVisible(h)) sub = h;
      return sub != nullptr;
    })) << "the sound submenu did not open";
    Sleep(500);
    RECT subRect;
    GetWindowRect(sub, &subRect);
    const int checkColumn = MulDiv(18, static_cast<int>(dpi), 96);
    const RECT ticks{subRect.left + edge, subRect.top + edge, subRect.left + checkColumn,
                     subRect.bottom - edge};
    const RECT texts{ticks.right, ticks.top,
                     subRect.right - edge - MulDiv(22, static_cast<int>(dpi), 96), ticks.bottom};
    ExpectTextsInTheWindowsFace(
        texts, true, pixels, {FromCp932(kMenu[3].text), FromCp932(kMenu[4].text)}, L"sound_" + tag);
    const Shot tickShot(ticks.left, ticks.top, ticks.right - ticks.left, ticks.bottom - ticks.top);
    const std::vector<bool> tickInk = InkMask(tickShot);
    std::vector<bool> rowsInked(static_cast<std::size_t>(tickShot.height()));
    for (int y = 0; y < tickShot.height(); ++y)
      for (int x = 0; x < tickShot.width(); ++x)
        if (tickInk[static_cast<std::size_t>(y * tickShot.width() + x)])
          rowsInked[static_cast<std::size_t>(y)] = true;
    const auto tickRuns = Runs(rowsInked, 1);
    ASSERT_EQ(tickRuns.size(), 1u) << "one tick";
    EXPECT_GT(tickRuns[0].first, tickShot.height() / 2) << "the tick before OFF, the second item";
    EXPECT_GE(tickRuns[0].second - tickRuns[0].first, pixels / 2) << "a tick at the scale";
    // Escape closes the menus; the game is ended as it is.
    key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
    for (int i = 0; i < 3; ++i) SendInput(2, key, sizeof(INPUT));
    EXPECT_EQ(game.Close(), 0);
  }
}

// The screen in `r` (screen pixels) once two readings in a row agree.
Shot Settled(const RECT& r) {
  Shot now(r.left, r.top, r.right - r.left, r.bottom - r.top);
  wintest::WaitFor(
      [&] {
        const Shot before = now;
        Sleep(100);
        now = Shot(r.left, r.top, r.right - r.left, r.bottom - r.top);
        return SameShot(before, now);
      },
      kReachMs);
  return now;
}

// The hint's line runs two layout pixels into the top of ＜前へ and 次へ＞
// below it: with the hint shown, each button looks just as it draws itself
// when asked to paint anew, its top edge with it.
TEST_F(WindowLook, HintLeavesTheButtonsBordersWhole) {
  for (const DWORD dpi : {96u, 192u}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const ScreenDpi screen(dpi);
    WriteSet(2);
    Game game(dir.path());
    HWND w = Start(game);
    ASSERT_NE(w, nullptr);
    Player p(game, dpi / 96.0);
    p.ClickControl(Control::Button5);
    ASSERT_TRUE(wintest::WaitFor([&] { return game.LabelText(Idx(Control::Label3)) == L"hint1"; },
                                 kReachMs));
    for (const Control b : {Control::Button1, Control::Button2}) {
      SCOPED_TRACE("button " + std::to_string(Idx(b)));
      HWND button = game.ControlWindow(Idx(b));
      RECT r;
      GetWindowRect(button, &r);
      const Shot shown = Settled(r);
      shown.SaveBmp(ShotPath("hint_button") + std::to_wstring(Idx(b)) + L"_" +
                    std::to_wstring(dpi) + L".bmp");
      RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
      const Shot repainted = Settled(r);
      EXPECT_TRUE(SameShot(shown, repainted)) << "the hint's paint left the button changed";
    }
    // The hint itself is there, beside its button.
    const RECT hint = wintest::ChildRect(game.ControlWindow(Idx(Control::Label3)));
    const Shot client = game.ShotOfClient();
    const RECT ink = wintest::InkBox(client, hint);
    EXPECT_GT(ink.right, ink.left) << "no hint drawn";
    EXPECT_EQ(game.Close(), 0);
  }
}

// The list shows whole rows only, scrolled to its top and to its end, and
// keeps its layout bounds; the hint button's focus frame lies inside the
// button with the caption inside the frame.
TEST_F(WindowLook, ListShowsWholeRowsAndTheHintsFocusFramesItsCaption) {
  constexpr int kProblems = 30;
  for (const DWORD dpi : {96u, 192u}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const ScreenDpi screen(dpi);
    const double scale = dpi / 96.0;
    WriteSet(kProblems);
    Game game(dir.path());
    HWND w = Start(game);
    ASSERT_NE(w, nullptr);

    // The focus frame: the pixels the focus adds to the button, with the
    // focus on it and after Tab took it on.
    Player p(game, scale);
    p.ClickControl(Control::Button5);
    ASSERT_TRUE(wintest::WaitFor([&] { return game.LabelText(Idx(Control::Label3)) == L"hint1"; },
                                 kReachMs));
    RECT b5;
    GetWindowRect(game.ControlWindow(Idx(Control::Button5)), &b5);
    const Shot focused = Settled(b5);
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_TAB;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    ASSERT_TRUE(wintest::WaitFor([&] {
      return !SameShot(focused, Shot(b5.left, b5.top, b5.right - b5.left, b5.bottom - b5.top));
    })) << "Tab left the focus frame";
    const Shot plain = Settled(b5);
    focused.SaveBmp(ShotPath("hint_focus_") + std::to_wstring(dpi) + L".bmp");
    RECT frame{focused.width(), focused.height(), -1, -1};
    std::vector<POINT> framePixels;
    for (int y = 0; y < focused.height(); ++y)
      for (int x = 0; x < focused.width(); ++x)
        if (focused.at(x, y) != plain.at(x, y) && (focused.at(x, y) & 0xFF) < 100) {
          frame = {std::min<LONG>(frame.left, x), std::min<LONG>(frame.top, y),
                   std::max<LONG>(frame.right, x), std::max<LONG>(frame.bottom, y)};
          framePixels.push_back({x, y});
        }
    ASSERT_FALSE(framePixels.empty()) << "no focus frame";
    EXPECT_GT(frame.left, 0);
    EXPECT_GT(frame.top, 0);
    EXPECT_LT(frame.right, focused.width() - 1);
    EXPECT_LT(frame.bottom, focused.height() - 1);
    const RECT caption = wintest::InkBox(plain, {1, 1, plain.width() - 1, plain.height() - 1});
    ASSERT_GE(caption.right, caption.left) << "no caption";
    EXPECT_GT(caption.left, frame.left) << "the frame crosses the caption";
    EXPECT_LT(caption.right, frame.right) << "the frame crosses the caption";
    EXPECT_GT(caption.top, frame.top) << "the frame crosses the caption";
    EXPECT_LT(caption.bottom, frame.bottom) << "the frame crosses the caption";
    for (const POINT& f : framePixels)
      EXPECT_FALSE((plain.at(f.x, f.y) & 0xFF) < 100)
          << "the frame on the caption's ink at (" << f.x << ", " << f.y << ")";

    PostMessageW(w, WM_COMMAND, kIdSentaku, 0);
    HWND list = game.ControlWindow(Idx(Control::ListBox1));
    ASSERT_TRUE(wintest::WaitFor([&] { return IsWindowVisible(list) != FALSE; }, kReachMs));
    const RECT bounds = wintest::ChildRect(list);
    EXPECT_EQ(bounds.top, OnScreen(3 * 19, scale));
    EXPECT_EQ(bounds.bottom, OnScreen(16 * 19, scale)) << "the layout's height";
    const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(row, MulDiv(12, static_cast<int>(dpi), 96));
    RECT inside;
    GetClientRect(list, &inside);
    ASSERT_GT(row, 0);
    EXPECT_EQ(inside.bottom % row, 0) << inside.bottom << " pixels of rows " << row << " high";
    const int rows = inside.bottom / row;
    ASSERT_LT(rows, kProblems);
    for (const bool end : {false, true}) {
      SCOPED_TRACE(end ? "scrolled to the end" : "at the top");
      if (end) {
        PostMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
        ASSERT_TRUE(wintest::WaitFor(
            [&] { return SendMessageW(list, LB_GETTOPINDEX, 0, 0) == kProblems - rows; }));
      }
      RECT lr;
      GetWindowRect(list, &lr);
      const Shot shot = Settled(lr);
      shot.SaveBmp(ShotPath(end ? "list_end_" : "list_top_") + std::to_wstring(dpi) + L".bmp");
      // The last whole row holds its text; below it nothing is drawn.
      POINT o{0, 0};
      ClientToScreen(list, &o);
      const int top = o.y - lr.top, left = o.x - lr.left;
      const RECT lastRow{left, top + (rows - 1) * row, left + inside.right, top + rows * row};
      const RECT lastInk = wintest::InkBox(shot, lastRow);
      EXPECT_GT(lastInk.right, lastInk.left) << "the last row's text";
      // Down to the frame, as thick below as at the side.
      const RECT below{left, top + rows * row, left + inside.right, shot.height() - left};
      const RECT cut = wintest::InkBox(shot, below);
      EXPECT_LT(cut.right, cut.left) << "a row cut at the bottom";
    }
    EXPECT_EQ(game.Close(), 0);
  }
}

}  // namespace
}  // namespace kuvela
