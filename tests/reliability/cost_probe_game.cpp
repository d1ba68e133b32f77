// SPDX-License-Identifier: MIT
// The cost probe on the real program: RunKuvela with the probe installed on
// its application. The click goes to the first empty point of the problem on
// the board from (8, 8) on, row by row, so that a black stone appears there.
#include <QApplication>

#include "tests/reliability/cost_probe.hpp"
#include "ui/app.hpp"
#include "ui/tform1.hpp"

namespace {

kuvela::TForm1* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<kuvela::TForm1*>(w)) return f;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const long long t0 = kuvela::cost::StartTime(argv);
  return kuvela::RunKuvela(argc, argv, [t0](QApplication&) {
    kuvela::cost::Target target;
    target.client = [] {
      kuvela::TForm1* f = MainWindow();
      return f ? f->surface() : nullptr;
    };
    target.image = [] { return &MainWindow()->boardImage(); };
    target.click = [] {
      const kuvela::GameState& gs = MainWindow()->form().gs();
      const int c = MainWindow()->form().layout().cell;
      for (int y = 8; y <= kuvela::kBoardSize; ++y)
        for (int x = 8; x <= kuvela::kBoardSize; ++x)
          if (gs.Board[x][y] == kuvela::CellEmpty) return QPoint((x + 1) * c, (y + 1) * c);
      return QPoint(0, 0);
    };
    // The grid lines cross at the point itself; half a radius off them the
    // board's colour turns to the stone's.
    target.check = [click = target.click] {
      const int r = MainWindow()->form().layout().stoneRadius;
      return click() + QPoint(r / 2, r / 2);
    };
    new kuvela::cost::Probe(t0, target);
  });
}
