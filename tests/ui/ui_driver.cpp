// SPDX-License-Identifier: MIT
// The real program's start-up with a test hand on it: every message box is
// reported on stdout ("box <title>|<text>", UTF-8) and answered, and once
// the first problem is on screen the driver can take screenshots of the
// X display and close the window.
//
//   ui_driver [--answer=ok|yes|no|cancel|none] [--shot=<png>]
//             [--resize=<w>x<h> --shot2=<png>] [--close] [--shot-box=<png>]
//             [--trigger=<menu item name>] [--watch-reveal]
//
// Each screenshot is announced by the client area's place and size, first in
// layout pixels ("client x y w h"), then in the screen's device pixels with
// the window's ratio ("device x y w h ratio").
// --shot-box takes a screenshot while the first message box is open, before
// it is answered. Once the problem is up the window's caption is said
// ("title <caption>") before "started". --watch-reveal names the client area's place once the
// problem is up ("client x y w h") and then, a moment after every black
// stone and every tick of the reveal, what the screen shows: "reveal
// <moves> <tick> <stones in White's panel> <colour at White's reply>".
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "ui/app.hpp"
#include "ui/tform1.hpp"

namespace {

struct Options {
  std::string answer = "ok";
  std::string shot, shot2, shotBox;
  int resizeW = 0, resizeH = 0;
  bool close = false;
  std::string trigger;  // a menu item to choose once the problem is up
  bool watchReveal = false;
};

void Say(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

kuvela::TForm1* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<kuvela::TForm1*>(w)) return f;
  return nullptr;
}

QString Client(kuvela::TForm1& f) {
  const QPoint origin = f.surface()->mapToGlobal(QPoint(0, 0));
  return QString("client %1 %2 %3 %4")
      .arg(origin.x())
      .arg(origin.y())
      .arg(f.ClientWidth())
      .arg(f.ClientHeight());
}

// The client area in the screen's own pixels, which a screenshot has: its
// place and size at the window's device pixel ratio, and the ratio.
QString Device(kuvela::TForm1& f) {
  const QPoint origin = f.surface()->mapToGlobal(QPoint(0, 0));
  const double ratio = f.surface()->devicePixelRatioF();
  auto device = [ratio](int v) { return static_cast<int>(std::ceil(v * ratio - 1e-6)); };
  return QString("device %1 %2 %3 %4 %5")
      .arg(device(origin.x()))
      .arg(device(origin.y()))
      .arg(device(f.ClientWidth()))
      .arg(device(f.ClientHeight()))
      .arg(ratio);
}

void Grab(kuvela::TForm1& f, const std::string& path) {
  Say(Client(f));
  Say(Device(f));
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path));
  Say(QString("shot %1").arg(QString::fromStdString(path)));
}

// The stones of White's panel and the colour of White's reply as they are
// on the screen, not in the program's backing image.
QString RevealOnScreen(kuvela::TForm1& f) {
  const kuvela::GameState& g = f.form().gs();
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const QPoint origin = f.surface()->mapToGlobal(QPoint(0, 0));
  auto at = [&](int x, int y) { return QColor(screen.pixel(origin + QPoint(x, y))); };
  const int c = f.form().layout().cell;
  int stones = 0;
  for (int column = 18; column <= 20; ++column) stones += at((column + 1) * c, 2 * c) == Qt::white;
  const QString reply = g.WhiteMoveX == 0
                            ? QString("none")
                            : at((g.WhiteMoveX + 1) * c, (g.WhiteMoveY + 1) * c).name();
  return QString("reveal %1 %2 %3 %4").arg(g.MoveCount).arg(g.RevealTick).arg(stones).arg(reply);
}

// Reports the screen a few polls after each change of the attempt, once the
// paints it caused have reached the display.
void WatchReveal(kuvela::TForm1& f) {
  static std::pair<int, int> seen{0, 0};
  static int settle = -1;
  const kuvela::GameState& g = f.form().gs();
  const std::pair<int, int> now{g.MoveCount, g.RevealTick};
  if (now != seen) {
    seen = now;
    settle = 4;
  }
  if (settle > 0 && --settle == 0) Say(RevealOnScreen(f));
}

void Install(QApplication& app, const Options& opt) {
  auto* poll = new QTimer(&app);
  auto seen = std::make_shared<std::set<QWidget*>>();
  auto stage = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, &app, [opt, seen, stage] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (seen->insert(box).second) {
        Say("box " + box->windowTitle() + "|" + box->text());
        QMessageBox::StandardButton which = QMessageBox::NoButton;
        if (opt.answer == "ok") which = QMessageBox::Ok;
        if (opt.answer == "yes") which = QMessageBox::Yes;
        if (opt.answer == "no") which = QMessageBox::No;
        if (opt.answer == "cancel") which = QMessageBox::Cancel;
        QAbstractButton* b = box->button(which);
        const bool shoot = !opt.shotBox.empty() && seen->size() == 1;
        QTimer::singleShot(shoot ? 400 : 100, box, [b, shoot, opt] {
          if (shoot) {
            if (kuvela::TForm1* f = MainWindow()) Grab(*f, opt.shotBox);
          }
          if (b) b->click();
        });
      }
      return;
    }
    kuvela::TForm1* f = MainWindow();
    if (!f || !f->form().gs().Started || !f->isVisible()) return;
    if (opt.watchReveal && *stage > 0) WatchReveal(*f);
    switch (*stage) {
      case 0:
        if (opt.watchReveal) Say(Client(*f));
        Say("title " + f->windowTitle());
        Say("started");
        if (!opt.trigger.empty()) {
          f->menuAction(opt.trigger.c_str())->trigger();
          Say("triggered " + QString::fromStdString(opt.trigger));
        }
        *stage = 1;
        if (opt.shot.empty() && !opt.close) *stage = 99;
        return;
      case 1:
      case 2:
      case 3:
        ++*stage;  // let the window settle on the display
        return;
      case 4:
        if (!opt.shot.empty()) Grab(*f, opt.shot);
        if (opt.resizeW > 0) {
          const int menu = f->height() - f->ClientHeight();
          f->resize(opt.resizeW, opt.resizeH + menu);
        }
        *stage = 5;
        return;
      case 5:
      case 6:
      case 7:
      case 8:
        ++*stage;
        return;
      case 9:
        if (!opt.shot2.empty()) Grab(*f, opt.shot2);
        *stage = 99;
        if (opt.close) f->close();
        return;
      default:
        return;
    }
  });
  poll->start(50);
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* key) -> const char* {
      const size_t n = std::strlen(key);
      return a.compare(0, n, key) == 0 ? argv[i] + n : nullptr;
    };
    if (const char* v = value("--answer=")) opt.answer = v;
    if (const char* v = value("--shot=")) opt.shot = v;
    if (const char* v = value("--shot2=")) opt.shot2 = v;
    if (const char* v = value("--shot-box=")) opt.shotBox = v;
    if (const char* v = value("--resize=")) std::sscanf(v, "%dx%d", &opt.resizeW, &opt.resizeH);
    if (a == "--close") opt.close = true;
    if (a == "--watch-reveal") opt.watchReveal = true;
    if (const char* v = value("--trigger=")) opt.trigger = v;
  }
  // The program itself takes no arguments.
  int programArgc = 1;
  return kuvela::RunKuvela(programArgc, argv, [opt](QApplication& app) { Install(app, opt); });
}
