// SPDX-License-Identifier: MIT
// The Win32 window in the test's own process, for what Windows keeps
// per process and another process cannot read: the menu tree with its
// mnemonics and check marks, the fonts of the controls, the keyboard paths
// (Tab and Enter) and the timer. The window is real and on the display; its
// files are real files in a temporary working folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "win32/tests/wine_session.hpp"
#include "win32/tform1.hpp"
#include "win32/win_text.hpp"

namespace kuvela {
namespace {

constexpr int Idx(Control c) { return static_cast<int>(c); }

void Pump(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (GetTickCount() < end);
}

std::wstring MenuText(HMENU menu, int position) {
  wchar_t buffer[64] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
  return buffer;
}

bool Checked(HMENU menu, UINT id) {
  return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

struct FormTest : ::testing::Test {
  wintest::TempDir dir;
  wchar_t oldFolder[MAX_PATH] = {};
  std::unique_ptr<TForm1> window;

  void SetUp() override {
    ASSERT_TRUE(wintest::WriteBytes(dir / L"kuvela31.PZL", wintest::SmallCollection(2)));
    ASSERT_TRUE(wintest::WriteBytes(dir / L"kuvela31.DAT", "00000000\r\n--------\r\n--------\r\n"));
    GetCurrentDirectoryW(MAX_PATH, oldFolder);
    SetCurrentDirectoryW(dir.path().c_str());
    window = std::make_unique<TForm1>();
    ASSERT_TRUE(window->Create(GetModuleHandleW(nullptr)));
    ShowWindow(window->hwnd(), SW_SHOWNORMAL);
    UpdateWindow(window->hwnd());
    Pump(300);
    ASSERT_EQ(window->form().gs().Started, 1);
  }
  void TearDown() override {
    window.reset();
    SetCurrentDirectoryW(oldFolder);
  }
  HWND Control(kuvela::Control c) { return GetDlgItem(window->hwnd(), 1000 + Idx(c)); }
  // A key pressed while `focus` has the focus, through the program's own
  // message loop step.
  void Key(HWND focus, WPARAM key) {
    SetFocus(focus);
    MSG msg{focus, WM_KEYDOWN, key, 0, 0, {}};
    if (!window->PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Pump(50);
  }
};

TEST_F(FormTest, MenuTreeWithMnemonicsAndCheckMarks) {
  HMENU bar = GetMenu(window->hwnd());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(MenuText(bar, 0), L"ゲーム(&G)");
  EXPECT_EQ(MenuText(bar, 1), L"ヘルプ(&H)");
  EXPECT_EQ(GetSubMenu(bar, 1), nullptr) << "help is a command of the bar itself";
  EXPECT_EQ(GetMenuItemID(bar, 1), kIdHerupu);

  HMENU game = GetSubMenu(bar, 0);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(GetMenuItemCount(game), 4) << "no separators";
  EXPECT_EQ(MenuText(game, 0), L"問題選択(&M)");
  EXPECT_EQ(MenuText(game, 1), L"サウンド(&S)");
  EXPECT_EQ(MenuText(game, 2), L"データ初期化(&C)");
  EXPECT_EQ(MenuText(game, 3), L"終了(&Q)");
  HMENU sound = GetSubMenu(game, 1);
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(GetMenuItemCount(sound), 2);
  EXPECT_EQ(MenuText(sound, 0), L"ON(&N)");
  EXPECT_EQ(MenuText(sound, 1), L"OFF(&F)");

  // The progress file says sound off; the check marks are the setting.
  EXPECT_FALSE(Checked(sound, kIdSon));
  EXPECT_TRUE(Checked(sound, kIdSoff));
  EXPECT_EQ(window->form().gs().Dirty, 0);
  SendMessageW(window->hwnd(), WM_COMMAND, kIdSoff, 0);
  EXPECT_EQ(window->form().gs().Dirty, 0) << "the item already checked changes nothing";
  SendMessageW(window->hwnd(), WM_COMMAND, kIdSon, 0);
  EXPECT_TRUE(Checked(sound, kIdSon));
  EXPECT_FALSE(Checked(sound, kIdSoff));
  EXPECT_EQ(window->form().gs().Dirty, 1);
}

TEST_F(FormTest, ProblemListOpensFromTheMenuAndClosesWhenTheGameMenuOpens) {
  HWND list = Control(Control::ListBox1);
  SendMessageW(window->hwnd(), WM_COMMAND, kIdSentaku, 0);
  Pump(50);
  ASSERT_TRUE(IsWindowVisible(list));
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  wchar_t entry[64] = {};
  SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(entry));
  EXPECT_STREQ(entry, L"第001問:--------A 作");
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 12);

  HMENU game = GetSubMenu(GetMenu(window->hwnd()), 0);
  SendMessageW(window->hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(game), 0);
  Pump(50);
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(window->form().gs().CurrentProblem, 1);
}

TEST_F(FormTest, ControlsUseTheJapaneseGothicAtTheirPixelSizes) {
  struct Want {
    kuvela::Control control;
    LONG height;
  };
  const Want wants[] = {{Control::Label1, -13},  {Control::Label2, -13},  {Control::Label3, -12},
                        {Control::Button1, -12}, {Control::Button5, -12}, {Control::ListBox1, -12}};
  for (const Want& w : wants) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(Control(w.control), WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    SCOPED_TRACE("control " + std::to_string(Idx(w.control)));
    EXPECT_EQ(lf.lfHeight, w.height) << "character height in pixels";
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
    const std::wstring face = lf.lfFaceName;
    EXPECT_TRUE(face == L"ＭＳ Ｐゴシック" || face == L"MS PGothic" || face == L"Yu Gothic UI" ||
                face == L"Meiryo UI" || face == L"IPAPGothic")
        << face;
  }
}

TEST_F(FormTest, TabWalksTheTabOrderAndEnterClicksOnlyTheClickButtons) {
  // Tab order: next, previous, retry, quit, (the hidden list), hint, the
  // board (the window itself holding the focus), round again.
  const HWND order[] = {Control(Control::Button2), Control(Control::Button1),
                        Control(Control::Button3), Control(Control::Button4),
                        Control(Control::Button5), window->hwnd(),
                        Control(Control::Button2)};
  SetFocus(order[0]);
  for (int i = 0; i + 1 < 7; ++i) {
    MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(window->PreTranslate(msg));
    Pump(50);
    EXPECT_EQ(GetFocus(), order[i + 1]) << "Tab from step " << i;
  }
  // Enter on next or previous does nothing: they have no click.
  Key(Control(Control::Button2), VK_RETURN);
  Key(Control(Control::Button2), VK_SPACE);
  Pump(100);
  EXPECT_EQ(window->form().gs().CurrentProblem, 1);
  // Enter on the hint button shows the hint, and again the note.
  Key(Control(Control::Button5), VK_RETURN);
  EXPECT_EQ(wintest::TextOf(Control(Control::Label3)), L"hint1");
  Key(Control(Control::Button5), VK_RETURN);
  EXPECT_EQ(wintest::TextOf(Control(Control::Label3)), L"note1");
}

TEST_F(FormTest, PressesOnPreviousAndNextAndTheRevealTimer) {
  // Any mouse button on next: the right one makes a plain step.
  SendMessageW(Control(Control::Button2), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  SendMessageW(Control(Control::Button2), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(window->form().gs().CurrentProblem, 2);
  SendMessageW(Control(Control::Button1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(Control(Control::Button1), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(window->form().gs().CurrentProblem, 1);

  // A stone on the board starts the 600 ms reveal; two ticks end it.
  const int c = window->form().layout().cell;
  SendMessageW(window->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(11 * c, 11 * c));
  EXPECT_TRUE(window->TimerEnabled());
  Pump(700);
  EXPECT_TRUE(window->TimerEnabled()) << "one tick shows White's stone in aqua";
  Pump(900);
  EXPECT_FALSE(window->TimerEnabled());
  EXPECT_EQ(window->form().gs().MoveCount, 1);
}

// The buttons are Common Controls 6's (the manifest asks for them): only
// those answer BCM_GETIDEALSIZE, with the size their label needs.
TEST_F(FormTest, ButtonsAreTheThemedCommonControls) {
  for (const kuvela::Control b :
       {Control::Button1, Control::Button2, Control::Button3, Control::Button4, Control::Button5}) {
    SIZE ideal{0, 0};
    EXPECT_TRUE(SendMessageW(Control(b), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
        << "button " << Idx(b) << " is not a Common Controls 6 button";
    EXPECT_GT(ideal.cx, 0) << "button " << Idx(b);
  }
}

// Windows tells the window of a new scale (another monitor, or the user's
// setting): the window takes the suggested rectangle and makes its fonts,
// its controls, its list and its board again at the scale, and a press
// lands on the grid point under it. A fractional scale puts every edge at
// its scaled layout place, rounded. Back at 96 dpi everything is as it was.
TEST_F(FormTest, ScaleChangeRemakesTheWindowAtTheNewScaleAndBack) {
  HWND w = window->hwnd();
  for (const int dpi : {192, 144, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const auto s = [dpi](int layout) { return static_cast<int>(std::lround(layout * dpi / 96.0)); };
    RECT frame;
    GetWindowRect(w, &frame);
    RECT suggested{0, 0, s(553), s(333)};
    AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)), TRUE, 0);
    OffsetRect(&suggested, frame.left - suggested.left, frame.top - suggested.top);
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump(100);
    EXPECT_EQ(window->dpi(), dpi);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, s(553));
    EXPECT_EQ(client.bottom, s(333));
    EXPECT_EQ(window->form().layout().cell, 19) << "the layout stays in layout pixels";

    struct Want {
      kuvela::Control control;
      LONG fontHeight;
      RECT bounds;  // at 96 dpi; -1 on the right: as wide as the text
    };
    const Want wants[] = {
        {Control::Label1, -13, {332, 193, -1, 212}},
        {Control::Label3, -12, {380, 214, -1, 233}},
        {Control::Button1, -12, {332, 231, 398, 255}},
        {Control::Button4, -12, {399, 258, 465, 282}},
        {Control::Button5, -12, {332, 210, 370, 229}},
        {Control::ListBox1, -12, {57, 57, 266, 304}},
    };
    for (const Want& want : wants) {
      SCOPED_TRACE("control " + std::to_string(Idx(want.control)));
      auto font = reinterpret_cast<HFONT>(SendMessageW(Control(want.control), WM_GETFONT, 0, 0));
      LOGFONTW lf{};
      ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
      EXPECT_EQ(lf.lfHeight, -MulDiv(static_cast<int>(-want.fontHeight), dpi, 96));
      if (want.control == Control::ListBox1) continue;  // hidden: never laid out
      const RECT r = wintest::ChildRect(Control(want.control));
      EXPECT_EQ(r.left, s(want.bounds.left));
      EXPECT_EQ(r.top, s(want.bounds.top));
      EXPECT_EQ(r.bottom, s(want.bounds.bottom));
      if (want.bounds.right >= 0) {
        EXPECT_EQ(r.right, s(want.bounds.right));
      }
    }
    EXPECT_EQ(SendMessageW(Control(Control::ListBox1), LB_GETITEMHEIGHT, 0, 0),
              MulDiv(12, dpi, 96));

    if (dpi == 192) {
      // A press at grid point (10, 10) as the screen shows it now.
      const int at = s(11 * 19) + 1;
      SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at, at));
      EXPECT_TRUE(window->TimerEnabled()) << "the press missed the board";
      Pump(1600);
      EXPECT_EQ(window->form().gs().MoveCount, 1);
      EXPECT_EQ(window->form().gs().Board[10][10], CellBlack);
    }
  }
}

}  // namespace
}  // namespace kuvela
