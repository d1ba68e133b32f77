// SPDX-License-Identifier: MIT
// The Qt main window in-process under the offscreen platform: menu, controls,
// layout, the paint rule, the canvas's pixels and the window operations.
#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "fixture_files.hpp"
#include "puzzle/label_fit.hpp"
#include "support/test_form.hpp"
#include "ui/app_style.hpp"
#include "ui/png_icon.hpp"
#include "ui/qt_canvas_reference.hpp"
#include "ui/text.hpp"
#include "ui/tform1.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;

// Drives a real TForm1 on Qt's offscreen platform and compares widgets, pixels and GameState with
// what each action should leave behind. WindowTest builds the window on files in a temporary
// folder; Started() shows it and runs events until the form is set up, and the tests then send
// clicks, keys and menu triggers. App() creates the one QApplication on first use, so it must run
// before any widget or font is made, and argc and argv are static because Qt keeps using them.
// Later tests check the text, icon, style and canvas helpers without a window.
QApplication& App() {
  static int argc = 1;
  static char name[] = "ui_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Keeps processing events until `ms` of wall time has passed, so timers and paints that fall due
// meanwhile run. The 20 only bounds a single round of events; the outer loop sets the total.
void Settle(int ms = 150) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Answers the next message box with `button` and keeps its text.
struct SeenBox {
  // These keep their defaults until a box has been answered, so a test that reads them too early
  // sees empty text and NoButton.
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  // Filled in the same loop as `buttons`, so entry i of both lists belongs to the same button.
  QStringList labels;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Must be called before the box is opened, because a modal box blocks its caller until it is
// closed. The timer fires inside the box's own event loop, finds it as the active modal widget and
// answers it. Test and callback share the record, so it outlives whichever finishes first. The box
// must offer `button`, as button() gives null for one it lacks.
std::shared_ptr<SeenBox> AnswerNextBox(QMessageBox::StandardButton button) {
  auto seen = std::make_shared<SeenBox>();
  auto* poll = new QTimer(&App());
  QObject::connect(poll, &QTimer::timeout, [poll, seen, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    for (QAbstractButton* b : box->buttons()) {
      seen->buttons.push_back(box->standardButton(b));
      seen->labels.push_back(b->text());
    }
    if (box->defaultButton()) seen->defaultButton = box->standardButton(box->defaultButton());
    // The click closes the box, so everything the test wants is copied before this line and the
    // box is not touched after it.
    box->button(button)->click();
    // The timer's own signal is still being delivered here, so it is deleted later, not at once.
    // Without the deletion it would go on to answer boxes the test has not prepared for.
    poll->deleteLater();
  });
  poll->start(20);
  return seen;
}

// A running main window on a small collection in a temporary folder.
class WindowTest : public ::testing::Test {
 protected:
  // The order matters: a widget needs the application first, and the files must lie in the current
  // folder before the window exists, so that relative file names lead to the temporary folder.
  void SetUp() override {
    App();
    testing::WriteCollection(dir_.path(), 3);
    testing::WriteProgress(dir_.path(), 3);
    old_ = fs::current_path();
    fs::current_path(dir_.path());
    window_ = std::make_unique<TForm1>();
  }
  // The window goes first, while the temporary folder is still the current one; anything it does
  // with a relative path on closing then stays out of the real working folder.
  void TearDown() override {
    window_.reset();
    fs::current_path(old_);
  }

  // Shows the window and waits for the first paint's load and setup.
  TForm1& Started() {
    // Waits at most 100 rounds of 20 ms, about two seconds, for the form to report its setup, then
    // gives the events that follow another 150 ms. Running out of time raises no failure here; the
    // expectations of the calling test show it.
    window_->show();
    for (int i = 0; i < 100 && !window_->form().gs().Started; ++i) Settle(20);
    Settle();
    return *window_;
  }

  // Declared first and so destroyed last, after the window that works in it.
  testing::TempFolder dir_;
  fs::path old_;
  std::unique_ptr<TForm1> window_;
};

TEST_F(WindowTest, WindowCaptionPlaceAndClientArea) {
  TForm1& w = Started();
  EXPECT_EQ(w.windowTitle(), "KuvelaVer3.1");
  EXPECT_EQ(w.pos(), QPoint(102, 76));
  EXPECT_EQ(w.surface()->size(), QSize(553, 333));
  EXPECT_EQ(w.ClientWidth(), 553);
  EXPECT_EQ(w.ClientHeight(), 333);
  EXPECT_EQ(w.boardImage().size(), QSize(553, 333));
  // The surface starts right under the menu bar, so client coordinates leave the menu out.
  EXPECT_EQ(w.surface()->mapTo(&w, QPoint(0, 0)).y(), w.menuBar()->height());
}

// The window is never shown here: the menu is complete once the constructor returns.
TEST_F(WindowTest, MenuTreeAndCaptions) {
  TForm1& w = *window_;
  QStringList bar;
  for (QAction* a : w.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"ゲーム(&G)", "ヘルプ(&H)"}));
  EXPECT_EQ(w.menuAction("herupu")->menu(), nullptr) << "help is a command of the bar";

  QStringList game;
  for (QAction* a : w.gameMenu()->actions()) {
    EXPECT_FALSE(a->isSeparator());
    EXPECT_TRUE(a->shortcut().isEmpty());
    game << a->text();
  }
  EXPECT_EQ(game, QStringList({"問題選択(&M)", "サウンド(&S)", "データ初期化(&C)", "終了(&Q)"}));
  QMenu* sound = w.menuAction("oto")->menu();
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->actions().size(), 2);
  EXPECT_EQ(sound->actions()[0]->text(), "ON(&N)");
  EXPECT_EQ(sound->actions()[1]->text(), "OFF(&F)");
  EXPECT_TRUE(sound->actions()[0]->isChecked());
  EXPECT_FALSE(sound->actions()[1]->isChecked());
}

TEST_F(WindowTest, CheckMarksChangeOnlyThroughTheHandlers) {
  TForm1& w = Started();
  QAction* on = w.menuAction("son");
  QAction* off = w.menuAction("soff");
  on->trigger();  // already on: Qt's toggle must not take the mark away
  EXPECT_TRUE(on->isChecked());
  EXPECT_FALSE(off->isChecked());
  // Choosing the state that is already set counts as no change, so nothing is marked for saving.
  EXPECT_EQ(w.form().gs().Dirty, 0);
  off->trigger();
  EXPECT_FALSE(on->isChecked());
  EXPECT_TRUE(off->isChecked());
  // The form's own view of the check mark has to agree with Qt's, as the handlers work through
  // that view.
  EXPECT_FALSE(testing::TestForm::ViewOf(w.form()).IsChecked(MenuItem::son));
  EXPECT_EQ(w.form().gs().Dirty, 1);
  off->trigger();
  EXPECT_TRUE(off->isChecked());
  EXPECT_FALSE(on->isChecked());
}

TEST_F(WindowTest, ControlCaptionsFontsAndTabOrder) {
  TForm1& w = *window_;
  // The cast is unchecked, so this may only be given controls that are buttons.
  auto text = [&](Control c) { return static_cast<QAbstractButton*>(w.widget(c))->text(); };
  EXPECT_EQ(text(Control::Button1), "＜前へ");
  EXPECT_EQ(text(Control::Button2), "次へ＞");
  EXPECT_EQ(text(Control::Button3), "やり直し");
  EXPECT_EQ(text(Control::Button4), "終了");
  EXPECT_EQ(text(Control::Button5), "ヒント");
  for (Control c : {Control::Label1, Control::Label2, Control::Label3}) {
    auto* label = static_cast<QLabel*>(w.widget(c));
    // Before the first setup a label still shows its own object name as its caption.
    EXPECT_EQ(label->text(), QString::fromLatin1(label->objectName().toLatin1()));
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(label->font().pixelSize(), c == Control::Label3 ? 12 : 13);
    // Without the Windows face the IPA face draws the Japanese.
    EXPECT_EQ(QFontInfo(label->font()).family(), "IPAPGothic");
  }
  EXPECT_EQ(w.widget(Control::Button1)->font().pixelSize(), 12);

  // Tab order 0..5, with the problem list in its place once it has been
  // opened (the list is made then).
  Started();
  // The list joins the focus chain only when it is opened, so the walk below has to come after
  // this.
  w.menuAction("sentaku")->trigger();
  ASSERT_TRUE(w.widget(Control::ListBox1)->isVisible());
  EXPECT_EQ(w.widget(Control::ListBox1)->font().pixelSize(), 12);
  QStringList chain;
  QWidget* at = w.widget(Control::Button2);
  // Starts at Button2 and follows Qt's circular focus chain, passing over widgets that take no
  // focus or have no name. Six steps end at Button5; the board, which the keyboard test finds
  // between Button5 and Button2, would be the seventh.
  for (int i = 0; i < 6; ++i) {
    chain << at->objectName();
    do {
      at = at->nextInFocusChain();
    } while (at->focusPolicy() == Qt::NoFocus || !at->isWidgetType() || at->objectName().isEmpty());
  }
  EXPECT_EQ(chain,
            QStringList({"Button2", "Button1", "Button3", "Button4", "ListBox1", "Button5"}));
}

TEST_F(WindowTest, FaceSlotShowsNothingBeforeTheFirstSetupAndOnePictureAfter) {
  // Asks isHidden() and not isVisible(), because before the window is shown no child counts as
  // visible, while isHidden() already tells which ones were hidden on purpose.
  auto shown = [&] {
    QStringList v;
    for (Control c :
         {Control::Image1, Control::Image2, Control::Image3, Control::Image4, Control::Image5})
      if (!window_->widget(c)->isHidden()) v << window_->widget(c)->objectName();
    return v;
  };
  EXPECT_EQ(shown(), QStringList({"Image1"})) << "Image1 holds no picture";
  Started();
  EXPECT_EQ(shown(), QStringList({"Image2"}));
  // At the opening cell size of 19 the picture is six cells wide (6 * 19 = 114) and starts three
  // cells down (3 * 19 = 57).
  EXPECT_EQ(window_->widget(Control::Image2)->geometry(), QRect(332, 57, 114, 114));
  EXPECT_TRUE(testing::TestForm::ViewOf(window_->form()).IsVisible(Control::Image2));
}

TEST_F(WindowTest, LayoutReachesTheWidgets) {
  TForm1& w = Started();
  EXPECT_EQ(w.widget(Control::Button1)->geometry(), QRect(332, 231, 66, 24));
  EXPECT_EQ(w.widget(Control::Button4)->geometry(), QRect(399, 258, 66, 24));
  EXPECT_EQ(w.widget(Control::Button5)->geometry(), QRect(332, 210, 38, 19));
  EXPECT_EQ(w.widget(Control::ListBox1)->geometry(), QRect(57, 57, 209, 247));
  auto* title = static_cast<QLabel*>(w.widget(Control::Label1));
  EXPECT_EQ(title->text(), "第1問:-------- A 作");
  EXPECT_EQ(title->geometry().topLeft(), QPoint(332, 193));
  EXPECT_EQ(title->width(), title->sizeHint().width()) << "width follows the text";
  EXPECT_EQ(title->height(), 19);

  // resize() sets the size of the whole window while the layout works on the client area, so the
  // menu's share is measured first and added to the height.
  const int menu = w.height() - w.ClientHeight();
  w.resize(800, 510 + menu);
  Settle();
  EXPECT_EQ(w.form().layout().cell, 30);
  // The same six cells and three cells as before, now of 30 pixels: 6 * 30 = 180 and 3 * 30 = 90.
  EXPECT_EQ(w.widget(Control::Image2)->geometry(), QRect(525, 90, 180, 180));
  EXPECT_EQ(w.boardImage().size(), QSize(800, 510));
}

TEST_F(WindowTest, APaintCausesNoFurtherPaint) {
  TForm1& w = Started();
  // Lets paints still pending from the start finish, or they would be counted below.
  Settle(300);
  const int before = w.paintCount();
  w.surface()->update();
  Settle(300);
  // Exactly one more paint for one update(). A paint handler that asked for another update, or
  // moved a widget each time, would drive the count on during the wait.
  EXPECT_EQ(w.paintCount(), before + 1);

  // After a resize the paints stop too.
  w.resize(700, 420 + w.height() - w.ClientHeight());
  Settle(300);
  const int afterResize = w.paintCount();
  Settle(300);
  EXPECT_EQ(w.paintCount(), afterResize);
  // The count since `before` includes the one paint asked for by update(), which leaves at most
  // three for the resize.
  EXPECT_LE(afterResize - before, 4);
}

TEST_F(WindowTest, BoardPressDrawsTheStoneAtOnceAndPicturesLetPressesThrough) {
  TForm1& w = Started();
  // Grid point (3, 3) is centred at (76, 76) with CellSize 19.
  QTest::mousePress(w.surface(), Qt::LeftButton, {}, QPoint(76, 76));
  EXPECT_EQ(w.form().gs().MoveCount, 1);
  // Read without a Settle() after the press, so the stone has to be drawn by the press handler
  // itself and not by a later timer tick.
  EXPECT_EQ(w.boardImage().pixel(76, 76), qRgb(0, 0, 0));
  EXPECT_TRUE(w.TimerEnabled());

  // A press on the picture reaches the window's surface.
  EXPECT_EQ(w.surface()->childAt(QPoint(380, 100)), nullptr);
  // Button1 covers x 332 to 397 and y 231 to 254, so this point hits it. The point tested before
  // lies inside Image2, and null there means the picture is passed over for the mouse.
  EXPECT_NE(w.surface()->childAt(QPoint(340, 240)), nullptr) << "a button keeps its presses";
}

TEST_F(WindowTest, RevealShowsTheAquaStoneUntilTheSecondTick) {
  TForm1& w = Started();
  // A live reference: the values read below change as the timer's ticks run inside Settle().
  const GameState& g = w.form().gs();
  QTest::mousePress(w.surface(), Qt::LeftButton, {}, QPoint(76, 76));
  ASSERT_TRUE(w.TimerEnabled());
  // White's answer is already chosen when the press returns; only its display waits for the ticks.
  ASSERT_NE(g.WhiteMoveX, 0);
  // Grid point n is centred at (n + 1) * 19 pixels, so column 3 gives 76, the same rule as for the
  // press above.
  const QPoint reply((g.WhiteMoveX + 1) * 19, (g.WhiteMoveY + 1) * 19);
  // Polls in short steps so that the loop stops on tick 1 and does not run past it to tick 2.
  for (int i = 0; i < 100 && g.RevealTick < 1; ++i) Settle(10);
  ASSERT_EQ(g.RevealTick, 1);
  // Long enough for a paint but shorter than the gap between ticks; a longer wait would find the
  // stone white already.
  Settle(50);  // the paint that puts the tick's drawing on screen
  EXPECT_EQ(w.boardImage().pixel(reply), qRgb(0, 255, 255)) << "pending on tick 1";
  for (int i = 0; i < 100 && w.TimerEnabled(); ++i) Settle(10);
  EXPECT_EQ(g.RevealTick, 2);
  EXPECT_EQ(w.boardImage().pixel(reply), qRgb(255, 255, 255)) << "white on tick 2";
}

TEST_F(WindowTest, ListPickRunsTheHandlerSelectingFromCodeDoesNot) {
  TForm1& w = Started();
  w.menuAction("sentaku")->trigger();
  auto* list = static_cast<QListWidget*>(w.widget(Control::ListBox1));
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "第001問:--------A 作");
  EXPECT_EQ(list->currentRow(), 0);
  // The row height equals the list font's pixel size of 12, so rows follow each other without
  // extra spacing.
  EXPECT_EQ(list->item(0)->sizeHint().height(), 12);
  testing::TestForm::RunOn(w.form(),
                           [&] { testing::TestForm::ViewOf(w.form()).ListSetSelected(1); });
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(list->isVisible()) << "a selection from code is no pick";

  // visualItemRect() answers in viewport coordinates, which is why the click goes to the viewport
  // and not to the list itself.
  const QRect third = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  // Rows count from 0 and problems from 1, so row 2 is problem 3.
  EXPECT_EQ(w.form().gs().CurrentProblem, 3);
  EXPECT_FALSE(list->isVisible());

  // Opening the Game menu is the other way to close the list.
  w.menuAction("sentaku")->trigger();
  ASSERT_TRUE(list->isVisible());
  // popup() returns at once, where exec() would block the test until the menu closed.
  w.gameMenu()->popup(w.mapToGlobal(QPoint(0, 0)));
  Settle(50);
  w.gameMenu()->close();
  EXPECT_FALSE(list->isVisible());
  // Closing the list this way is no pick either: the problem chosen before stays current.
  EXPECT_EQ(w.form().gs().CurrentProblem, 3);
}

TEST_F(WindowTest, MessageBoxButtonsIconAndAnswers) {
  TForm1& w = Started();
  auto seen = AnswerNextBox(QMessageBox::Cancel);
  // Message text is handed over as CP932 bytes; these six are the three characters expected back
  // below.
  EXPECT_EQ(w.MessageBox("\x83\x66\x81\x5B\x83\x5E", "Kuvela", kSaveQuestionBox),
            BoxAnswer::cancel);
  EXPECT_EQ(seen->title, "Kuvela");
  EXPECT_EQ(seen->text, "データ");
  EXPECT_EQ(seen->icon, QMessageBox::Question);
  EXPECT_EQ(seen->defaultButton, QMessageBox::Yes);
  EXPECT_EQ(seen->buttons.size(), 3);
  // Labelled as a Japanese desktop labels them, whatever the locale.
  for (const char* label : {"はい(&Y)", "いいえ(&N)", "キャンセル"})
    EXPECT_TRUE(seen->labels.contains(QString::fromUtf8(label))) << label;

  seen = AnswerNextBox(QMessageBox::Yes);
  EXPECT_EQ(w.MessageBox("x", "Kuvela", kResetQuestionBox), BoxAnswer::yes);
  // This question starts on No, so Enter alone does not confirm it, unlike the save question with
  // its default of Yes.
  EXPECT_EQ(seen->defaultButton, QMessageBox::No);

  seen = AnswerNextBox(QMessageBox::Ok);
  EXPECT_EQ(w.MessageBox("x", "Kuvela", kReportBox), BoxAnswer::ok);
  EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen->buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
}

TEST_F(WindowTest, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
  TForm1& w = Started();
  auto seen = AnswerNextBox(QMessageBox::Ok);
  testing::TestForm::RunOn(w.form(),
                           [] { throw std::runtime_error("cell group is not a number"); });
  // Filled by the time RunOn returns, so the box was opened and answered inside that call and the
  // exception did not reach the test.
  EXPECT_EQ(seen->text, "cell group is not a number");
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  // An ordinary click afterwards must still do its work, which shows that the form was left
  // usable.
  w.form().Clicked(Control::Button5);
  EXPECT_EQ(w.form().gs().HintShown, 1);
}

TEST_F(WindowTest, HelpViewerShowsTheFileOrSaysItIsMissing) {
  TForm1& w = Started();
  const fs::path beside =
      fs::path(QCoreApplication::applicationDirPath().toStdString()) / kHelpFileName;
  // The help file is looked for beside the test program and not in the temporary folder, so the
  // test clears it by hand before and after. Removing a file that does not exist is no error.
  fs::remove(beside);
  w.menuAction("herupu")->trigger();
  ASSERT_NE(w.helpViewer(), nullptr);
  EXPECT_TRUE(w.helpViewer()->isVisible());
  // Beside the game, leaving its menu bar in reach.
  const QRect bar(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size());
  EXPECT_FALSE(w.helpViewer()->frameGeometry().intersects(bar))
      << w.helpViewer()->frameGeometry().x() << "," << w.helpViewer()->frameGeometry().y();
  EXPECT_TRUE(w.helpViewer()->toPlainText().contains("ヘルプファイルが見つかりません"));

  testing::WriteLines(beside, {"<html><head><meta charset=\"utf-8\"><title>Kuvela</title></head>",
                               "<body><h1>遊び方</h1></body></html>"});
  // Triggering help again reads the file anew, so the viewer opened on the missing-file text now
  // shows the page.
  w.menuAction("herupu")->trigger();
  EXPECT_TRUE(w.helpViewer()->toPlainText().contains("遊び方"));
  EXPECT_EQ(w.helpViewer()->windowTitle(), "Kuvela");
  fs::remove(beside);
}

// The text must consist of characters CP932 has; iconv stops at the first one it cannot convert
// and the result would end there.
std::string ToCp932(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const iconv_t cd = iconv_open("CP932", "UTF-8");
  // Twice the UTF-8 length is always enough, as a CP932 character takes at most two bytes and a
  // UTF-8 one at least one. A kana of three bytes gets room for six and uses two.
  std::string out(static_cast<std::size_t>(utf8.size()) * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* to = out.data();
  std::size_t inLeft = static_cast<std::size_t>(utf8.size()), outLeft = out.size();
  iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  // iconv lowers outLeft by what it wrote, so the difference is the length of the result and the
  // unused zero bytes are cut off.
  out.resize(out.size() - outLeft);
  return out;
}

// The last column of the client area that a label's drawn text reaches.
int InkRightEdge(QLabel* label) {
  // grab() draws the whole label even where it sticks out of the window, so text that runs too far
  // is still measured. The label's ground is plain white, so any other pixel is ink, faint edges
  // of letters included. Columns are visited left to right, so the last hit is the rightmost; a
  // blank label gives x() - 1.
  const QImage img = label->grab().toImage();
  int right = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) right = x;
  return label->x() + right;
}

// Every note and hint of the bundled collection, shown by the hint button
// as a player meets it, ends inside the window at its opening size; and the
// collection tools' width table measures each text as the label lays it out.
TEST_F(WindowTest, BundledNotesAndHintsShowWholeBesideTheHintButton) {
  // Replaces the small collection from SetUp. This works although the window already exists,
  // because the files are loaded only at the first paint, which Started() brings about.
  for (const char* name : {"kuvela31.PZL", "kuvela31.DAT"})
    fs::copy_file(fs::path(KUVELA_SOURCE_DIR) / "assets" / name, dir_.path() / name,
                  fs::copy_options::overwrite_existing);
  TForm1& w = Started();
  const GameState& g = w.form().gs();
  ASSERT_EQ(g.ProblemCount, 109);
  auto* label = static_cast<QLabel*>(w.widget(Control::Label3));
  // Fractional widths are needed: the width table counts in 64ths of a pixel, so an advance of 7.5
  // pixels must compare equal to 480.
  const QFontMetricsF metrics(label->font());
  // Per kind of text, 0 note and 1 hint: where the widest one's ink ends.
  int widest[2] = {0, 0};
  QString widestText[2];
  auto check = [&](int kind, const std::string& expected) {
    EXPECT_EQ(label->text(), FromCp932(expected));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(puzzle::kHintLabelLeft, 214));
    const int ink = InkRightEdge(label);
    EXPECT_LT(ink, w.ClientWidth()) << label->text().toStdString();
    EXPECT_EQ(puzzle::TextWidth64(expected),
              std::lround(metrics.horizontalAdvance(label->text()) * 64))
        << label->text().toStdString();
    // Only a strictly wider text replaces the record, so the first of several equally wide ones is
    // reported.
    if (ink > widest[kind]) {
      widest[kind] = ink;
      widestText[kind] = label->text();
    }
  };
  QWidget* hint = w.widget(Control::Button5);
  QWidget* next = w.widget(Control::Button2);
  // Walks the collection as a player does, with the Next button, and the assertion stops the run
  // as soon as window and loop disagree on the problem, before texts are compared with the wrong
  // entry.
  for (int n = 1; n <= g.ProblemCount; ++n) {
    ASSERT_EQ(g.CurrentProblem, n);
    check(0, g.Notes[n]);
    QTest::mouseClick(hint, Qt::LeftButton);
    check(1, g.Hints[n]);
    QTest::mouseClick(hint, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
  }
  for (int kind : {0, 1})
    std::printf("widest %s: %s, its ink ends at x = %d of %d\n", kind == 0 ? "note" : "hint",
                widestText[kind].toStdString().c_str(), widest[kind], w.ClientWidth());

  // The measure does catch a cut text: a hint the collection once held.
  const QString cut = "四がなくても先手はある、右上がりの三を活かそう";
  // The caption goes in through the form's view, which takes CP932 bytes, so it is converted and
  // laid out like a real hint.
  testing::TestForm::RunOn(w.form(), [&] {
    testing::TestForm::ViewOf(w.form()).SetCaption(Control::Label3, ToCp932(cut));
  });
  EXPECT_EQ(label->text(), cut);
  EXPECT_GE(InkRightEdge(label), w.ClientWidth());
  EXPECT_FALSE(puzzle::FitsHintLabel(ToCp932(cut)));
  // The table has to stay exact for a text that is too wide as well, since FitsHintLabel has to
  // reject it.
  EXPECT_EQ(puzzle::TextWidth64(ToCp932(cut)), std::lround(metrics.horizontalAdvance(cut) * 64));
}

// Problem 1 of the bundled set solved by keys alone: Tab walks the buttons
// and then the board, the arrows move its cursor from the centre, Space
// places; a reader finds the point the cursor reached as the board's name
// and the verdict as the label's. (The offscreen platform has no
// accessibility bridge, so the events a reader hears are not seen here.)

TEST_F(WindowTest, ProblemOneIsSolvedByKeysAlone) {
  for (const char* name : {"kuvela31.PZL", "kuvela31.DAT"})
    fs::copy_file(fs::path(KUVELA_SOURCE_DIR) / "assets" / name, dir_.path() / name,
                  fs::copy_options::overwrite_existing);
  TForm1& w = Started();
  w.activateWindow();
  // Keys go to the focus widget, and there is none until the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const GameState& g = w.form().gs();
  // Copies the pixels, so that later drawing on the board leaves this picture as it was.
  const QImage atRest = w.boardImage().copy();
  auto focused = [] { return QApplication::focusWidget()->objectName(); };
  auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
  QStringList walk;
  // Six tabs go once round from Button2 back to it. ListBox1 is missing because the list has not
  // been opened.
  for (int k = 0; k < 6; ++k) {
    press(Qt::Key_Tab);
    walk << focused();
  }
  EXPECT_EQ(walk, QStringList({"Button1", "Button3", "Button4", "Button5", "Board", "Button2"}));
  press(Qt::Key_Backtab);
  ASSERT_EQ(focused(), "Board");
  EXPECT_NE(w.boardImage(), atRest) << "the cursor and the focus mark";
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.surface());
  ASSERT_NE(board, nullptr);
  // The cursor starts at column 8, row 8. The first key list goes two right and three down to (10,
  // 11); four down give (10, 15), two left (8, 15) and three right (11, 15).
  EXPECT_EQ(board->text(QAccessible::Name), "8列8行 空き");
  EXPECT_EQ(board->text(QAccessible::Description), "盤面 黒 残り4個 白 残り3個");

  // Black's four stones that win against the program's White (kuvela-tool
  // solve assets/kuvela31.PZL 1): (10, 11), (10, 15), (8, 15), (11, 15).
  const std::vector<std::vector<Qt::Key>> moves = {
      {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
      {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
      {Qt::Key_Left, Qt::Key_Left},
      {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}};
  for (const auto& keys : moves) {
    for (Qt::Key k : keys) press(k);
    press(Qt::Key_Space);
    // Waits up to about three seconds for the timer to stop, so that White's answer is complete
    // before the next stone is placed.
    for (int i = 0; i < 300 && w.TimerEnabled(); ++i) Settle(10);
    // Compares addresses to recognise the first round, the only one whose spoken line is checked.
    if (&keys == &moves.front()) {
      // White's answer is told with its point.
      QAccessibleInterface* line = QAccessible::queryAccessibleInterface(w.widget(Control::Label2));
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->text(QAccessible::Name),
                QString("%1列%2行 白 次はどこかな？").arg(g.WhiteMoveX).arg(g.WhiteMoveY));
    }
  }
  EXPECT_EQ(board->text(QAccessible::Name), "11列15行 黒");
  EXPECT_EQ(g.Outcome, OutcomeSolved);
  EXPECT_EQ(static_cast<QLabel*>(w.widget(Control::Label2))->text(), "正解です");
  EXPECT_EQ(g.Solved[1], 1);
  QAccessibleInterface* verdict = QAccessible::queryAccessibleInterface(w.widget(Control::Label2));
  ASSERT_NE(verdict, nullptr);
  EXPECT_EQ(verdict->text(QAccessible::Name), "正解です");

  // Off the board, the board at rest again.
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "Button2");
}

// Half-width kana, ASCII and bytes that start no character are measured as
// the label shows them too (a stray byte as the replacement character).
TEST(HintLabelWidths, MatchTheLabelsFontForEveryKindOfText) {
  App();
  // The 12 pixel face is the one Label3 uses, so these widths stand for the hint label's.
  const QFontMetricsF metrics(GothicFont(12));
  // The last string is written in two pieces because a hex escape swallows every hex digit after
  // it, and A is one.
  const std::string texts[] = {"No.1 (a-z) ~!?", "\xB6\xC5\xDE\xB0",  // ｶﾅﾞｰ
                               "\x81\x40\x81\x5B\x81\x9A\x81\x99",    // 　ー★☆
                               "\x85\x40\x82",
                               "\xFF\x80"
                               "A"};
  for (const std::string& t : texts) {
    const QString shown = FromCp932(t);
    EXPECT_EQ(puzzle::TextWidth64(t), std::lround(metrics.horizontalAdvance(shown) * 64))
        << shown.toStdString();
  }
}

// The window's icon: every readable file's size is on offer, a size is read
// from the smallest file that covers it (scaled down to fit when none is
// exact), and a file that is no PNG counts for nothing, whatever its name.
TEST(PngIcon, OffersEveryFileSizeAndReadsTheSmallestThatCovers) {
  App();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Fills each file with a single colour, so the colour of a pixmap tells which file it was read
  // from.
  auto png = [&](int side, QRgb colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(QString("%1.png").arg(side));
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  };
  const QString small = png(16, qRgb(255, 0, 0));
  const QString large = png(32, qRgb(0, 0, 255));
  const QString bmp = dir.filePath("picture.png");
  // BMP data under a .png name: the format is given outright, so the extension has no say in what
  // is written.
  QImage(8, 8, QImage::Format_RGB32).save(bmp, "BMP");

  EXPECT_TRUE(PngIcon({}).isNull());
  EXPECT_TRUE(PngIcon({bmp, dir.filePath("absent.png")}).isNull());
  // The files are given largest first with the bad one between them, yet the sizes come out
  // ascending.
  const QIcon icon = PngIcon({large, bmp, small});
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  struct Case {
    int asked;
    int side;
    QRgb colour;
  } const cases[] = {{16, 16, qRgb(255, 0, 0)},
                     {12, 12, qRgb(255, 0, 0)},
                     {24, 24, qRgb(0, 0, 255)},
                     {32, 32, qRgb(0, 0, 255)},
                     {64, 32, qRgb(0, 0, 255)}};
  // Asking for 12 is covered by the 16 file and scaled down, red; 24 needs the 32 file, so it
  // comes out blue at 24. Nothing covers 64, so the 32 file is handed over at its own size and not
  // enlarged.
  for (const Case& c : cases) {
    const QImage got = icon.pixmap(QSize(c.asked, c.asked)).toImage();
    EXPECT_EQ(got.size(), QSize(c.side, c.side)) << c.asked;
    EXPECT_EQ(got.pixel(c.side / 2, c.side / 2), c.colour) << c.asked;
  }
}

// The application style draws the menu bar's extension arrow as its base
// style does, and hands every other standard icon over unchanged.
TEST(AppStyle, ExtensionArrowIsTheBaseStylesArrow) {
  App();
  // A separate instance to compare with; `style` is given another one of the same name. This one
  // has no owner, so the test deletes it at the end.
  QStyle* base = QStyleFactory::create(QApplication::style()->name());
  ASSERT_NE(base, nullptr);
  AppStyle style(QStyleFactory::create(base->name()));
  for (QStyle::StandardPixmap sp :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxWarning}) {
    const QIcon mine = style.standardIcon(sp, nullptr, nullptr);
    const QIcon theirs = base->standardIcon(sp, nullptr, nullptr);
    EXPECT_FALSE(mine.isNull()) << sp;
    for (int side : {8, 16, 32}) {
      EXPECT_EQ(mine.pixmap(side).toImage(), theirs.pixmap(side).toImage()) << sp << " " << side;
      EXPECT_EQ(mine.actualSize(QSize(side, side)), theirs.actualSize(QSize(side, side))) << sp;
    }
    EXPECT_EQ(mine.availableSizes(), theirs.availableSizes()) << sp;
  }
  delete base;
}

TEST(QtCanvas, BoxesExcludeRightAndBottomEdgesAndLinesTheirEndPoint) {
  App();
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QtCanvas cv(image);
  cv.SetPenStyle(PenStyle::psSolid);
  cv.SetPenColor(clBlack);
  cv.SetBrushColor(clYellow);
  // Covers x 5 to 14 and y 5 to 11: pixel (14, 11) is still outline, while column 15 and row 12
  // stay white.
  cv.Rectangle(5, 5, 15, 12);
  const QRgb black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0), white = qRgb(255, 255, 255);
  EXPECT_EQ(image.pixel(5, 5), black);
  EXPECT_EQ(image.pixel(14, 11), black);
  EXPECT_EQ(image.pixel(15, 11), white);
  EXPECT_EQ(image.pixel(14, 12), white);
  EXPECT_EQ(image.pixel(10, 8), yellow);

  // Without an outline the fill has to reach the edge pixels itself, within the same bounds: x 20
  // to 23 and y 20 to 21.
  cv.SetPenStyle(PenStyle::psClear);
  cv.SetBrushColor(clAqua);
  cv.Rectangle(20, 20, 24, 22);  // the fill alone covers the whole box
  EXPECT_EQ(image.pixel(20, 20), qRgb(0, 255, 255));
  EXPECT_EQ(image.pixel(23, 21), qRgb(0, 255, 255));
  EXPECT_EQ(image.pixel(24, 21), white);

  cv.SetPenStyle(PenStyle::psSolid);
  cv.MoveTo(2, 30);
  // Paints x 2 to 9 and leaves the pen at (10, 30) without painting that pixel; the next line
  // starts there and fills it.
  cv.LineTo(10, 30);
  EXPECT_EQ(image.pixel(2, 30), black);
  EXPECT_EQ(image.pixel(9, 30), black);
  EXPECT_EQ(image.pixel(10, 30), white);
  cv.LineTo(10, 35);  // on from the last end point
  EXPECT_EQ(image.pixel(10, 30), black);
  EXPECT_EQ(image.pixel(10, 35), white);

  // A stone at CellSize 19: the disc stays inside its box; the highlight arc
  // runs through the upper left quarter only.
  image.fill(Qt::white);
  cv.SetBrushColor(clBlack);
  cv.Ellipse(10, 10, 28, 28);
  EXPECT_EQ(image.pixel(19, 19), black);
  EXPECT_EQ(image.pixel(19, 10), black);
  EXPECT_EQ(image.pixel(19, 28), white);
  EXPECT_EQ(image.pixel(28, 19), white);
  // Kept so that the arc's pixels can be found below as differences from the bare disc.
  const QImage disc = image.copy();
  cv.SetPenColor(clWhite);
  // The arc runs counter-clockwise from its start point (19, 13), at the top, to (13, 17), on the
  // left side.
  cv.Arc(13, 13, 24, 24, 19, 13, 13, 17);
  int upperLeft = 0, elsewhere = 0;
  for (int y = 10; y < 28; ++y)
    for (int x = 10; x < 28; ++x)
      if (image.pixel(x, y) != disc.pixel(x, y)) (x <= 19 && y <= 19 ? upperLeft : elsewhere)++;
  EXPECT_GT(upperLeft, 4);
  EXPECT_EQ(elsewhere, 0);
}

TEST(FromCp932, ConvertsAndReplacesInvalidBytes) {
  EXPECT_EQ(FromCp932("\x90\xB3\x89\xF0\x8D\xCF\x82\xDD"), "正解済み");
  EXPECT_EQ(FromCp932("No.1[\x83\x5D\x83\x8D]"), "No.1[ゾロ]");
  EXPECT_EQ(FromCp932("A\xFF"
                      "B"),
            "A\uFFFDB");
  EXPECT_EQ(FromCp932("\x82"), "\uFFFD") << "a lead byte cut off at the end";
  EXPECT_EQ(FromCp932(""), "");
  std::string noise;
  // 73 is odd, so every 256 steps run through all byte values once; the 4096 bytes hold 16 such
  // rounds. Only the conversion getting through them is tested, not the text it gives.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 73) & 0xFF);
  EXPECT_FALSE(FromCp932(noise).isEmpty());
}

}  // namespace
}  // namespace kuvela
