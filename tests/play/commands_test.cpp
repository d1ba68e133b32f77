// SPDX-License-Identifier: MIT
// Navigation and the menu commands against the recording window: which
// problem previous and next choose, the locks, retry, the problem list, the
// hint, the sound items and the reset with its save on a real file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "files/progress_file.hpp"
#include "support/temp_folder.hpp"
#include "tests/play/form_fixture.hpp"

namespace kuvela {
namespace {

using ::testing::ElementsAre;

// Drives the form's command handlers directly and judges them by two records: the game state and
// the window's log of drawing and control calls. Load fills the state by hand, sets the problem
// up, draws it and then empties the log, so what a test finds there comes from its own steps.
// ExpectSetUpAndDrawn reads that log for the trace of a problem change, and needs it to begin with
// the setup. ResetTest adds a real progress file, which Load does not read, so those tests write
// file and state to agree and queue the box's answer before calling R1Click.
struct CommandsTest : testing::FormTest {
  // Problems 1..count, each with a black stone at (n, 1) so that a setup of
  // problem n shows on the board, current problem `current`.
  void Load(int count, int current, const std::set<int>& solved = {}) {
    gs.ProblemCount = count;
    for (int n = 1; n <= count; ++n) {
      // The board has 15 playable columns, so a problem above 15 puts its stone in column 1
      // instead of indexing past the border. Only problems 1 to 15 can be told apart by their
      // stone.
      gs.ProblemBoards[n][n <= 15 ? n : 1][1] = CellBlack;
      // Notes and hints carry the problem number, so a caption shows which problem it was taken
      // from.
      gs.Notes[n] = "note " + std::to_string(n);
      gs.Hints[n] = "hint " + std::to_string(n);
      gs.Solved[n] = solved.count(n) ? 1 : 0;
      gs.Marks[n] = solved.count(n) ? MarkSolved : MarkUnsolved;
    }
    gs.CurrentProblem = current;
    form.SetupProblem();
    form.DrawBoard();
    // Setup and drawing have filled the log by now; without this, a check for an empty log after a
    // refused command would fail.
    window.ClearLog();
  }

  // The log shows a setup of problem n followed by a full redraw.
  void ExpectSetUpAndDrawn(int n) {
    ASSERT_FALSE(window.log.empty());
    // Setup stops the timer before anything else, so a log that starts differently means another
    // operation ran first.
    EXPECT_EQ(window.log.front(), "timer 0");
    // Each search starts where the last one ended, so title, picture and background must come in
    // that order. The title is matched whole, and an author would lengthen it, so this helper fits
    // only problems without one.
    const auto title =
        std::find(window.log.begin(), window.log.end(),
                  "caption Label1 第"_cp932 + std::to_string(n) + "問:"_cp932 + gs.Marks[n]);
    ASSERT_NE(title, window.log.end()) << "problem " << n;
    const auto face = std::find(title, window.log.end(), "visible Image2 1");
    ASSERT_NE(face, window.log.end());
    // The background covers the whole client area, 553 by 333, which tells a full redraw from a
    // partial one.
    EXPECT_NE(std::find(face, window.log.end(), "background 0 0 553 333"), window.log.end())
        << "no redraw after the setup";
  }
};

// ------------------------------------------------------- previous and next

TEST_F(CommandsTest, PreviousAndNextSkipSolvedProblemsAndWrap) {
  enum Which { prev, next };
  struct Case {
    Which which;
    MouseButton button;
    int current;
    std::set<int> solved;
    int expected;
  };
  const MouseButton left = MouseButton::mbLeft;
  const MouseButton middle = MouseButton::mbMiddle;
  const MouseButton right = MouseButton::mbRight;
  // Left and middle skip solved problems and wrap: previous from 3 with 1 and 2 solved passes both
  // and lands on 5. When no other problem is unsolved, they move one step, as the right button
  // does throughout, so next from 3 gives 4.
  const Case cases[] = {
      {prev, left, 3, {2}, 1},
      {next, left, 3, {2}, 4},
      {prev, left, 3, {1, 2}, 5},
      {next, left, 3, {1, 2}, 4},
      {next, left, 3, {4, 5}, 1},
      {prev, left, 3, {1, 2, 4, 5}, 2},  // every other one solved: plain steps
      {next, left, 3, {1, 2, 4, 5}, 4},
      {prev, left, 3, {1, 2, 3, 4, 5}, 2},
      {next, left, 3, {1, 2, 3, 4, 5}, 4},
      {prev, left, 1, {2, 3, 4, 5}, 5},
      {next, left, 5, {1, 2, 3, 4}, 1},
      {prev, left, 1, {}, 5},
      {next, left, 5, {}, 1},
      {prev, middle, 3, {2}, 1},
      {next, middle, 3, {4}, 5},
      {prev, right, 3, {2}, 2},  // the right button steps onto solved ones
      {next, right, 3, {4}, 4},
      {prev, right, 1, {}, 5},
      {next, right, 5, {}, 1},
      {prev, right, 1, {5}, 5},
      {next, right, 5, {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.which == prev ? "previous" : "next") << " from " << c.current
                 << " with button " << static_cast<int>(c.button));
    Load(5, c.current, c.solved);
    if (c.which == prev) {
      form.Button1MouseDown(c.button);
    } else {
      form.Button2MouseDown(c.button);
    }
    EXPECT_EQ(gs.CurrentProblem, c.expected);
    // The stone at (n, 1) proves that the new problem's board was loaded, not just its number
    // stored.
    EXPECT_EQ(gs.Board[c.expected][1], CellBlack);
    ExpectSetUpAndDrawn(c.expected);
  }
}

TEST_F(CommandsTest, WithNoProblemsPreviousAndNextStayOnTheEmptyProblemOne) {
  // With a count of 0 the wrap has no last problem to go to, so the number must stay at 1 and not
  // become 0.
  Load(0, 1);
  for (MouseButton b : {MouseButton::mbLeft, MouseButton::mbRight}) {
    form.Button1MouseDown(b);
    EXPECT_EQ(gs.CurrentProblem, 1);
    form.Button2MouseDown(b);
    EXPECT_EQ(gs.CurrentProblem, 1);
  }
  EXPECT_EQ(window.captions[Control::Label1], "第1問:--------"_cp932);

  window.ClearLog();
  form.sentakuClick();
  // The selection is the current problem less one, here 0, and is set even though the list has no
  // entries.
  EXPECT_THAT(window.log, ElementsAre("list clear", "list select 0", "visible ListBox1 1"));
  EXPECT_TRUE(window.listEntries.empty());
}

TEST_F(CommandsTest, LocksRefuseNavigationRetryAndTheList) {
  for (bool timer : {true, false}) {
    SCOPED_TRACE(timer ? "reveal running" : "list shown");
    Load(5, 3);
    // Problem 3 has its own stone at (3, 1), so (1, 1) is free and the click is accepted.
    Play(1, 1);  // a stone, so that retry would act
    if (timer) {
      form.view().SetTimerEnabled(true);
    } else {
      form.view().SetVisible(Control::ListBox1, true);
    }
    window.ClearLog();
    form.Button1MouseDown(MouseButton::mbLeft);
    form.Button2MouseDown(MouseButton::mbRight);
    form.Button3Click();
    form.sentakuClick();
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(gs.CurrentProblem, 3);
    // A retry that got through would have set the count back to 0.
    EXPECT_EQ(gs.MoveCount, 1);
    // Both locks are released whichever was set, so the second pass tests the shown list alone.
    form.view().SetTimerEnabled(false);
    form.view().SetVisible(Control::ListBox1, false);
  }
}

// ------------------------------------------------------------------ retry

TEST_F(CommandsTest, RetryRestartsOnlyOnceAStoneIsDown) {
  Load(5, 2);
  form.Button3Click();
  EXPECT_TRUE(window.log.empty());

  // Five in row 1 ends the attempt; retry brings the problem back.
  gs.ProblemBoards[2][3][1] = gs.ProblemBoards[2][4][1] = gs.ProblemBoards[2][5][1] = CellBlack;
  form.SetupProblem();
  // The problem's stones at columns 2 to 5 and this one at 6 make exactly five in row 1.
  Play(6, 1);
  ASSERT_EQ(gs.Outcome, OutcomeSolved);
  ASSERT_EQ(gs.Finished, 1);
  window.ClearLog();
  form.Button3Click();
  EXPECT_EQ(gs.CurrentProblem, 2);
  EXPECT_EQ(gs.MoveCount, 0);
  EXPECT_EQ(gs.Finished, 0);
  // The stone that ends an attempt is kept in EndStoneX and EndStoneY, not on the board, so retry
  // has to clear it separately.
  EXPECT_EQ(form.EndStoneX, 0);
  ExpectSetUpAndDrawn(2);
  Play(8, 8);
  EXPECT_EQ(gs.MoveCount, 1);
}

// --------------------------------------------------------------- the list

TEST_F(CommandsTest, ListEntriesPadTheNumberAndJoinTheAuthorWithoutASpace) {
  // 109 problems cover numbers of one, two and three digits: 1 is padded to 001 and 12 to 012,
  // while 100 stays as it is. Problem n is entry n - 1.
  Load(109, 100, {12, 99});
  gs.Authors[1] = "A";
  gs.Authors[9] = "";
  gs.Authors[10] = "作者不明"_cp932;
  gs.Authors[12] = "作者不明"_cp932;
  gs.Authors[99] = "ゾロ"_cp932;
  gs.Authors[100] = "";
  gs.Authors[105] = "A";
  gs.Authors[109] = "作者不明 "_cp932;
  form.sentakuClick();

  ASSERT_EQ(window.listEntries.size(), 109u);
  EXPECT_EQ(window.listEntries[0], "第001問:--------A 作"_cp932);
  EXPECT_EQ(window.listEntries[8], "第009問:--------"_cp932);
  EXPECT_EQ(window.listEntries[9], "第010問:--------作者不明"_cp932);
  EXPECT_EQ(window.listEntries[11], "第012問:正解済み作者不明"_cp932);
  EXPECT_EQ(window.listEntries[98], "第099問:正解済みゾロ 作"_cp932);
  EXPECT_EQ(window.listEntries[99], "第100問:--------"_cp932);
  EXPECT_EQ(window.listEntries[104], "第105問:--------A 作"_cp932);
  // The name for an unknown author stands without the closing word only on an exact match. Here it
  // has a trailing space, so it is treated as an ordinary name.
  EXPECT_EQ(window.listEntries[108], "第109問:--------作者不明  作"_cp932);
  EXPECT_EQ(window.log.front(), "list clear");
  EXPECT_THAT(std::vector<std::string>(window.log.end() - 2, window.log.end()),
              ElementsAre("list select 99", "visible ListBox1 1"));
  // One clear, one line for each of the 109 entries, then the selection and the showing of the
  // list.
  EXPECT_EQ(window.log.size(), 1u + 109u + 2u);
}

TEST_F(CommandsTest, ListShowsTheMarksOfTheMomentAndPickingSetsUpTheProblem) {
  Load(5, 1);
  gs.ProblemBoards[1][2][1] = gs.ProblemBoards[1][3][1] = gs.ProblemBoards[1][4][1] = CellBlack;
  form.SetupProblem();
  Play(5, 1);  // solves problem 1
  form.sentakuClick();
  EXPECT_EQ(window.listEntries[0], "第001問:正解済み"_cp932);
  EXPECT_EQ(form.view().ListSelected(), 0);

  // Entry 3 stands for problem 4, since entries count from 0.
  form.view().ListSetSelected(3);
  window.ClearLog();
  form.ListBox1Click();
  EXPECT_EQ(window.log.front(), "visible ListBox1 0");
  // The list is hidden before the setup starts. That line is removed because ExpectSetUpAndDrawn
  // wants "timer 0" at the front.
  window.log.erase(window.log.begin());
  EXPECT_EQ(gs.CurrentProblem, 4);
  ExpectSetUpAndDrawn(4);

  // Picking the problem on the board sets it up afresh.
  Play(8, 8);
  form.sentakuClick();
  form.view().ListSetSelected(3);
  form.ListBox1Click();
  EXPECT_EQ(gs.CurrentProblem, 4);
  EXPECT_EQ(gs.MoveCount, 0);
  EXPECT_EQ(gs.Board[8][8], CellEmpty);
}

TEST_F(CommandsTest, OpeningTheGameMenuClosesTheListSoItCanBeRebuilt) {
  Load(5, 2);
  form.sentakuClick();
  form.Button2MouseDown(MouseButton::mbLeft);  // refused while the list shows
  EXPECT_EQ(gs.CurrentProblem, 2);
  // The author changes while the list is open, so the later entry shows whether the list was
  // really built again.
  gs.Authors[1] = "B";
  window.ClearLog();
  form.sentakuClick();
  // A click on the item while the list shows is refused, so the entries stay old until the list is
  // closed.
  EXPECT_TRUE(window.log.empty());

  form.gameClick();
  EXPECT_THAT(window.log, ElementsAre("visible ListBox1 0"));
  window.ClearLog();
  // With the list already hidden, opening the menu must not hide it again.
  form.gameClick();
  EXPECT_TRUE(window.log.empty());

  form.sentakuClick();
  EXPECT_EQ(window.listEntries[0], "第001問:--------B 作"_cp932);
  EXPECT_EQ(gs.CurrentProblem, 2);
}

// ------------------------------------------------------ hint and sound

TEST_F(CommandsTest, HintTogglesBetweenHintAndNoteEvenWhileLocked) {
  Load(5, 2);
  form.view().SetTimerEnabled(true);
  form.view().SetVisible(Control::ListBox1, true);
  window.ClearLog();
  form.Button5Click();
  // The label is hidden while its text changes and shown again afterwards.
  EXPECT_THAT(window.log,
              ElementsAre("visible Label3 0", "caption Label3 hint 2", "visible Label3 1"));
  EXPECT_EQ(gs.HintShown, 1);
  window.ClearLog();
  form.Button5Click();
  EXPECT_THAT(window.log,
              ElementsAre("visible Label3 0", "caption Label3 note 2", "visible Label3 1"));
  EXPECT_EQ(gs.HintShown, 0);

  // Puts the hint back up, so that the next setup has something to reset. The locks must then go,
  // or the navigation would be refused.
  form.Button5Click();
  form.view().SetTimerEnabled(false);
  form.view().SetVisible(Control::ListBox1, false);
  form.Button2MouseDown(MouseButton::mbLeft);  // a setup shows the note again
  EXPECT_EQ(gs.HintShown, 0);
  EXPECT_EQ(window.captions[Control::Label3], "note 3");
}

TEST_F(CommandsTest, SoundItemsSetDirtyOnlyOnAChange) {
  struct Step {
    const char* what;
    // The handlers are members of Form named through TestForm, so their pointers have Form's type
    // and can be called on the fixture's form.
    void (Form::*click)();
    std::vector<std::string> log;
    int dirty;
    bool sound_on;
  };
  // The steps depend on their order: each starts from the sound setting the one before it left,
  // and the first relies on sound being on.
  const Step steps[] = {
      {"ON while on", &testing::TestForm::sonClick, {}, 0, true},
      {"OFF while on", &testing::TestForm::soffClick, {"check soff 1", "check son 0"}, 1, false},
      {"OFF while off", &testing::TestForm::soffClick, {}, 0, false},
      {"ON while off", &testing::TestForm::sonClick, {"check son 1", "check soff 0"}, 1, true},
  };
  Load(5, 1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Cleared before each click, so a 1 afterwards comes from this step alone.
    gs.Dirty = false;
    window.ClearLog();
    (form.*step.click)();
    EXPECT_EQ(window.log, step.log);
    EXPECT_EQ(gs.Dirty, step.dirty);
    EXPECT_EQ(form.view().IsChecked(MenuItem::son), step.sound_on);
  }
}

// ------------------------------------------------------------------ reset

// Runs each test in a fresh working directory holding a progress file.
struct ResetTest : CommandsTest {
  testing::WorkingFolder folder{"kuvela-reset"};

  static void WriteFile(const std::string& bytes) { testing::WriteBytes(kProgressFileName, bytes); }
  static std::string ReadFile() { return testing::ReadBytes(kProgressFileName); }
};

// Both tests that use this compare it with the whole log, so a reset that also redrew or changed a
// caption would fail them.
const std::string kQuestion = "message Kuvela|yes no* question|データを初期化しますか？"_cp932;

TEST_F(ResetTest, AnsweredNoChangesNothing) {
  // The first line holds the sound setting and the marks follow, so problem n is on line n + 1.
  // The solved mark here belongs to problem 1, as in the Load below.
  const std::string before = "--------\r\n正解済み\r\n--------\r\n"_cp932;
  WriteFile(before);
  Load(2, 1, {1});
  gs.Dirty = true;
  window.answers.push_back(BoxAnswer::no);
  form.R1Click();
  EXPECT_THAT(window.log, ElementsAre(kQuestion));
  EXPECT_EQ(gs.Solved[1], 1);
  EXPECT_EQ(gs.Marks[1], MarkSolved);
  EXPECT_EQ(gs.Dirty, 1);
  EXPECT_EQ(ReadFile(), before);
}

TEST_F(ResetTest, AnsweredYesClearsEveryMarkAndRewritesTheFile) {
  WriteFile("--------\r\n正解済み\r\n--------\r\n正解済み\r\n"_cp932);
  Load(3, 3, {1, 3});
  // Turning the sound off sets Dirty and changes the file's first line, so the test can see that
  // the reset saves the setting together with the marks.
  form.soffClick();
  Play(8, 8);  // an attempt in progress is left alone
  ASSERT_EQ(gs.Dirty, 1);
  window.answers.push_back(BoxAnswer::yes);
  window.ClearLog();
  form.R1Click();

  EXPECT_THAT(window.log, ElementsAre(kQuestion));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(gs.Solved[n], 0) << n;
    EXPECT_EQ(gs.Marks[n], MarkUnsolved) << n;
  }
  EXPECT_EQ(gs.Dirty, 0);
  EXPECT_EQ(gs.CurrentProblem, 3);
  EXPECT_EQ(gs.MoveCount, 1);
  // The title was written at setup and the reset does not touch it, so it still shows the old
  // mark.
  EXPECT_EQ(window.captions[Control::Label1], "第3問:正解済み"_cp932);
  EXPECT_EQ(ReadFile(), "00000000\r\n--------\r\n--------\r\n--------\r\n");
}

TEST_F(ResetTest, WithNoProblemsEveryMarkOfTheFileIsCleared) {
  WriteFile("--------\r\n正解済み\r\n"_cp932);
  Load(0, 1);
  gs.Dirty = true;
  window.answers.push_back(BoxAnswer::yes);
  form.R1Click();
  // Dirty stays set here, unlike after a reset with problems loaded, although the marks in the
  // file are cleared.
  EXPECT_EQ(gs.Dirty, 1);
  EXPECT_EQ(ReadFile(), "--------\r\n--------\r\n");
}

// The marks of problems a shorter collection lacks are progress too: the
// reset clears them with the others.
TEST_F(ResetTest, ClearsTheMarksBeyondTheCollectionToo) {
  // Four marks follow the sound line but only two problems are loaded. Marks 3 and 4 are cleared
  // as well, even the odd token "x", and the file keeps its five lines.
  WriteFile("--------\r\n正解済み\r\n--------\r\n正解済み\r\nx\r\n"_cp932);
  Load(2, 1, {1});
  window.answers.push_back(BoxAnswer::yes);
  form.R1Click();
  EXPECT_EQ(ReadFile(), "--------\r\n--------\r\n--------\r\n--------\r\n--------\r\n");
}

}  // namespace
}  // namespace kuvela
