// SPDX-License-Identifier: MIT
// A front end that answers its boxes and the sound's end later, as the page
// does, against one that answers at once, as a desktop's modal box and
// synchronous sound do: the same window, operation for operation, and the
// same files; and what runs while an answer is awaited.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/file_names.hpp"
#include "play/form.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"
#include "support/test_form.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::ProcessEnded;
using testing::RecordingWindow;

constexpr int kCell = 19;  // a client 333 pixels high
constexpr const char* kProgress = "--------\r\n--------\r\n";

// The mouse pressed on grid point (x, y).
void PressPoint(Form& f, int x, int y) {
  f.MouseDown(MouseButton::mbLeft, (x + 1) * kCell, (y + 1) * kCell);
}

// One game in a working folder of its own, two empty problems loaded and
// the first one set up, the window answering at once or later.
struct Game {
  explicit Game(bool later) {
    window.answerLater = later;
    form.view().SetListener(&window.trace);
    form.Create();
    form.Resized(553, 333);
    testing::WriteBytes(kProgressFileName, kProgress);
    GameState& g = form.gs();
    g.ProblemCount = 2;
    for (int n = 1; n <= 2; ++n) g.Marks[n] = MarkUnsolved;
    g.CurrentProblem = 1;
    g.Started = true;
    form.SetupProblem();
    form.DrawBoard();
    window.ClearLog();
  }

  // Answers what the window waits for, boxes with `answers` in order (OK
  // when none is left), until the game waits for nothing.
  void Settle() {
    while (form.Waiting()) {
      if (window.soundPlaying) {
        window.soundPlaying = false;
        form.SoundEnded();
      } else if (window.boxesOpen > 0) {
        --window.boxesOpen;
        const BoxAnswer a = answers.empty() ? BoxAnswer::ok : answers.front();
        if (!answers.empty()) answers.pop_front();
        form.BoxAnswered(a);
      } else {
        ADD_FAILURE() << "waits for what the window was never asked";
        return;
      }
    }
  }

  testing::WorkingFolder folder{"kuvela-answers"};
  RecordingWindow window;
  testing::TestForm form{window};
  std::deque<BoxAnswer> answers;
};

struct Scenario {
  const char* name;
  std::function<void(Game&)> prepare;
  std::vector<std::function<void(Form&)>> events;
  std::deque<BoxAnswer> answers;
  // Answered after each event; else only after the last, so that the later
  // events come while the first still waits.
  bool settleEach = true;
};

// What a scenario leaves: the window's log, whether the process ended, the
// game's dirty flag and the progress file.
std::vector<std::string> Outcome(const Scenario& s, bool later) {
  Game game(later);
  if (s.prepare) s.prepare(game);
  game.window.answers = s.answers;
  game.answers = s.answers;
  game.window.ClearLog();
  try {
    for (const auto& event : s.events) {
      event(game.form);
      if (s.settleEach) game.Settle();
    }
    game.Settle();
  } catch (const ProcessEnded&) {
  }
  std::vector<std::string> out = game.window.log;
  out.push_back("dirty " + std::to_string(game.form.gs().Dirty));
  out.push_back(fs::is_regular_file(kProgressFileName) ? testing::ReadBytes(kProgressFileName)
                                                       : "no file");
  return out;
}

void Dirty(Game& g) { g.form.gs().Dirty = true; }
void Unsavable(Game& g) {
  Dirty(g);
  fs::remove(kProgressFileName);
  fs::create_directory(kProgressFileName);
}
void SoundOff(Game& g) { g.form.MenuChosen(MenuCommand::soff); }

const auto kQuit = [](Form& f) { f.Clicked(Control::Button4); };
const auto kReset = [](Form& f) { f.MenuChosen(MenuCommand::R1); };
const auto kTick = [](Form& f) { f.Tick(); };
const auto kHint = [](Form& f) { f.Clicked(Control::Button5); };
const auto kMove = [](Form& f) { PressPoint(f, 8, 8); };

TEST(Answers, LaterAnswersLeaveTheWindowAndTheFilesAsAnswersAtOnce) {
  const Scenario scenarios[] = {
      {"a move, its sound and the reveal", nullptr, {kMove, kTick, kTick, kTick}, {}},
      {"a move with the sound off", SoundOff, {kMove, kTick, kTick}, {}},
      {"two moves",
       nullptr,
       {kMove, kTick, kTick, [](Form& f) { PressPoint(f, 3, 3); }, kTick},
       {}},
      {"quit, nothing to save", nullptr, {kQuit}, {}},
      {"quit, saved", Dirty, {kQuit}, {BoxAnswer::yes}},
      {"quit unsaved", Dirty, {kQuit}, {BoxAnswer::no}},
      {"quit cancelled", Dirty, {kQuit, kHint}, {BoxAnswer::cancel}},
      {"quit, the save fails", Unsavable, {kQuit, kHint}, {BoxAnswer::yes, BoxAnswer::ok}},
      {"close, the save fails", Unsavable, {[](Form& f) { f.CloseRequested(); }, kHint}, {}},
      {"reset refused", Dirty, {kReset, kHint}, {BoxAnswer::no}},
      {"reset", nullptr, {kMove, kTick, kTick, kReset}, {BoxAnswer::yes}},
      {"reset, the save fails", Unsavable, {kReset}, {BoxAnswer::yes}},
      {"the first paint without a collection",
       [](Game& g) {
         g.form.gs().Started = false;
         fs::remove(kProblemFileName);
       },
       {[](Form& f) { f.Paint(); }},
       {}},
      {"the board's keys",
       nullptr,
       {[](Form& f) { f.BoardFocusChanged(true); },
        [](Form& f) { f.BoardKeyPressed(BoardKey::place); },
        [](Form& f) { f.BoardKeyPressed(BoardKey::left); }, kTick, kTick,
        [](Form& f) { f.BoardKeyPressed(BoardKey::up); }},
       {},
       true},
      {"events while the sound plays", nullptr, {kMove, kHint, kTick, kHint}, {}, false},
  };
  for (const Scenario& s : scenarios) {
    const std::vector<std::string> atOnce = Outcome(s, false);
    EXPECT_EQ(Outcome(s, true), atOnce) << s.name;
    EXPECT_GT(atOnce.size(), 2u) << s.name << ": the window shows something";
  }
}

TEST(Answers, WhileTheSoundPlaysEveryEventWaitsATickOnce) {
  Game game(true);
  kMove(game.form);
  ASSERT_TRUE(game.window.soundPlaying);
  ASSERT_TRUE(game.form.Waiting());
  const std::size_t heard = game.window.log.size();
  kHint(game.form);
  kTick(game.form);
  kTick(game.form);  // the same tick, queued twice
  PressPoint(game.form, 3, 3);
  EXPECT_EQ(game.window.log.size(), heard) << "nothing runs before the sound has ended";
  EXPECT_EQ(game.form.gs().MoveCount, 1);

  game.window.soundPlaying = false;
  game.form.SoundEnded();
  // The stone's judgement, then the hint, the one tick (White's stone
  // shows as pending), and the press, refused while the reveal runs.
  EXPECT_FALSE(game.form.Waiting());
  EXPECT_TRUE(game.form.gs().HintShown);
  EXPECT_EQ(game.form.gs().RevealTick, 1);
  EXPECT_EQ(game.form.gs().MoveCount, 1);
  EXPECT_TRUE(game.form.view().TimerEnabled());
  EXPECT_EQ(game.window.log[heard], "timer 1");
}

TEST(Answers, BeneathABoxTheRevealGoesOnAndOtherInputIsDropped) {
  Game game(true);
  kMove(game.form);
  game.window.soundPlaying = false;
  game.form.SoundEnded();
  kTick(game.form);
  game.window.ClearLog();

  kReset(game.form);
  ASSERT_EQ(game.window.boxesOpen, 1);
  kHint(game.form);
  PressPoint(game.form, 3, 3);
  game.form.MenuChosen(MenuCommand::sentaku);
  EXPECT_FALSE(game.form.gs().HintShown);
  EXPECT_FALSE(game.form.view().IsVisible(Control::ListBox1));

  // White's stone and its sound beneath the box: the sound asked for there
  // is waited for as well, and the reveal ends with its end.
  kTick(game.form);
  EXPECT_EQ(game.form.gs().RevealTick, 2);
  game.window.soundPlaying = false;
  game.form.SoundEnded();
  EXPECT_FALSE(game.form.view().TimerEnabled());
  EXPECT_TRUE(game.form.Waiting()) << "the box is still open";

  game.form.BoxAnswered(BoxAnswer::no);
  EXPECT_FALSE(game.form.Waiting());
  EXPECT_EQ(game.form.gs().MoveCount, 1) << "the press beneath the box was dropped";
  game.form.BoxAnswered(BoxAnswer::yes);  // no box is open: no answer
  EXPECT_EQ(testing::ReadBytes(kProgressFileName), kProgress);
}

}  // namespace
}  // namespace kuvela
