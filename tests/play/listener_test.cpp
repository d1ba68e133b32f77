// SPDX-License-Identifier: MIT
// What the Form tells a front end as an event ends: only the net changes,
// a label as wide as its text measured again for a new text, the list as a
// clear, its entries and its selection, everything once more after
// TellAllAgain, and the box of the board image that was drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "tests/play/form_fixture.hpp"

namespace kuvela {
namespace {

using ::testing::ElementsAre;
using testing::RecordingWindow;

struct ListenerTest : testing::FormTest {
  // Three empty problems, problem 1 set up and told.
  void SetUp() override {
    FormTest::SetUp();
    EmptyProblems(3);
    form.Run([&] { form.SetupProblem(); });
    window.told.clear();
  }

  std::string Bounds(Control c) { return RecordingWindow::BoundsLine(c, form.view().Bounds(c)); }
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(window.told.begin(), window.told.end(),
                                          [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(ListenerTest, AnEventTellsItsNetChangesOnly) {
  // Next: SetupProblem hides the labels, gives them their texts and shows
  // them again; only the new texts reach the front end, each with its
  // label measured again. The prompt is told to a reader again.
  form.Pressed(Control::Button2, MouseButton::mbLeft);
  EXPECT_THAT(window.told,
              ElementsAre("caption Label1 第2問:--------"_cp932, Bounds(Control::Label1),
                          "caption Label3 note 2", Bounds(Control::Label3),
                          "announce 黒二手で四三勝ちは？"_cp932, "board 0 0 553 333"));

  // An event that changes nothing (retry before a move) tells the board
  // alone, with nothing drawn.
  window.told.clear();
  form.Clicked(Control::Button3);
  EXPECT_THAT(window.told, ElementsAre("board 0 0 0 0"));
}

TEST_F(ListenerTest, TheListIsToldAsAClearItsEntriesAndItsSelection) {
  form.MenuChosen(MenuCommand::sentaku);
  EXPECT_THAT(window.told,
              ElementsAre("list clear", "list add 第001問:--------"_cp932,
                          "list add 第002問:--------"_cp932, "list add 第003問:--------"_cp932,
                          "list select 0", "visible ListBox1 1", "board 0 0 0 0"));
  // A pick moves the selection and closes the list; the entries stay.
  window.told.clear();
  form.ListKeyMoved(2);
  EXPECT_EQ(Count("list "), 1);
  EXPECT_EQ(window.told.front(), "list select 2");
  EXPECT_EQ(Count("visible ListBox1 0"), 1);
}

TEST_F(ListenerTest, TellAllAgainTellsEverythingOnce) {
  form.TellAllAgain();
  form.Run([] {});
  EXPECT_EQ(Count("caption "), kLabelCount);
  EXPECT_EQ(Count("bounds "), kControlCount);
  EXPECT_EQ(Count("visible "), kControlCount);
  EXPECT_EQ(Count("timer 0"), 1);
  EXPECT_EQ(Count("check son 1"), 1);
  EXPECT_EQ(Count("check soff 0"), 1);
  EXPECT_EQ(Count("names 8 8 8列8行 空き|黒 残り4個|白 残り3個"_cp932), 1);
  EXPECT_EQ(Count("list "), 0) << "the list's entries do not depend on the scale";
  EXPECT_EQ(window.told.back(), "board 0 0 0 0");

  window.told.clear();
  form.Run([] {});
  EXPECT_THAT(window.told, ElementsAre("board 0 0 0 0"));
}

TEST_F(ListenerTest, TheBoardsBoxIsWhatWasDrawn) {
  // Black's stone at (8, 8) and Black's panel, which gives up a stone:
  // the box runs from the stone to the panel's right end, and from the
  // stone's top to the panel's bottom.
  Click(8, 8);
  ASSERT_EQ(window.told.back().rfind("board ", 0), 0u);
  int left, top, right, bottom;
  ASSERT_EQ(
      std::sscanf(window.told.back().c_str(), "board %d %d %d %d", &left, &top, &right, &bottom),
      4);
  const int r = form.layout().stoneRadius;
  EXPECT_EQ(left, 9 * kCell - r - 1);
  EXPECT_EQ(top, 9 * kCell - r - 1);
  EXPECT_EQ(bottom, 17 * kCell);
  EXPECT_GT(right, 20 * kCell);
  EXPECT_LT(right, 553);
}

}  // namespace
}  // namespace kuvela
