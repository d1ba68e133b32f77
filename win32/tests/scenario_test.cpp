// SPDX-License-Identifier: MIT
// The play scenarios of tests/scenarios/play.txt in the real kuvela.exe
// under Wine: the collection and the progress file written into a fresh
// folder, the program started there, the steps played with real mouse and
// key input (SendInput), and the menu's commands posted as the menu sends
// them; what the steps expect read back from the windows and the screen.
#include "support/scenario.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "play/view.hpp"
#include "win32/tests/wine_session.hpp"
#include "win32/tform1.hpp"

namespace kuvela {
namespace {

using testing::Step;
using testing::StepKind;
using wintest::Game;

// How long a state the program is bound to reach may take on a loaded
// machine; the polls stop as soon as it is there.
constexpr int kReachMs = 20000;
// The longest reveal, two ticks of 600 ms, and a little more: after it a
// click reaches the board again, and a click that must change nothing has
// had its time to change something.
constexpr int kRevealMs = 1600;

const std::vector<testing::Scenario>& Scenarios() { return testing::ScenariosOf(KUVELA_SCENARIOS); }

std::wstring Wide(const std::string& utf8) {
  std::wstring out(utf8.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    out.data(), static_cast<int>(out.size()));
  out.resize(static_cast<std::size_t>(std::max(n, 0)));
  return out;
}

std::string Narrow(const std::wstring& text) {
  std::string out(text.size() * 3, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<std::size_t>(std::max(n, 0)));
  return out;
}

std::vector<HWND> BoxButtons(HWND box) {
  std::vector<HWND> out;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (std::wstring(cls) == L"Button") out.push_back(child);
  }
  return out;
}

void KeyWithShift(WORD vk) {
  INPUT in[4] = {};
  for (INPUT& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = VK_SHIFT;
  in[1].ki.wVk = vk;
  in[2] = in[1];
  in[2].ki.dwFlags = KEYEVENTF_KEYUP;
  in[3] = in[0];
  in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  for (INPUT& i : in) {
    SendInput(1, &i, sizeof(INPUT));
    Sleep(30);
  }
}

class Player : public testing::Actions {
 public:
  Player(Game& game, const std::wstring& progressPath) : game_(game), progress_(progressPath) {
    RECT r;
    GetClientRect(game.Window(), &r);
    c_ = r.bottom / 17;
  }

  void Play(const Step& s) {
    SCOPED_TRACE(testing::Describe(s));
    if (testing::TakeAction(*this, s)) return;
    switch (s.kind) {
      case StepKind::expectEnded:
        if (exit_ == -1) exit_ = game_.Wait();
        EXPECT_EQ(exit_, 0) << "the program's exit status";
        return;
      case StepKind::expectRunning:
        Sleep(300);  // time to end, were the answer to end the game by mistake
        EXPECT_TRUE(game_.Running());
        EXPECT_EQ(game_.Box(0), nullptr) << "a box is still open";
        return;
      default:
        return Expect(s);
    }
  }

  // The clicks return at once; the reveal a click brings is waited out.
  void Click(int x, int y) override {
    ClickClient((x + 1) * c_, (y + 1) * c_);
    Sleep(kRevealMs);
  }
  void Press(const Step& s) override {
    RECT r;
    GetWindowRect(Control(s), &r);
    const wintest::Button b = s.text == "right"    ? wintest::Button::right
                              : s.text == "middle" ? wintest::Button::middle
                                                   : wintest::Button::left;
    wintest::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2, b);
  }
  void Answer(const Step& s) override {
    HWND box = game_.Box(kReachMs);
    ASSERT_NE(box, nullptr) << "no box";
    for (HWND b : BoxButtons(box)) {
      if (wintest::TextOf(b) == Wide(s.name)) {
        ASSERT_TRUE(wintest::ClickBoxButton(box, GetDlgCtrlID(b)));
        ASSERT_TRUE(wintest::WaitFor([&] { return !IsWindow(box); }, kReachMs));
        return;
      }
    }
    FAIL() << "no button " << s.name;
  }
  void Close() override { exit_ = game_.Close(); }

 private:
  HWND Control(const Step& s) {
    if (s.name == "Board") return game_.Window();
    for (int k = 0; k < kControlCount; ++k)
      if (s.name == ControlName(static_cast<kuvela::Control>(k))) return game_.ControlWindow(k);
    ADD_FAILURE() << "no control " << s.name;
    return nullptr;
  }

  void ClickClient(int x, int y) {
    const POINT o = game_.ClientOrigin();
    wintest::ClickAt(o.x + x, o.y + y);
  }

  void Key(const Step& s) override {
    const std::pair<const char*, WORD> keys[] = {
        {"Tab", VK_TAB},   {"Left", VK_LEFT},   {"Right", VK_RIGHT}, {"Up", VK_UP},
        {"Down", VK_DOWN}, {"Space", VK_SPACE}, {"Enter", VK_RETURN}};
    if (s.name == "Shift+Tab") return KeyWithShift(VK_TAB);
    for (const auto& [name, vk] : keys) {
      if (s.name == name) return wintest::PressKey(vk);
    }
    ADD_FAILURE() << "no key " << s.name;
  }

  void Menu(const Step& s) override {
    const std::pair<const char*, int> items[] = {{"sentaku", kIdSentaku}, {"son", kIdSon},
                                                 {"soff", kIdSoff},       {"R1", kIdR1},
                                                 {"owari", kIdOwari},     {"herupu", kIdHerupu}};
    for (const auto& [name, id] : items) {
      if (s.name == name) {
        PostMessageW(game_.Window(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        return;
      }
    }
    ADD_FAILURE() << "no menu item " << s.name;
  }

  void Pick(int entry) override {
    HWND list = game_.ControlWindow(Index(kuvela::Control::ListBox1));
    ASSERT_TRUE(wintest::WaitFor([&] { return IsWindowVisible(list) != FALSE; }, kReachMs));
    Sleep(300);  // the list's first paint
    const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    POINT at{20, (entry - 1) * row + row / 2};
    ClientToScreen(list, &at);
    wintest::ClickAt(at.x, at.y);
  }

  // Off the grid lines, the star points, the black stone's highlight (upper
  // left) and the white stone's shadow (lower right).
  bool StoneIs(const Step& s) {
    const wintest::Shot shot = game_.ShotOfClient();
    const int d = std::max(3, c_ / 4);
    const int x = (s.x + 1) * c_, y = (s.y + 1) * c_;
    const bool black = shot.at(x + d, y + d) == 0x000000;
    const bool white = shot.at(x - d, y - d) == 0xFFFFFF;
    if (s.stone == testing::Stone::black) return black;
    if (s.stone == testing::Stone::white) return white;
    return !black && !white;
  }

  // The red frame of the cursor: its left line, above the point's row.
  bool CursorOn(int x, int y) {
    return game_.ShotOfClient().at((x + 1) * c_ - c_ / 2, (y + 1) * c_ - c_ / 3) == 0xFF0000;
  }

  std::wstring BoxSeen(HWND box) {
    std::wstring seen = wintest::TextOf(box) + L" | " + wintest::BoxText(box) + L" |";
    for (HWND b : BoxButtons(box)) seen += L" " + wintest::TextOf(b);
    return seen + L" | " + DefaultButton(box);
  }

  // The label of the button Enter presses, drawn with the default's frame.
  static std::wstring DefaultButton(HWND box) {
    for (HWND b : BoxButtons(box))
      if ((GetWindowLongW(b, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) return wintest::TextOf(b);
    return L"none";
  }

  void Expect(const Step& s) {
    std::string seen;
    auto reached = [&](auto ready, auto what) {
      if (wintest::WaitFor(ready, kReachMs)) return;
      ADD_FAILURE() << "not reached; the window shows " << what();
    };
    switch (s.kind) {
      case StepKind::expectCaption: {
        HWND c = Control(s);
        return reached([&] { return wintest::TextOf(c) == Wide(s.text); },
                       [&] { return Narrow(wintest::TextOf(c)); });
      }
      case StepKind::expectStone:
        return reached([&] { return StoneIs(s); }, [] { return "another colour"; });
      case StepKind::expectFocus: {
        HWND want = Control(s);
        return reached([&] { return wintest::FocusOf(game_.Window()) == want; },
                       [] { return "the focus elsewhere"; });
      }
      case StepKind::expectCursor:
        return reached([&] { return CursorOn(s.x, s.y); }, [] { return "no cursor there"; });
      case StepKind::expectShown:
      case StepKind::expectHidden: {
        HWND c = Control(s);
        const bool shown = s.kind == StepKind::expectShown;
        return reached([&] { return (IsWindowVisible(c) != FALSE) == shown; },
                       [] { return "it the other way"; });
      }
      case StepKind::expectBox: {
        HWND box = game_.Box(kReachMs);
        ASSERT_NE(box, nullptr) << "no box";
        std::wstring want = Wide(s.text) + L" | " + Wide(s.boxText) + L" |";
        std::vector<std::wstring> labels;
        for (HWND b : BoxButtons(box)) labels.push_back(wintest::TextOf(b));
        std::vector<std::wstring> wanted;
        for (const std::string& b : s.buttons) wanted.push_back(Wide(b));
        std::sort(labels.begin(), labels.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(wintest::TextOf(box), Wide(s.text));
        EXPECT_EQ(wintest::BoxText(box), Wide(s.boxText));
        EXPECT_EQ(labels, wanted) << Narrow(BoxSeen(box));
        EXPECT_EQ(DefaultButton(box), Wide(s.defaultButton));
        return;
      }
      case StepKind::expectProgress:
        return reached([&] { return wintest::ReadBytes(progress_) == s.progress; },
                       [&] { return wintest::ReadBytes(progress_); });
      default:
        ADD_FAILURE() << "a step this window cannot play";
    }
  }

  Game& game_;
  std::wstring progress_;
  int c_ = 0;  // the grid's spacing in pixels
  int exit_ = -1;
};

class ScenarioTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ScenarioTest, PlaysThroughTheWindowsInput) {
  const testing::Scenario& s = Scenarios()[GetParam()];
  if (!s.RunsOn("win32")) GTEST_SKIP() << "not for this window";
  wintest::TempDir dir;
  ASSERT_TRUE(wintest::WriteBytes(dir / L"kuvela31.PZL", s.collection));
  ASSERT_TRUE(wintest::WriteBytes(dir / L"kuvela31.DAT", s.progress));
  Game game(dir.path());
  HWND w = game.WindowWithProblem();
  ASSERT_NE(w, nullptr);
  Player player(game, dir / L"kuvela31.DAT");
  // The window made active by a click on its margin, which takes no stone.
  const POINT o = game.ClientOrigin();
  wintest::ClickAt(o.x + 5, o.y + 5);
  ASSERT_TRUE(wintest::WaitFor([&] { return wintest::FocusOf(w) != nullptr; }, kReachMs));
  for (const Step& step : s.steps) {
    player.Play(step);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Play, ScenarioTest, ::testing::Range<std::size_t>(0, Scenarios().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           return Scenarios()[param.param].name;
                         });

}  // namespace
}  // namespace kuvela
