// SPDX-License-Identifier: MIT
// The window's events as every front end forwards them: which handler a
// press, a click, Enter, Tab and a list event reach, the first paint's
// guard, and when the View is handed to the front end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/cp932_literal.hpp"
#include "support/temp_folder.hpp"
#include "tests/play/form_fixture.hpp"

namespace kuvela {
namespace {

using ::testing::ElementsAre;

struct EventsTest : testing::FormTest {
  // Five empty problems, problem 1 set up.
  void SetUp() override {
    FormTest::SetUp();
    EmptyProblems(5);
    form.SetupProblem();
    window.ClearLog();
  }
};

TEST_F(EventsTest, PreviousAndNextAnswerThePressRetryQuitAndHintTheClick) {
  struct Case {
    const char* what;
    void (*event)(Form&);
    int problem;     // CurrentProblem afterwards
    bool hintShown;  // HintShown afterwards
  };
  const Case cases[] = {
      {"press on next", [](Form& f) { f.Pressed(Control::Button2, MouseButton::mbLeft); }, 2,
       false},
      {"press on previous", [](Form& f) { f.Pressed(Control::Button1, MouseButton::mbRight); }, 5,
       false},
      {"click on next", [](Form& f) { f.Clicked(Control::Button2); }, 1, false},
      {"click on previous", [](Form& f) { f.Clicked(Control::Button1); }, 1, false},
      {"press on hint", [](Form& f) { f.Pressed(Control::Button5, MouseButton::mbLeft); }, 1,
       false},
      {"click on hint", [](Form& f) { f.Clicked(Control::Button5); }, 1, true},
      {"Enter on hint", [](Form& f) { EXPECT_TRUE(f.EnterPressed(Control::Button5)); }, 1, true},
      {"Enter on next",
       [](Form& f) { EXPECT_TRUE(f.EnterPressed(Control::Button2)) << "taken, and nothing done"; },
       1, false},
      {"Enter on the list", [](Form& f) { EXPECT_FALSE(f.EnterPressed(Control::ListBox1)); }, 1,
       false},
      {"Enter without focus", [](Form& f) { EXPECT_FALSE(f.EnterPressed(std::nullopt)); }, 1,
       false},
  };
  for (const Case& c : cases) {
    gs.CurrentProblem = 1;
    form.SetupProblem();
    c.event(form);
    EXPECT_EQ(gs.CurrentProblem, c.problem) << c.what;
    EXPECT_EQ(gs.HintShown, c.hintShown) << c.what;
  }
}

// The board is the last stop, after the hint button and before 次へ＞.
TEST_F(EventsTest, TabWalksTheOrderAndPassesOverHiddenControls) {
  auto walk = [&](std::optional<Control> from, bool back) { return form.TabTarget(from, back); };
  // The list is hidden: next, previous, retry, quit, hint, the board (no
  // control), round again.
  EXPECT_EQ(walk(Control::Button2, false), Control::Button1);
  EXPECT_EQ(walk(Control::Button4, false), Control::Button5);
  EXPECT_EQ(walk(Control::Button5, false), std::nullopt);
  EXPECT_EQ(walk(Control::Button2, true), std::nullopt);
  EXPECT_EQ(walk(Control::Button5, true), Control::Button4);
  // From the board or no control: the first forwards, the last backwards.
  EXPECT_EQ(walk(std::nullopt, false), Control::Button2);
  EXPECT_EQ(walk(std::nullopt, true), Control::Button5);
  form.sentakuClick();
  EXPECT_EQ(walk(Control::Button4, false), Control::ListBox1);
  EXPECT_EQ(walk(Control::Button5, true), Control::ListBox1);
}

TEST_F(EventsTest, ListPicksAreTheUsersClicksAndKeysOnAnOpenList) {
  form.ListClicked(2);
  EXPECT_EQ(gs.CurrentProblem, 1) << "the list is closed";
  form.MenuChosen(MenuCommand::sentaku);
  form.ListClicked(-1);
  EXPECT_TRUE(form.view().IsVisible(Control::ListBox1)) << "a click beside the entries";
  form.ListClicked(2);
  EXPECT_EQ(gs.CurrentProblem, 3);
  EXPECT_FALSE(form.view().IsVisible(Control::ListBox1));

  form.MenuChosen(MenuCommand::sentaku);
  EXPECT_EQ(form.view().ListSelected(), 2);
  form.ListKeyMoved(3);
  EXPECT_EQ(gs.CurrentProblem, 4);
  EXPECT_EQ(form.view().ListSelected(), 3);
}

TEST_F(EventsTest, TheViewReachesTheFrontEndWhenTheOutermostEventEnds) {
  window.presents = 0;
  form.Run([&] {
    form.Run([&] { form.Button5Click(); });
    EXPECT_EQ(window.presents, 0) << "an inner event hands nothing over";
  });
  EXPECT_EQ(window.presents, 1);

  // A box shows the window as it is first, and an event while it is open
  // (a timer tick) reaches the screen when it ends.
  window.presents = 0;
  window.ClearLog();
  window.onMessage = [&] { form.Run([&] { form.Button5Click(); }); };
  form.Run([&] { form.MessageBox("question", kMessageCaption, {BoxButtonSet::yesNo}); });
  EXPECT_EQ(window.presents, 3);

  // A tick after the timer stopped is not the timer's.
  form.Tick();
  EXPECT_THAT(window.log, ElementsAre("message Kuvela|yes* no|question", "visible Label3 0",
                                      "caption Label3 note 1", "visible Label3 1"));
}

TEST_F(EventsTest, AnExceptionGoesToTheErrorBoxAndTheProgramGoesOn) {
  form.Run([] { throw std::runtime_error("cell group is not a number"); });
  EXPECT_THAT(window.log, ElementsAre("error cell group is not a number"));
  form.Clicked(Control::Button5);
  EXPECT_EQ(gs.HintShown, 1);
}

TEST_F(EventsTest, TheFirstPaintIsQueuedOnceAndItsReportIsNotPaintedOver) {
  // Asked for inside a paint event, the first paint runs after it, once.
  window.ClearLog();
  form.Paint(true);
  form.Paint(true);
  EXPECT_EQ(window.later.size(), 1u) << "already queued";
  EXPECT_TRUE(window.log.empty()) << "nothing loaded or drawn inside the paint event";
  EXPECT_EQ(gs.Started, 0);
  testing::WorkingFolder folder{"kuvela-events"};  // no collection: the report opens
  int paintsInside = 0;
  window.onMessage = [&] {
    const std::size_t before = window.log.size();
    form.Paint();  // a paint while the report is open
    paintsInside += window.log.size() == before;
  };
  EXPECT_THROW(window.RunLater(), testing::ProcessEnded);
  EXPECT_EQ(paintsInside, 1) << "draws nothing";
  EXPECT_EQ(gs.Started, 1);
}

}  // namespace
}  // namespace kuvela
