// SPDX-License-Identifier: MIT
#include "play/view.hpp"

#include "play/layout.hpp"

namespace kuvela {

// Holds the window's state as plain values and reports changes to one optional listener. Each
// setter stores first and notifies afterwards, so a listener reading the View back finds the
// change already made. ControlName and the arrays are indexed by the enum's value, so the name
// table must keep the order of Control.
const char* ControlName(Control c) {
  static const char* const kNames[kControlCount] = {
      "Label1",  "Label2",   "Label3", "Button1", "Button2", "Button3", "Button4",
      "Button5", "ListBox1", "Image1", "Image2",  "Image3",  "Image4",  "Image5"};
  return kNames[Index(c)];
}

// The list box and Image2 to Image5 are left out of the loop and stay hidden, as visible_ starts
// all false.
View::View() : captions_{"Label1", "Label2", "Label3"} {
  bounds_ = LayoutFor(kInitialClientHeight).bounds;
  for (Control c :
       {Control::Label1, Control::Label2, Control::Label3, Control::Button1, Control::Button2,
        Control::Button3, Control::Button4, Control::Button5, Control::Image1})
    visible_[Index(c)] = true;
}

void View::SetCaption(Control label, const std::string& text) {
  // captions_ has a slot for each label only; another control's index would run past its end.
  if (!IsLabel(label)) return;
  captions_[Index(label)] = text;
  if (listener_) listener_->OnCaption(label, text);
}

void View::SetVisible(Control control, bool visible) {
  visible_[Index(control)] = visible;
  if (listener_) listener_->OnVisible(control, visible);
}

void View::SetBounds(Control control, const ControlBounds& bounds) {
  bounds_[Index(control)] = bounds;
  if (listener_) listener_->OnBounds(control, bounds);
}

void View::SetTimerEnabled(bool enabled) {
  timer_ = enabled;
  if (listener_) listener_->OnTimer(enabled);
}

void View::SetChecked(MenuItem item, bool checked) {
  checked_[item == MenuItem::son ? 0 : 1] = checked;
  if (listener_) listener_->OnChecked(item, checked);
}

void View::ListClear() {
  list_.clear();
  // The old index would refer to an entry that is gone.
  selected_ = -1;
  ++listRevision_;
  if (listener_) listener_->OnListClear();
}

void View::ListAppend(const std::string& entry) {
  list_.push_back(entry);
  ++listRevision_;
  if (listener_) listener_->OnListAppend(entry);
}

void View::ListSetSelected(int index) {
  // With three entries, 2 is kept while 3 or -1 stores -1, so append entries before selecting one.
  selected_ = index >= 0 && index < static_cast<int>(list_.size()) ? index : -1;
  if (listener_) listener_->OnListSelect(index);
}

}  // namespace kuvela
