// SPDX-License-Identifier: MIT
// The visibility and bounds the play logic gives the window's controls, and
// when they reach the widgets. While a Hold lives (a handler or a paint is
// running) changes are only recorded, and the widgets take their net effect
// afterwards: DrawBoard's hide, move and show of the labels then moves each
// label once and shows nothing twice. With no Hold a change reaches its
// widget at once.
#ifndef KUVELA_UI_CONTROL_LAYOUT_HPP
#define KUVELA_UI_CONTROL_LAYOUT_HPP

#include <QRect>
#include <array>
#include <functional>

#include "play/window.hpp"

class QWidget;

namespace kuvela {

class ControlLayout {
 public:
  using Bounds = ControlBounds;

  // Keeps the widgets as they are while it lives; holds nest.
  class Hold {
   public:
    explicit Hold(ControlLayout& layout) : layout_(layout) { ++layout_.holds_; }
    ~Hold() { --layout_.holds_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ControlLayout& layout_;
  };

  // Brings the widgets in line and lifts every Hold while it lives: the
  // handlers that a modal box's own event loop runs (a timer tick) act at
  // once, as they do outside any handler.
  class Release {
   public:
    explicit Release(ControlLayout& layout);
    ~Release() { layout_.holds_ = holds_; }
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

   private:
    ControlLayout& layout_;
    int holds_;
  };

  // Gives `control` its widget, with the state it starts from. Every control
  // has one before the first Sync.
  void Attach(Control control, QWidget* widget, Bounds bounds, bool visible);
  // Gives `control` a widget that `make` builds the first time the control
  // is shown or Made; until then it has a state and no widget.
  void AttachLater(Control control, std::function<QWidget*()> make, Bounds bounds, bool visible);
  // The control's widget, or null while it is not built.
  QWidget* widget(Control control) const { return widgets_[Index(control)]; }
  // The control's widget, built and in line with the layout if it was not.
  QWidget* Made(Control control);

  void SetVisible(Control control, bool visible);
  bool IsVisible(Control control) const { return visibles_[Index(control)]; }
  void SetBounds(Control control, Bounds bounds);

  bool Held() const { return holds_ > 0; }
  // Brings the widgets in line unless a Hold lives: for a change the layout
  // does not record, such as a new text that an auto-width label follows.
  void SyncUnlessHeld();
  // Brings the widgets in line now; a widget already in line is not
  // touched, so an unchanged layout causes no further paint.
  void Sync();
  bool InSync() const;

 private:
  static constexpr int Index(Control control) { return static_cast<int>(control); }
  QRect Target(int index) const;

  std::array<QWidget*, kControlCount> widgets_{};
  std::array<std::function<QWidget*()>, kControlCount> makers_{};
  std::array<bool, kControlCount> visibles_{};
  std::array<Bounds, kControlCount> bounds_{};
  int holds_ = 0;
};

}  // namespace kuvela

#endif  // KUVELA_UI_CONTROL_LAYOUT_HPP
