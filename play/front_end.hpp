// SPDX-License-Identifier: MIT
// What the play logic asks of a front end: to apply what changed in the
// window to its widgets, to put the board image on screen, and the
// platform's services (the stone sound, the help, message boxes, the end of
// the process). The Qt, the Win32 and the browser windows implement it;
// tests use a recording fake.
//
// The Form knows what it told the front end last and tells only what
// changed, so a front end sets each change on its widget and keeps no copy
// of what it shows; an event that changes nothing causes no call but the
// board's (OnBoard), which ends every batch.
//
// A box and the sound are requests: a front end may answer at once (a
// desktop's modal box, a sound played to its end) or later, through
// Form::BoxAnswered and Form::SoundEnded (the page), and the play logic goes
// on from the answer either way. No call here waits on the front end.
#ifndef KUVELA_PLAY_FRONT_END_HPP
#define KUVELA_PLAY_FRONT_END_HPP

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "play/canvas.hpp"
#include "play/message_box.hpp"
#include "play/view.hpp"

namespace kuvela {

// What a screen reader finds on the board (CP932): every grid point's name,
// row by row from (1, 1) ("8列7行 黒"), the keyboard's cursor, the stones
// each side has left ("黒 残り4個") and the grid's cell in layout pixels.
struct BoardNames {
  std::vector<std::string> points;
  int cursorX = 0;
  int cursorY = 0;
  std::string black;
  std::string white;
  int cell = 0;
  const std::string& At(int x, int y) const { return points[(y - 1) * kBoardSize + (x - 1)]; }
  const std::string& AtCursor() const { return At(cursorX, cursorY); }
  friend bool operator==(const BoardNames&, const BoardNames&) = default;
};

class FrontEnd : public ViewListener {
 public:
  // --- told as they change: the View's changes, which every front end
  // sets on its widgets,
  void OnCaption(Control label, const std::string& text) override = 0;
  void OnVisible(Control control, bool visible) override = 0;
  void OnBounds(Control control, const ControlBounds& bounds) override = 0;
  void OnTimer(bool enabled) override = 0;
  void OnChecked(MenuItem item, bool checked) override = 0;
  void OnListClear() override = 0;
  void OnListAppend(const std::string& entry) override = 0;
  void OnListSelect(int index) override = 0;
  // and these.
  // The control that takes the keyboard focus: once, as the window opens.
  virtual void OnFocus(Control /*control*/) {}
  // What a screen reader is told as it happens: the prompt at every setup,
  // White's answer as its point and what the character then says, and the
  // verdict; the same text again is told again.
  virtual void OnAnnounce(const std::string& /*text*/) {}
  virtual void OnBoardNames(const BoardNames& /*names*/) {}
  // Ends every batch of changes: the board image's box (layout pixels) drawn
  // since the last batch, empty when nothing was drawn, reaches the screen;
  // at once when `now` (before a box or the sound, which the whole window
  // must be on screen for), else with the next paint.
  virtual void OnBoard(const PixelBox& dirty, bool now) = 0;

  // The board image, the size of the client area. Every shape lands on it at
  // once.
  virtual Canvas& canvas() = 0;

  // Runs `run` after the event under way, from the platform's event loop:
  // what a paint event must not do (open a box, change a widget) is done
  // that way.
  virtual void Later(std::function<void()> run) = 0;

  // Plays a wave file: true when the sound has ended as the call returns
  // (it was played to its end, or nothing was played because a sound is
  // still playing); false when its end comes later, as Form::SoundEnded. A
  // file that cannot be played gives a short default sound. The end comes,
  // at its latest after a few seconds, without a sound device too.
  virtual bool PlayWave(const std::string& file) = 0;

  // Shows the help file at its contents.
  virtual void ShowHelp() = 0;

  // An application-modal box of the kind `kind` (play/message_box.hpp:
  // BoxButtonsOf gives its buttons in order); text and caption are CP932.
  // The buttons carry BoxButtonLabel's texts. Returns the button pressed
  // when the box has closed as the call returns; nullopt when it stays open
  // and its answer comes later, as Form::BoxAnswered.
  virtual std::optional<BoxAnswer> MessageBox(const std::string& text, const std::string& caption,
                                              const BoxKind& kind) = 0;

  // The standard error box for an exception that escaped a handler (CP932);
  // the program goes on, and its closing is no answer the play logic takes.
  virtual void ShowError(const std::string& message) = 0;

  // Ends the process at once with exit status 0: no further event, no
  // saving. Never returns (a test double throws).
  [[noreturn]] virtual void EndProcess() = 0;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_FRONT_END_HPP
