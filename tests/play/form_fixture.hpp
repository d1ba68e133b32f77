// SPDX-License-Identifier: MIT
// The play logic against the recording window, as the play tests drive it:
// a fresh game state, a client 333 pixels high (CellSize 19, so grid point
// (x, y) is centred at pixel (19(x + 1), 19(y + 1))), every problem
// unsolved.
#ifndef KUVELA_TESTS_PLAY_FORM_FIXTURE_HPP
#define KUVELA_TESTS_PLAY_FORM_FIXTURE_HPP

#include <gtest/gtest.h>

#include <string>

#include "play/form.hpp"
#include "support/recording_window.hpp"
#include "support/test_form.hpp"

namespace kuvela::testing {

struct FormTest : ::testing::Test {
  static constexpr int kCell = 19;

  RecordingWindow window;
  testing::TestForm form{window};
  GameState& gs = form.gs();

  void SetUp() override {
    InitGameState(gs);
    form.view().SetListener(&window.trace);
    form.Resized(553, 333);
    window.ClearLog();
    for (int n = 0; n < kProblemSlots; ++n) gs.Marks[n] = MarkUnsolved;
  }

  bool TimerOn() const { return form.view().TimerEnabled(); }

  // `count` problems on an empty board, each with a note and a hint of its
  // own ("note 2", "hint 2"), the first of them current.
  void EmptyProblems(int count) {
    gs.ProblemCount = count;
    gs.CurrentProblem = 1;
    for (int n = 1; n <= count; ++n) {
      gs.Notes[n] = "note " + std::to_string(n);
      gs.Hints[n] = "hint " + std::to_string(n);
    }
  }

  // A click at the pixel centre of grid point (x, y).
  void Click(int x, int y) { form.PlayBlackMove((x + 1) * kCell, (y + 1) * kCell); }

  // A click, then the reveal ticks for as long as the timer runs.
  void Play(int x, int y) {
    Click(x, y);
    for (int i = 0; i < 3 && TimerOn(); ++i) form.Timer1Timer();
  }
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_PLAY_FORM_FIXTURE_HPP
