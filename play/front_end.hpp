// SPDX-License-Identifier: MIT
// What the play logic asks of a front end: to show the window as the View
// says, to put the board image on screen, and the platform's services (the
// stone sound, the help, message boxes, the end of the process). The Qt, the
// Win32 and the browser windows implement it; tests use a recording fake.
//
// A box and the sound are requests: a front end may answer at once (a
// desktop's modal box, a sound played to its end) or later, through
// Form::BoxAnswered and Form::SoundEnded (the page), and the play logic goes
// on from the answer either way. No call here waits on the front end.
#ifndef KUVELA_PLAY_FRONT_END_HPP
#define KUVELA_PLAY_FRONT_END_HPP

#include <optional>
#include <string>

#include "play/canvas.hpp"
#include "play/message_box.hpp"
#include "play/view.hpp"

namespace kuvela {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Brings every widget, the timer and the check marks in line with `view`,
  // touching only what differs from what is shown, so an unchanged view
  // causes no paint; then the board image reaches the screen: at once when
  // `now` (before a box or the sound), else with the next paint.
  virtual void Present(const View& view, bool now) = 0;

  // The board image, the size of the client area. Every shape lands on it at
  // once.
  virtual Canvas& canvas() = 0;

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
