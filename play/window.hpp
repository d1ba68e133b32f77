// The window operations the play logic issues, named after the controls of
// the main window. The Qt window implements them; tests use a recording
// fake. Every operation takes effect at once.
#ifndef KUVELA_PLAY_WINDOW_HPP
#define KUVELA_PLAY_WINDOW_HPP

#include <string>

#include "files/file_host.hpp"
#include "play/canvas.hpp"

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

inline constexpr const char* kSoundFileName = "kuvela31.wav";

class Window : public FileHost {
 public:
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

  bool SoundOn() const override { return IsChecked(MenuItem::son); }
  void SetSoundOn(bool on) override {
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
