// SPDX-License-Identifier: MIT
// The window's events: which handler each one runs, and when the View
// reaches the screen.
#include "play/form.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <utility>

#include "core/board.hpp"
#include "files/file_names.hpp"

namespace kuvela {

Form::Form(FrontEnd& frontEnd) : fe_(frontEnd), gs_(std::make_unique<GameState>()) {}

void Form::ShowInFaceSlot(Control picture) {
  view_.SetVisible(Image1, false);
  Image1 = picture;
  view_.SetVisible(Image1, true);
}

bool Form::InputLocked() const {
  return view_.TimerEnabled() || view_.IsVisible(Control::ListBox1);
}

void Form::Run(const std::function<void()>& body) {
  // Changes reach the widgets as their net effect when the outermost event
  // ends: SetupProblem's hide, retitle and show of the labels then moves
  // and shows each label once, and a paint never causes another paint.
  ++depth_;
#if defined(__cpp_exceptions)
  try {
    body();
  } catch (const std::exception& e) {
    const int depth = depth_;
    depth_ = 0;
    Present(true);
    if (inPaintEvent_) {
      fe_.Later([this, message = std::string(e.what())] { fe_.ShowError(message); });
    } else {
      fe_.ShowError(e.what());
    }
    depth_ = depth;
  }
#else
  // Built without exceptions (the browser page): the layers beneath report
  // by value, and what could still throw, an allocation that fails, ends
  // the module instead.
  body();
#endif
  if (--depth_ == 0) Present(false);
}

void Form::Present(bool now) {
  if (inPaintEvent_) {
    // A widget changed inside a paint event would ask for another paint:
    // the change reaches the widgets after this one, and the paint itself
    // shows the image.
    if (!presentQueued_ && TellChanges(false)) {
      presentQueued_ = true;
      fe_.Later([this] {
        presentQueued_ = false;
        Present(false);
      });
    }
    return;
  }
  TellChanges(true);
  fe_.OnBoard(std::exchange(drawn_, {}), now);
}

void Form::TellAllAgain() { told_.all = false; }

bool Form::TellChanges(bool tell) {
  Told& t = told_;
  const bool all = !t.all;
  bool changed = false;
  // `differs` says whether the front end's state is not the View's yet;
  // `apply` tells it and keeps what it was told.
  const auto change = [&](bool differs, auto&& apply) {
    if (!differs && !all) return;
    changed = true;
    if (tell) apply();
  };
  if (view_.ListRevision() != t.listRevision) {
    change(true, [&] {
      fe_.OnListClear();
      for (const std::string& entry : view_.ListEntries()) fe_.OnListAppend(entry);
      t.listRevision = view_.ListRevision();
      t.selected = -2;  // a list filled again is selected again
    });
  }
  if (view_.ListSelected() != t.selected) {
    change(true, [&] {
      t.selected = view_.ListSelected();
      fe_.OnListSelect(t.selected);
    });
  }
  for (int i = 0; i < kControlCount; ++i) {
    const Control c = static_cast<Control>(i);
    bool captioned = false;
    if (IsLabel(c)) {
      change(t.captions[i] != view_.Caption(c), [&] {
        t.captions[i] = view_.Caption(c);
        fe_.OnCaption(c, t.captions[i]);
        captioned = true;
      });
    }
    // A label as wide as its text is measured again for a new text.
    const ControlBounds& b = view_.Bounds(c);
    change(!(t.bounds[i] == b) || (captioned && b.width == kAutoWidth), [&] {
      t.bounds[i] = b;
      fe_.OnBounds(c, b);
    });
    change(t.visible[i] != view_.IsVisible(c), [&] {
      t.visible[i] = view_.IsVisible(c);
      fe_.OnVisible(c, t.visible[i]);
    });
  }
  change(t.timer != view_.TimerEnabled(), [&] {
    t.timer = view_.TimerEnabled();
    fe_.OnTimer(t.timer);
  });
  for (MenuItem item : {MenuItem::son, MenuItem::soff}) {
    bool& shown = t.checked[item == MenuItem::son ? 0 : 1];
    change(shown != view_.IsChecked(item), [&] {
      shown = view_.IsChecked(item);
      fe_.OnChecked(item, shown);
    });
  }
  if (!tell) return changed || announcementRevision_ != t.announcement;
  {
    // What a reader finds on the board changes no widget that would ask
    // for a paint: it is worked out only for a batch that is told.
    BoardNames names = NamesNow();
    if (all || !(names == t.names)) {
      t.names = std::move(names);
      fe_.OnBoardNames(t.names);
    }
    if (announcementRevision_ != t.announcement) {
      t.announcement = announcementRevision_;
      fe_.OnAnnounce(announcement_);
    }
    t.all = true;
  }
  return changed;
}

BoardNames Form::NamesNow() const {
  BoardNames n;
  n.points.reserve(kBoardSize * kBoardSize);
  for (int y = 1; y <= kBoardSize; ++y)
    for (int x = 1; x <= kBoardSize; ++x) n.points.push_back(PointName(x, y));
  n.cursorX = cursorX_;
  n.cursorY = cursorY_;
  n.black = PanelName(Panel::black);
  n.white = PanelName(Panel::white);
  n.cell = layout_.cell;
  return n;
}

void Form::Drew(const PixelBox& box) {
  PixelBox& d = drawn_;
  if (d.left >= d.right) {
    d = box;
    return;
  }
  d = {std::min(d.left, box.left), std::min(d.top, box.top), std::max(d.right, box.right),
       std::max(d.bottom, box.bottom)};
}

void Form::Create() {
  Run([this] { FormCreate(); });
  fe_.OnFocus(kFirstFocus);
}

void Form::Resized(int clientWidth, int clientHeight) {
  if (HeldBack([=, this] { Resized(clientWidth, clientHeight); }, true)) return;
  Run([&] {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    layout_ = LayoutFor(clientHeight);
    // In the order the controls are laid out: the buttons, then the labels,
    // the pictures and the list.
    static constexpr Control kLaidOut[] = {
        Control::Button1, Control::Button2, Control::Button3, Control::Button4, Control::Button5,
        Control::Label1,  Control::Label2,  Control::Label3,  Control::Image2,  Control::Image3,
        Control::Image4,  Control::Image5,  Control::Image1,  Control::ListBox1};
    for (Control c : kLaidOut) view_.SetBounds(c, layout_.bounds[Index(c)]);
    FormResize();
  });
}

void Form::Paint(bool inPaintEvent) {
  if (inPaintEvent && !gs_->Started) {
    // The first paint's loading, setup and report run outside the paint
    // event: a modal box must not open inside it.
    if (!firstPaintQueued_) {
      firstPaintQueued_ = true;
      fe_.Later([this] { Paint(); });
    }
    return;
  }
  if (HeldBack([this] { Paint(); }, true)) return;
  if (inFirstPaint_) return;
  // What a paint event draws it shows itself.
  struct PaintEvent {
    Form& f;
    ~PaintEvent() {
      if (!f.inPaintEvent_) return;
      f.inPaintEvent_ = false;
      f.drawn_ = {};
    }
  } paintEvent{*this};
  inPaintEvent_ = inPaintEvent;
  Run([this] {
    struct Clear {
      Form& f;
      ~Clear() {
        // The load report stays open, as the first paint's, until the
        // process ends with its answer.
        if (!f.boxes_.empty()) return;
        f.inFirstPaint_ = false;
        f.firstPaintQueued_ = false;
      }
    } clear{*this};
    inFirstPaint_ = !gs_->Started;
    FormPaint();
  });
}

void Form::MouseDown(MouseButton button, int x, int y) {
  if (HeldBack([=, this] { MouseDown(button, x, y); }, false)) return;
  Run([&] { FormMouseDown(button, x, y); });
}

void Form::Pressed(Control control, MouseButton button) {
  if (HeldBack([=, this] { Pressed(control, button); }, false)) return;
  if (control == Control::Button1) Run([&] { Button1MouseDown(button); });
  if (control == Control::Button2) Run([&] { Button2MouseDown(button); });
}

void Form::Clicked(Control control) {
  if (HeldBack([=, this] { Clicked(control); }, false)) return;
  switch (control) {
    case Control::Button3:
      Run([this] { Button3Click(); });
      break;
    case Control::Button4:
      Run([this] { Button4Click(); });
      break;
    case Control::Button5:
      Run([this] { Button5Click(); });
      break;
    default:
      break;  // previous and next act on the press alone
  }
}

bool Form::EnterPressed(std::optional<Control> focused) {
  if (!focused) return false;
  switch (*focused) {
    case Control::Button3:
    case Control::Button4:
    case Control::Button5:
      Clicked(*focused);  // held back as a click is
      return true;
    case Control::Button1:
    case Control::Button2:
      return true;
    default:
      return false;
  }
}

std::optional<Control> Form::TabTarget(std::optional<Control> focused, bool back) const {
  // The stops: kTabOrder's controls, then the board (nullopt).
  constexpr int n = static_cast<int>(std::size(kTabOrder)) + 1;
  auto stop = [](int i) -> std::optional<Control> {
    if (i == n - 1) return std::nullopt;
    return kTabOrder[i];
  };
  int at = n - 1;
  for (int i = 0; i + 1 < n; ++i)
    if (focused && kTabOrder[i] == *focused) at = i;
  for (int step = 1; step <= n; ++step) {
    const std::optional<Control> c = stop((at + (back ? n - step : step)) % n);
    if (!c || view_.IsVisible(*c)) return c;
  }
  return std::nullopt;
}

void Form::BoardFocusChanged(bool focused) {
  if (HeldBack([=, this] { BoardFocusChanged(focused); }, true)) return;
  if (focused == boardFocused_) return;
  Run([&] {
    boardFocused_ = focused;
    CursorChanged();
  });
}

bool Form::BoardKeyPressed(BoardKey key) {
  if (HeldBack([=, this] { BoardKeyPressed(key); }, false)) return true;
  Run([&] {
    int x = cursorX_;
    int y = cursorY_;
    switch (key) {
      case BoardKey::left:
        --x;
        break;
      case BoardKey::right:
        ++x;
        break;
      case BoardKey::up:
        --y;
        break;
      case BoardKey::down:
        ++y;
        break;
      case BoardKey::place: {
        // A click at the point's centre, with every rule of a click.
        const int c = layout_.cell;
        if (c > 0) FormMouseDown(MouseButton::mbLeft, (cursorX_ + 1) * c, (cursorY_ + 1) * c);
        return;
      }
    }
    // The cursor stops at the board's edge.
    if (!IsPlayable(x, y)) return;
    cursorX_ = x;
    cursorY_ = y;
    CursorChanged();
  });
  return true;
}

void Form::CursorChanged() {
  if (view_.TimerEnabled()) {
    cursorRedrawDue_ = true;
    return;
  }
  DrawBoard();
}

void Form::ListClicked(int index) {
  if (HeldBack([=, this] { ListClicked(index); }, false)) return;
  if (index < 0 || !view_.IsVisible(Control::ListBox1)) return;
  Run([&] {
    view_.ListSetSelected(index);
    ListBox1Click();
  });
}

// The keyboard's move is a pick as a click is.
void Form::ListKeyMoved(int index) { ListClicked(index); }

void Form::MenuChosen(MenuCommand command) {
  if (HeldBack([=, this] { MenuChosen(command); }, false)) return;
  Run([this, command] {
    switch (command) {
      case MenuCommand::sentaku:
        sentakuClick();
        break;
      case MenuCommand::son:
        sonClick();
        break;
      case MenuCommand::soff:
        soffClick();
        break;
      case MenuCommand::R1:
        R1Click();
        break;
      case MenuCommand::owari:
        owariClick();
        break;
      case MenuCommand::herupu:
        herupuClick();
        break;
    }
  });
}

void Form::GameMenuOpening() {
  if (HeldBack([this] { GameMenuOpening(); }, false)) return;
  Run([this] { gameClick(); });
}

void Form::Tick() {
  if (HeldBack([this] { Tick(); }, true, true)) return;
  // A tick queued before the timer stopped is not the timer's.
  if (view_.TimerEnabled())
    Run([this] {
      Timer1Timer();
      DrawCursorAfterReveal();
    });
}

void Form::DrawCursorAfterReveal() {
  if (cursorRedrawDue_ && !view_.TimerEnabled()) {
    cursorRedrawDue_ = false;
    DrawBoard();
  }
}

void Form::CloseRequested() {
  if (HeldBack([this] { CloseRequested(); }, false)) return;
  Run([this] { FormCloseQuery(); });
}

bool Form::Waiting() const { return !boxes_.empty() || sound_.has_value(); }

bool Form::HeldBack(std::function<void()> again, bool runsBeneathBox, bool tick) {
  if (sound_) {
    // The sound plays as the desktop's does, holding the events up.
    if (!tick ||
        std::none_of(held_.begin(), held_.end(), [](const HeldEvent& e) { return e.tick; }))
      held_.push_back({std::move(again), tick});
    return true;
  }
  return !boxes_.empty() && !runsBeneathBox;
}

void Form::RunHeldEvents() {
  while (!Waiting() && !held_.empty()) {
    const std::function<void()> run = std::move(held_.front().run);
    held_.pop_front();
    run();
  }
}

void Form::PlayStoneSound(AfterSound then) {
  if (view_.IsChecked(MenuItem::son)) {
    // The stone just drawn must be on screen while the sound plays.
    PresentNow();
    if (!fe_.PlayWave(kSoundFileName)) {
      sound_ = then;
      return;
    }
  }
  GoOn(then);
}

void Form::SoundEnded() {
  if (!sound_) return;
  const AfterSound then = *sound_;
  sound_.reset();
  Run([&] {
    GoOn(then);
    // White's stone ends the reveal once its sound has ended.
    DrawCursorAfterReveal();
  });
  RunHeldEvents();
}

void Form::GoOn(AfterSound then) {
  switch (then) {
    case AfterSound::blackMove:
      BlackMoveHeard(heard_);
      break;
    case AfterSound::whiteStone:
      WhiteStoneHeard();
      break;
  }
}

void Form::MessageBox(const std::string& text, const std::string& caption, const BoxKind& kind,
                      AfterBox then) {
  PresentNow();
  // Handlers that run while the box is open (a timer tick) reach the
  // screen at once.
  const int depth = depth_;
  depth_ = 0;
  const std::optional<BoxAnswer> answer = fe_.MessageBox(text, caption, kind);
  depth_ = depth;
  if (!answer) {
    boxes_.push_back(then);
    return;
  }
  GoOn(then, *answer);
}

void Form::BoxAnswered(BoxAnswer answer) {
  if (boxes_.empty()) return;
  const AfterBox then = boxes_.back();
  boxes_.pop_back();
  Run([&] { GoOn(then, answer); });
  RunHeldEvents();
}

void Form::GoOn(AfterBox then, BoxAnswer answer) {
  switch (then) {
    case AfterBox::nothing:
      break;
    case AfterBox::end:
      EndProcess();
    case AfterBox::saveQuestion:
      SaveQuestionAnswered(answer);
      break;
    case AfterBox::resetQuestion:
      ResetQuestionAnswered(answer);
      break;
  }
}

void Form::EndProcess() {
  fe_.EndProcess();
  std::abort();  // not reached: the front end ends the process
}

void Form::SetSoundOn(bool on) {
  view_.SetChecked(on ? MenuItem::son : MenuItem::soff, true);
  view_.SetChecked(on ? MenuItem::soff : MenuItem::son, false);
}

}  // namespace kuvela
