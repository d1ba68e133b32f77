// SPDX-License-Identifier: MIT
// What the window shows, as the play logic decides it: every control's
// place, visibility and caption, the reveal timer, the sound menu's check
// marks and the problem list. The play logic owns this record and changes it
// through the operations below; the Form tells a front end what changed
// (ViewListener) and the front end keeps no record of its own.
#ifndef KUVELA_PLAY_VIEW_HPP
#define KUVELA_PLAY_VIEW_HPP

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
inline constexpr int kLabelCount = 3;

constexpr int Index(Control c) { return static_cast<int>(c); }
constexpr bool IsLabel(Control c) { return Index(c) <= Index(Control::Label3); }
constexpr bool IsPicture(Control c) { return Index(c) >= Index(Control::Image1); }

// The control's name, as the window's objects are named: "Label1" ...
const char* ControlName(Control c);

// Menu items that carry check marks: the sound submenu's ON and OFF.
enum class MenuItem { son, soff };

// The menu's commands, in the order of the menu.
enum class MenuCommand { sentaku, son, soff, R1, owari, herupu };

enum class MouseButton { mbLeft, mbRight, mbMiddle };

// Width of a label's bounds: its width follows its text, as the front end
// measures it in the label's font.
inline constexpr int kAutoWidth = -1;

// A control's place in client pixels.
struct ControlBounds {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const ControlBounds&, const ControlBounds&) = default;
};

// What changed in the window, one call a change. The Form tells a front end
// (which is a ViewListener) the net changes of an event as it ends, each
// control's caption before its bounds and its bounds before its visibility,
// and a label whose width follows its text its bounds again after a new
// caption; a list that changed comes as a clear and its entries, then its
// selection. Attached to the View itself (View::SetListener), a listener
// hears every operation as the play logic makes it, in order: the recording
// window of the tests checks the sequence of a handler there.
class ViewListener {
 public:
  virtual ~ViewListener() = default;
  virtual void OnCaption(Control /*label*/, const std::string& /*text*/) {}
  virtual void OnVisible(Control /*control*/, bool /*visible*/) {}
  virtual void OnBounds(Control /*control*/, const ControlBounds& /*bounds*/) {}
  virtual void OnTimer(bool /*enabled*/) {}
  virtual void OnChecked(MenuItem /*item*/, bool /*checked*/) {}
  virtual void OnListClear() {}
  virtual void OnListAppend(const std::string& /*entry*/) {}
  virtual void OnListSelect(int /*index*/) {}
};

class View {
 public:
  // The window as it is created: every control at its first place for the
  // first client height, the list and the four poses hidden, sound on.
  View();

  void SetListener(ViewListener* listener) { listener_ = listener; }

  // --- what the play logic changes (texts are CP932)
  void SetCaption(Control label, const std::string& text);
  void SetVisible(Control control, bool visible);
  void SetBounds(Control control, const ControlBounds& bounds);
  void SetTimerEnabled(bool enabled);  // Timer1, 600 ms
  void SetChecked(MenuItem item, bool checked);
  void ListClear();
  void ListAppend(const std::string& entry);
  void ListSetSelected(int index);

  // --- what a front end shows
  const std::string& Caption(Control label) const { return captions_[Index(label)]; }
  bool IsVisible(Control control) const { return visible_[Index(control)]; }
  const ControlBounds& Bounds(Control control) const { return bounds_[Index(control)]; }
  bool TimerEnabled() const { return timer_; }
  bool IsChecked(MenuItem item) const { return checked_[item == MenuItem::son ? 0 : 1]; }
  const std::vector<std::string>& ListEntries() const { return list_; }
  int ListSelected() const { return selected_; }
  // Goes up with every change of the entries, so that the list is told
  // again only when they changed.
  std::uint64_t ListRevision() const { return listRevision_; }

 private:
  ViewListener* listener_ = nullptr;
  std::array<std::string, kLabelCount> captions_;
  std::array<bool, kControlCount> visible_{};
  std::array<ControlBounds, kControlCount> bounds_{};
  bool timer_ = false;
  std::array<bool, 2> checked_{true, false};
  std::vector<std::string> list_;
  int selected_ = -1;
  std::uint64_t listRevision_ = 0;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_VIEW_HPP
