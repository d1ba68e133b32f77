// SPDX-License-Identifier: MIT
// The play scenarios of tests/scenarios/play.txt in the real Qt window,
// offscreen, through QTest's mouse and key events: the collection and the
// progress file written into a temporary folder, the game started there,
// the steps played in turn.
//
// Each scenario runs in a child process, as the program ends its process on
// every way out; what the steps after its end expect (the progress file) is
// checked here. The steps run from timers, so they go on inside the modal
// loop of a message box as well as the window's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "support/scenario.hpp"
#include "support/temp_folder.hpp"
#include "ui/tform1.hpp"

namespace kuvela {
namespace {

using testing::Scenario;
using testing::Step;
using testing::StepKind;
using testing::Stone;

const std::vector<Scenario>& Scenarios() { return testing::ScenariosOf(KUVELA_SCENARIOS); }

// A failure inside the child ends it with status 2 and says why on stderr.
[[noreturn]] void Fail(const Step& step, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", testing::Describe(step).c_str(), why.c_str());
  std::fflush(stderr);
  std::_Exit(2);
}

class Player : public testing::Actions {
 public:
  Player(TForm1& w, const std::vector<Step>& steps) : w_(w), steps_(steps) {}

  void Start() {
    since_.start();
    auto* timer = new QTimer(&w_);
    QObject::connect(timer, &QTimer::timeout, [this] { Tick(); });
    timer->start(20);
  }

 private:
  static constexpr int kReachMs = 10000;

  Control ControlNamed(const Step& s) {
    for (int k = 0; k < kControlCount; ++k)
      if (s.name == ControlName(static_cast<Control>(k))) return static_cast<Control>(k);
    Fail(s, "no control " + s.name);
  }

  QString Caption(Control c) {
    QWidget* widget = w_.widget(c);
    if (auto* l = qobject_cast<QLabel*>(widget)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) return b->text();
    return {};
  }

  QPoint Point(int x, int y) {
    const int c = w_.form().layout().cell;
    return {(x + 1) * c, (y + 1) * c};
  }

  // Off the grid lines, the star points, the black stone's highlight (upper
  // left) and the white stone's shadow (lower right).
  bool StoneIs(const Step& s) {
    const int d = std::max(3, w_.form().layout().cell / 4);
    const QImage& image = w_.boardImage();
    const QRgb lower = image.pixel(Point(s.x, s.y) + QPoint(d, d));
    const QRgb upper = image.pixel(Point(s.x, s.y) - QPoint(d, d));
    const bool black = qGray(lower) < 40;
    const bool white = upper == qRgb(255, 255, 255);
    if (s.stone == Stone::black) return black;
    if (s.stone == Stone::white) return white;
    return !black && !white;
  }

  QMessageBox* Box() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

  QAbstractButton* BoxButton(const Step& s) {
    QMessageBox* box = Box();
    if (!box) return nullptr;
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QString::fromStdString(s.name)) return b;
    return nullptr;
  }

  bool BoxIs(const Step& s) {
    QMessageBox* box = Box();
    if (!box) return false;
    QStringList labels, want;
    for (QAbstractButton* b : box->buttons()) labels << b->text();
    for (const std::string& b : s.buttons) want << QString::fromStdString(b);
    labels.sort();
    want.sort();
    const QString def = box->defaultButton() ? box->defaultButton()->text() : QString();
    return box->windowTitle() == QString::fromStdString(s.text) &&
           box->text() == QString::fromStdString(s.boxText) && labels == want &&
           def == QString::fromStdString(s.defaultButton);
  }

  std::string BoxSeen() {
    QMessageBox* box = Box();
    if (!box) return "no box";
    QStringList labels;
    for (QAbstractButton* b : box->buttons()) labels << b->text();
    return (box->windowTitle() + " | " + box->text() + " | " + labels.join(' ')).toStdString();
  }

  std::string ReadProgress() { return testing::ReadBytes(kProgressFileName); }

  bool CursorOn(int x, int y) {
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w_.surface());
    return board && board->text(QAccessible::Name).startsWith(QString("%1列%2行 ").arg(x).arg(y));
  }

  Qt::MouseButton MouseButtonOf(const Step& s) {
    if (s.text == "right") return Qt::RightButton;
    if (s.text == "middle") return Qt::MiddleButton;
    return Qt::LeftButton;
  }

  void Key(const Step& s) override {
    static const std::vector<std::pair<std::string, Qt::Key>> keys = {
        {"Tab", Qt::Key_Tab},     {"Shift+Tab", Qt::Key_Backtab},
        {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
        {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}};
    for (const auto& [name, key] : keys) {
      if (name == s.name) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return;
      }
    }
    Fail(s, "no key " + s.name);
  }

  // The Game menu opened from the menu bar, the item clicked in it.
  void Menu(const Step& s) override {
    QMenuBar* bar = w_.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w_.menuAction("game")).center());
    QMenu* menu = w_.gameMenu();
    if (!QTest::qWaitFor([&] { return menu->isVisible(); }, kReachMs)) Fail(s, "no Game menu");
    QAction* item = w_.menuAction(s.name.c_str());
    if (!item) Fail(s, "no menu item " + s.name);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }

  void Pick(int entry) override {
    auto* list = qobject_cast<QListWidget*>(w_.widget(Control::ListBox1));
    if (!list || entry > list->count()) Fail(steps_[at_], "no such entry");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(entry - 1)).center());
  }

  // What to wait for once the step's action is done.
  std::function<bool()> After(const Step& s) {
    if (s.kind == StepKind::click) return [this] { return !w_.TimerEnabled(); };
    return [] { return true; };
  }

  void Click(int x, int y) override {
    QTest::mouseClick(w_.surface(), Qt::LeftButton, {}, Point(x, y));
  }
  void Press(const Step& s) override {
    QWidget* control = w_.widget(ControlNamed(s));
    QTest::mousePress(control, MouseButtonOf(s));
    QTest::mouseRelease(control, MouseButtonOf(s));
  }
  void Answer(const Step& s) override { QTest::mouseClick(BoxButton(s), Qt::LeftButton); }
  void Close() override { w_.close(); }

  // What an expectation waits for, and what the window showed instead.
  std::pair<std::function<bool()>, std::function<std::string()>> Expect(const Step& s) {
    const QString text = QString::fromStdString(s.text);
    switch (s.kind) {
      case StepKind::expectCaption: {
        const Control c = ControlNamed(s);
        return {[=, this] { return Caption(c) == text; },
                [=, this] { return Caption(c).toStdString(); }};
      }
      case StepKind::expectStone:
        return {[&s, this] { return StoneIs(s); }, [] { return std::string("another colour"); }};
      case StepKind::expectFocus:
        return {[&s] {
                  QWidget* f = QApplication::focusWidget();
                  return f && f->objectName() == QString::fromStdString(s.name);
                },
                [] {
                  QWidget* f = QApplication::focusWidget();
                  return f ? f->objectName().toStdString() : std::string("none");
                }};
      case StepKind::expectCursor:
        return {[&s, this] { return CursorOn(s.x, s.y); },
                [this] {
                  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(w_.surface());
                  return b ? b->text(QAccessible::Name).toStdString() : std::string("no reader");
                }};
      case StepKind::expectShown:
      case StepKind::expectHidden: {
        const Control c = ControlNamed(s);
        const bool shown = s.kind == StepKind::expectShown;
        return {[=, this] { return w_.widget(c)->isVisible() == shown; },
                [] { return std::string("the other way"); }};
      }
      case StepKind::expectBox:
        return {[&s, this] { return BoxIs(s); }, [this] { return BoxSeen(); }};
      case StepKind::expectRunning:
        return {[this] { return w_.isVisible() && !Box(); }, [this] { return BoxSeen(); }};
      case StepKind::expectProgress:
        return {[&s, this] { return ReadProgress() == s.progress; },
                [this] { return ReadProgress(); }};
      default:
        return {nullptr, nullptr};
    }
  }

  void Tick() {
    // A step's action that opens a box goes on in the box's modal loop: the
    // next steps are played there, and only there.
    if (acting_ > 0 && !Box()) return;
    if (waiting_) {
      if (waiting_()) {
        waiting_ = nullptr;
        ++at_;
        since_.start();
      } else if (since_.elapsed() > kReachMs) {
        Fail(steps_[at_], "not reached; the window shows " + (seen_ ? seen_() : std::string("?")));
      }
      return;
    }
    if (at_ >= steps_.size()) {
      std::fprintf(stderr, "the scenario did not end the program\n");
      std::_Exit(4);
    }
    const Step& s = steps_[at_];
    seen_ = nullptr;
    if (auto [ready, seen] = Expect(s); ready) {
      waiting_ = ready;
      seen_ = seen;
      return;
    }
    if (s.kind == StepKind::answer && !BoxButton(s)) {
      if (since_.elapsed() > kReachMs) Fail(s, "no such button in " + BoxSeen());
      return;
    }
    waiting_ = After(s);
    // A timer does not fire inside its own slot: one of the action's own
    // plays the steps in a modal loop the action runs.
    QTimer inner;
    QObject::connect(&inner, &QTimer::timeout, [this] { Tick(); });
    inner.start(20);
    ++acting_;
    if (!testing::TakeAction(*this, s)) Fail(s, "a step this window cannot play");
    --acting_;
  }

  TForm1& w_;
  std::vector<Step> steps_;
  std::size_t at_ = 0;
  int acting_ = 0;
  std::function<bool()> waiting_;
  std::function<std::string()> seen_;
  QElapsedTimer since_;
};

// The scenario's steps up to the program's end, in the calling process.
[[noreturn]] void Play(const std::filesystem::path& dir, const Scenario& scenario) {
  alarm(90);  // a session that hangs (a stray modal box) fails instead
  std::filesystem::current_path(dir);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("PULSE_SERVER", "unix:/nonexistent");
  static int argc = 1;
  static char name[] = "ui_scenarios";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  TForm1 window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, 10000) ||
      !QTest::qWaitFor([&] { return window.form().gs().Started; }, 10000)) {
    std::fprintf(stderr, "the game did not start\n");
    std::_Exit(3);
  }
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "the window is not active\n");
  const std::vector<Step> before(scenario.steps.begin(),
                                 scenario.steps.begin() + static_cast<long>(scenario.EndedAt()));
  Player player(window, before);
  player.Start();
  app.exec();
  std::fprintf(stderr, "the event loop ended without the program's end\n");
  std::_Exit(5);
}

class ScenarioTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ScenarioTest, PlaysThroughTheWindowsEvents) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const Scenario& s = Scenarios()[GetParam()];
  if (!s.RunsOn("qt")) GTEST_SKIP() << "not for this window";
  testing::TempFolder folder{"kuvela-scenario"};
  testing::WriteBytes(folder.path() / kProblemFileName, s.collection);
  testing::WriteBytes(folder.path() / kProgressFileName, s.progress);
  EXPECT_EXIT(Play(folder.path(), s), ::testing::ExitedWithCode(0), "") << s.name;
  for (std::size_t k = s.EndedAt() + 1; k < s.steps.size(); ++k) {
    const Step& step = s.steps[k];
    ASSERT_EQ(step.kind, StepKind::expectProgress) << testing::Describe(step);
    EXPECT_EQ(testing::ReadBytes(folder.path() / kProgressFileName), step.progress)
        << testing::Describe(step);
  }
}

INSTANTIATE_TEST_SUITE_P(Play, ScenarioTest, ::testing::Range<std::size_t>(0, Scenarios().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           return Scenarios()[param.param].name;
                         });

}  // namespace
}  // namespace kuvela
