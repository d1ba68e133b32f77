// SPDX-License-Identifier: MIT
// What the play logic asks of a front end: to show the window as the View
// says, to put the board image on screen, and the platform's services (the
// stone sound, the help, message boxes, the end of the process). The Qt, the
// Win32 and the browser windows implement it; tests use a recording fake.
#ifndef KUVELA_PLAY_FRONT_END_HPP
#define KUVELA_PLAY_FRONT_END_HPP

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
  // `now` (before a call that blocks), else with the next paint.
  virtual void Present(const View& view, bool now) = 0;

  // The board image, the size of the client area. Every shape lands on it at
  // once.
  virtual Canvas& canvas() = 0;

  // Plays a wave file synchronously: returns when the sound has ended; plays
  // nothing while a sound is still playing; a file that cannot be played
  // gives a short default sound. Never hangs without a sound device.
  virtual void PlayWave(const std::string& file) = 0;

  // Shows the help file at its contents.
  virtual void ShowHelp() = 0;

  // An application-modal box of the kind `kind` (play/message_box.hpp:
  // BoxButtonsOf gives its buttons in order); text and caption are CP932.
  // Returns the button pressed. The buttons carry BoxButtonLabel's texts.
  virtual BoxAnswer MessageBox(const std::string& text, const std::string& caption,
                               const BoxKind& kind) = 0;

  // The standard error box for an exception that escaped a handler (CP932);
  // the program goes on.
  virtual void ShowError(const std::string& message) = 0;

  // Ends the process at once with exit status 0: no further event, no
  // saving. Never returns (a test double throws).
  [[noreturn]] virtual void EndProcess() = 0;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_FRONT_END_HPP
