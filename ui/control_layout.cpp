// SPDX-License-Identifier: MIT
#include "ui/control_layout.hpp"

#include <QWidget>
#include <algorithm>
#include <utility>

namespace kuvela {

// Keeps the wanted bounds and visibility of each control apart from its widget, and lets Sync
// bring the widgets into line. SetVisible and SetBounds record a wish and sync at once unless
// holds_ is above zero. Release syncs what has gathered and sets the count to zero, keeping the
// old one in its own holds_. Made builds a widget on first need.
ControlLayout::Release::Release(ControlLayout& layout) : layout_(layout), holds_(layout.holds_) {
  layout_.Sync();
  layout_.holds_ = 0;
}

void ControlLayout::Attach(Control control, QWidget* widget, Bounds bounds, bool visible) {
  widgets_[Index(control)] = widget;
  bounds_[Index(control)] = bounds;
  visibles_[Index(control)] = visible;
}

void ControlLayout::AttachLater(Control control, std::function<QWidget*()> make, Bounds bounds,
                                bool visible) {
  Attach(control, nullptr, bounds, visible);
  makers_[Index(control)] = std::move(make);
}

QWidget* ControlLayout::Made(Control control) {
  const int i = Index(control);
  if (!widgets_[i]) {
    // The maker is emptied as it is called, so it runs once. A control with neither widget nor
    // maker throws std::bad_function_call.
    widgets_[i] = std::exchange(makers_[i], nullptr)();
    // A new widget is hidden; inside a Hold the next Sync shows it.
    widgets_[i]->setGeometry(Target(i));
    if (holds_ == 0 && visibles_[i]) widgets_[i]->show();
  }
  return widgets_[i];
}

void ControlLayout::SetVisible(Control control, bool visible) {
  visibles_[Index(control)] = visible;
  SyncUnlessHeld();
}

void ControlLayout::SetBounds(Control control, Bounds bounds) {
  bounds_[Index(control)] = bounds;
  SyncUnlessHeld();
}

void ControlLayout::SyncUnlessHeld() {
  if (holds_ == 0) Sync();
}

QRect ControlLayout::Target(int index) const {
  const Bounds& b = bounds_[index];
  // An automatic width reads the widget's current hint, so the widget must exist by now.
  const int width = b.width == kAutoWidth ? widgets_[index]->sizeHint().width() : b.width;
  return QRect(b.left, b.top, std::max(width, 0), std::max(b.height, 0));
}

bool ControlLayout::InSync() const {
  for (int i = 0; i < kControlCount; ++i) {
    const QWidget* w = widgets_[i];
    if (!w) {
      if (visibles_[i]) return false;
      continue;
    }
    // isHidden tells what was asked of the widget itself, even while its window is not shown;
    // equal values mean a mismatch.
    if (w->isHidden() == visibles_[i] || w->geometry() != Target(i)) return false;
  }
  return true;
}

void ControlLayout::Sync() {
  for (int i = 0; i < kControlCount; ++i) {
    QWidget* w = widgets_[i];
    if (!w) {
      if (visibles_[i]) Made(static_cast<Control>(i));
      continue;
    }
    const QRect target = Target(i);
    // Placed before it is shown, so a control does not appear at its old position.
    if (w->geometry() != target) w->setGeometry(target);
    if (w->isHidden() == visibles_[i]) w->setVisible(visibles_[i]);
  }
}

}  // namespace kuvela
