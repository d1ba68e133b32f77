// SPDX-License-Identifier: MIT
// The other side of scripts/costs.sh: the least a Qt 6 Widgets program does
// to be compared with the game. A widget of the game's size shows a white
// backing image and draws a black disc into it where it is clicked.
//
// With --label it also shows one Japanese label in the game's font (the
// family ui/tform1.cpp names, at the size of its hint label), so that the
// font's matching, loading and shaping, which any Japanese window pays, are
// on both sides of the second comparison.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <cstring>

#include "tests/reliability/cost_probe.hpp"

namespace {

class Minimal : public QWidget {
 public:
  Minimal() { resize(553, 355); }
  QImage image;

 protected:
  void resizeEvent(QResizeEvent*) override {
    image = QImage(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image); }
  void mousePressEvent(QMouseEvent* e) override {
    QPainter p(&image);
    p.setBrush(Qt::black);
    p.drawEllipse(e->position().toPoint(), 9, 9);
    update();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const long long t0 = kuvela::cost::StartTime(argv);
  const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  QApplication app(argc, argv);
  Minimal w;
  if (label) {
    auto* l = new QLabel("黒二手で四三勝ちは？", &w);
    QFont font("IPAPGothic");
    font.setPixelSize(12);
    l->setFont(font);
    l->move(332, 214);
  }
  kuvela::cost::Target target;
  target.client = [&w]() -> QWidget* { return &w; };
  target.image = [&w] { return &w.image; };
  target.click = [] { return QPoint(180, 180); };
  target.check = [] { return QPoint(183, 183); };
  new kuvela::cost::Probe(t0, target);
  w.show();
  return app.exec();
}
