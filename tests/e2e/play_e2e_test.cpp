// SPDX-License-Identifier: MIT
// A user's session with the real window: the program loads a two-problem
// collection from its working directory, the user plays with the mouse,
// and the progress file is checked byte for byte after the close box.
//
// Each session runs in a child process, as the program ends its process on
// every way out. Sound is off in the progress file, so no sound server is
// needed; QT_QPA_PLATFORM is forced to offscreen, so no display is either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "support/play_collection.hpp"
#include "support/temp_folder.hpp"
#include "ui/tform1.hpp"

namespace kuvela {
namespace {

// "正解済み" in CP932, as the progress file holds it.
const std::string kSolvedMark = "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD";

const std::string kCollection = testing::PlayCollection();

// Checks inside the child end it with status 2 and say why on stderr.
#define SESSION_CHECK(cond)                                                         \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "session check failed, line %d: %s\n", __LINE__, #cond); \
      std::fflush(stderr);                                                          \
      std::_Exit(2);                                                                \
    }                                                                               \
  } while (0)

class Session {
 public:
  explicit Session(TForm1& window) : w_(window) {}

  Form& form() { return w_.form(); }
  GameState& gs() { return w_.form().gs(); }

  void WaitForFirstPaint() {
    SESSION_CHECK(QTest::qWaitForWindowExposed(&w_, 10000));
    SESSION_CHECK(QTest::qWaitFor([&] { return gs().Started; }, 10000));
    SESSION_CHECK(form().layout().cell > 0);
  }

  // A press and release of the left button at the pixel centre of grid
  // point (x, y), then the reveal ticks until the timer stops.
  void ClickPoint(int x, int y) {
    const int c = form().layout().cell;
    QTest::mouseClick(w_.surface(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((x + 1) * c, (y + 1) * c));
    SESSION_CHECK(QTest::qWaitFor([&] { return !w_.TimerEnabled(); }, 5000));
  }

  void ClickControl(Control control) {
    QTest::mouseClick(w_.widget(control), Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  QString LabelText(Control label) {
    auto* l = qobject_cast<QLabel*>(w_.widget(label));
    return l ? l->text() : QString();
  }

  // The colour on screen inside the stone of grid point (x, y), below and
  // right of its centre: off the grid lines, the star point and the black
  // stone's highlight.
  bool StoneIsBlackAt(int x, int y) {
    const int c = form().layout().cell;
    const int d = std::max(3, form().layout().stoneRadius / 2);
    return qGray(w_.boardImage().pixel((x + 1) * c + d, (y + 1) * c + d)) < 40;
  }

  // The close box: the window's close request. The program ends in it.
  [[noreturn]] void CloseBox() {
    w_.close();
    std::fprintf(stderr, "the close request returned\n");
    std::_Exit(3);
  }

 private:
  TForm1& w_;
};

// Runs `script` against a fresh window in `dir`, in the calling process.
void RunSession(const std::filesystem::path& dir, const std::function<void(Session&)>& script) {
  alarm(60);  // a session that hangs (a stray modal box) fails instead
  std::filesystem::current_path(dir);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "e2e_tests";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  TForm1 window;
  window.show();
  Session session(window);
  session.WaitForFirstPaint();
  script(session);
  std::fprintf(stderr, "the session did not end the program\n");
  std::_Exit(4);
}

struct PlayE2eTest : ::testing::Test {
  testing::TempFolder folder{"kuvela-e2e"};
  const std::filesystem::path& dir = folder.path();

  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    Write(kProblemFileName, kCollection);
  }

  void Write(const char* name, const std::string& bytes) { testing::WriteBytes(dir / name, bytes); }
  std::string Read(const char* name) { return testing::ReadBytes(dir / name); }
};

// Problem 1 from its three to a five, then the close box.
void SolveProblemOne(Session& s) {
  SESSION_CHECK(s.gs().CurrentProblem == 1);
  SESSION_CHECK(s.LabelText(Control::Label1) == QString::fromUtf8("第1問:-------- e2e 作"));
  // A straight four: White blocks its left end.
  s.ClickPoint(7, 8);
  SESSION_CHECK(s.LabelText(Control::Label2) == QString::fromUtf8("次はどこかな？"));
  SESSION_CHECK(s.gs().Board[3][8] == CellWhite);
  SESSION_CHECK(s.StoneIsBlackAt(7, 8));
  s.ClickPoint(8, 8);
  SESSION_CHECK(s.LabelText(Control::Label2) == QString::fromUtf8("正解です"));
  SESSION_CHECK(s.gs().Solved[1]);
  SESSION_CHECK(s.StoneIsBlackAt(8, 8));
  s.ClickPoint(10, 10);  // the attempt is over
  SESSION_CHECK(s.gs().MoveCount == 2);
  s.CloseBox();
}

// Problem 2's double-three, a refused click, retry, a fresh first stone.
void ForbiddenThenRetry(Session& s) {
  SESSION_CHECK(s.gs().CurrentProblem == 2);
  s.ClickPoint(8, 8);
  SESSION_CHECK(s.LabelText(Control::Label2) == QString::fromUtf8("三々禁です"));
  SESSION_CHECK(s.gs().Board[8][8] == CellEmpty);
  SESSION_CHECK(s.StoneIsBlackAt(8, 8));
  s.ClickPoint(10, 10);  // refused
  SESSION_CHECK(s.gs().MoveCount == 1);

  s.ClickControl(Control::Button3);
  SESSION_CHECK(s.gs().MoveCount == 0);
  SESSION_CHECK(!s.gs().Finished);
  SESSION_CHECK(s.LabelText(Control::Label2) == QString::fromUtf8("黒二手で四三勝ちは？"));
  SESSION_CHECK(QTest::qWaitFor([&] { return !s.StoneIsBlackAt(8, 8); }, 5000));
  s.ClickPoint(9, 9);
  SESSION_CHECK(s.gs().MoveCount == 1);
  SESSION_CHECK(s.gs().Board[9][9] == CellBlack);
  s.CloseBox();  // nothing new to save
}

TEST_F(PlayE2eTest, SolvingAProblemWithTheMouseIsSavedByTheCloseBox) {
  Write(kProgressFileName, "00000000\r\n--------\r\n--------\r\n");
  EXPECT_EXIT(RunSession(dir, SolveProblemOne), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(kProgressFileName), "00000000\r\n" + kSolvedMark + "\r\n--------\r\n");
}

TEST_F(PlayE2eTest, ForbiddenMoveEndsTheAttemptAndRetryRestartsIt) {
  // Problem 1 is solved, so the program starts on problem 2.
  const std::string progress = "00000000\r\n" + kSolvedMark + "\r\n--------\r\n";
  Write(kProgressFileName, progress);
  EXPECT_EXIT(RunSession(dir, ForbiddenThenRetry), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(kProgressFileName), progress);
}

}  // namespace
}  // namespace kuvela
