// SPDX-License-Identifier: MIT
// The window operations the play logic issues, named after the controls of
// the main window. The Qt window implements them; tests use a recording
// fake. Every operation takes effect at once.
#ifndef KUVELA_PLAY_WINDOW_HPP
#define KUVELA_PLAY_WINDOW_HPP

#include <string>

#include "files/file_names.hpp"
#include "play/canvas.hpp"
#include "play/message_box.hpp"

namespace kuvela {

enum class Control {
  Label1,    // problem title line
  Label2,    // prompt and verdict
  Label3,    // note or hint
  Button1,   // previous
  Button2,   // next
  Button3,   // retry
  Button4,   // quit
  Button5,   // hint
  ListBox1,  // problem list
  Image1,    // the face slot's first target, holds no picture
  Image2,    // waiting pose A
  Image3,    // waiting pose B
  Image4,    // failure
  Image5,    // success
};

// The number of controls; Image5 is the last of them.
inline constexpr int kControlCount = static_cast<int>(Control::Image5) + 1;

// Menu items that carry check marks: the sound submenu's ON and OFF.
enum class MenuItem { son, soff };

enum class MouseButton { mbLeft, mbRight, mbMiddle };

// Width for SetBounds on a label: its width follows its text.
inline constexpr int kAutoWidth = -1;

// A control's place in client pixels; a width of kAutoWidth follows the
// control's text.
struct ControlBounds {
  int left = 0, top = 0, width = 0, height = 0;
};

// Every control's place and visibility as the window is created, laid out
// for the initial client height; DrawBoard redoes the layout on every resize
// and paint. Both front ends create their controls from this table.
struct ControlDesign {
  Control control;
  ControlBounds bounds;
  bool visible;
};
inline constexpr ControlDesign kControlDesign[kControlCount] = {
    {Control::Label1, {332, 193, kAutoWidth, 19}, true},
    {Control::Label2, {332, 174, kAutoWidth, 19}, true},
    {Control::Label3, {380, 214, kAutoWidth, 19}, true},
    {Control::Button1, {332, 231, 66, 24}, true},
    {Control::Button2, {399, 231, 66, 24}, true},
    {Control::Button3, {332, 258, 66, 24}, true},
    {Control::Button4, {399, 258, 66, 24}, true},
    {Control::Button5, {332, 210, 38, 19}, true},
    {Control::ListBox1, {57, 57, 209, 247}, false},
    {Control::Image1, {332, 57, 114, 114}, true},
    {Control::Image2, {332, 57, 114, 114}, false},
    {Control::Image3, {332, 57, 114, 114}, false},
    {Control::Image4, {332, 57, 114, 114}, false},
    {Control::Image5, {332, 57, 114, 114}, false},
};

class Window {
 public:
  virtual ~Window() = default;

  virtual void SetCaption(Control label, const std::string& text) = 0;  // CP932
  virtual void SetVisible(Control control, bool visible) = 0;
  virtual bool IsVisible(Control control) const = 0;
  virtual void SetBounds(Control control, int left, int top, int width, int height) = 0;

  virtual void SetTimerEnabled(bool enabled) = 0;  // Timer1, 600 ms
  virtual bool TimerEnabled() const = 0;

  virtual bool IsChecked(MenuItem item) const = 0;
  virtual void SetChecked(MenuItem item, bool checked) = 0;

  virtual void ListClear() = 0;
  virtual void ListAppend(const std::string& entry) = 0;  // CP932
  virtual void ListSetSelected(int index) = 0;
  virtual int ListSelected() const = 0;

  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual Canvas& canvas() = 0;

  // Plays a wave file synchronously: returns when the sound has ended; plays
  // nothing while a sound is still playing; a file that cannot be played
  // gives a short default sound. Never hangs without a sound device.
  virtual void PlayWave(const std::string& file) = 0;

  // Shows the help file at its contents.
  virtual void ShowHelp() = 0;

  // An application-modal box; text and caption are CP932, flags MB_...
  // Returns the button pressed (IDOK, IDYES, ...).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;

  // Ends the process at once with exit status 0: no further event, no
  // saving. Never returns (a test fake throws).
  [[noreturn]] virtual void EndProcess() = 0;

  // Sound is on while the ON item carries its check mark.
  virtual bool SoundOn() const { return IsChecked(MenuItem::son); }
  // on: ON checked and OFF unchecked; off: the reverse.
  virtual void SetSoundOn(bool on) {
    if (on) {
      SetChecked(MenuItem::son, true);
      SetChecked(MenuItem::soff, false);
    } else {
      SetChecked(MenuItem::soff, true);
      SetChecked(MenuItem::son, false);
    }
  }
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_WINDOW_HPP
