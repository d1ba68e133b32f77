// SPDX-License-Identifier: MIT
// Board drawing, a function of the layout and the game state.
#include <cstdint>

#include "play/form.hpp"

namespace kuvela {
namespace {

// The top and bottom of a panel: White's spans rows 1 to 3, Black's 15 to 17.
int PanelTop(Panel panel, int c) { return panel == Panel::white ? c : 15 * c; }
int PanelBottom(Panel panel, int c) { return panel == Panel::white ? 3 * c : 17 * c; }

enum class Stone { black, white, pending };

void DrawStone(Form& form, Stone kind, int x, int y) {
  Canvas& cv = form.frontEnd().canvas();
  const int c = form.layout().cell;
  const int r = form.layout().stoneRadius;
  const int cx = (x + 1) * c;
  const int cy = (y + 1) * c;

  cv.SetBrushColor(kind == Stone::black ? clBlack : kind == Stone::white ? clWhite : clAqua);
  cv.SetPenColor(clBlack);
  cv.SetPenStyle(PenStyle::psSolid);
  cv.SetBrushStyle(BrushStyle::bsSolid);
  cv.Ellipse(cx - r, cy - r, cx + r, cy + r);
  cv.SetPenColor(kind == Stone::black ? clWhite : clBlack);

  const int x1 = Offset(cx, -0.3, c);
  const int y1 = Offset(cy, -0.3, c);
  const int x2 = Offset(cx, 0.3, c);
  const int y2 = Offset(cy, 0.3, c);
  if (kind == Stone::black) {
    // Highlight at the upper left: from straight above round to a little
    // above due left.
    cv.Arc(x1, y1, x2, y2, cx, y1, x1, Offset(cy, -0.1, c));
  } else {
    // Shadow at the lower right: from straight below round to a little below
    // due right.
    cv.Arc(x1, y1, x2, y2, cx, y2, x2, Offset(cy, 0.1, c));
  }
}

}  // namespace

void Form::DrawBlackStone(int x, int y) { DrawStone(*this, Stone::black, x, y); }
void Form::DrawWhiteStone(int x, int y) { DrawStone(*this, Stone::white, x, y); }
void Form::DrawPendingStone(int x, int y) { DrawStone(*this, Stone::pending, x, y); }

void Form::DrawRemainingStones(Panel panel) {
  // A negative count shows none.
  if (panel == Panel::black) {
    for (int i = 1; i <= 4 - gs_->MoveCount; ++i) DrawBlackStone(22 - i, 15);
  } else {
    for (int i = 1; i <= 3 - gs_->MoveCount; ++i) DrawWhiteStone(21 - i, 1);
  }
}

void Form::RedrawPanel(Panel panel) {
  Canvas& cv = fe_.canvas();
  const int c = layout_.cell;
  cv.SetPenStyle(PenStyle::psSolid);
  cv.SetPenColor(clBlack);
  cv.SetBrushColor(clYellow);
  cv.SetBrushStyle(BrushStyle::bsSolid);
  cv.Rectangle(PanelLeft(c), PanelTop(panel, c), PanelRight(c), PanelBottom(panel, c));
  DrawRemainingStones(panel);
}

void Form::FormResize() { DrawBoard(); }

void Form::DrawBoard() {
  Canvas& cv = fe_.canvas();
  const GameState& g = *gs_;
  const int h = clientHeight_;
  const int wd = clientWidth_;

  cv.SetPenStyle(PenStyle::psClear);
  cv.SetBrushStyle(BrushStyle::bsSolid);
  cv.SetBrushColor(clWhite);
  cv.Rectangle(0, 0, wd, h);

  const int c = layout_.cell;
  const int m = Scaled(0.15, c);
  const int panelLeft = PanelLeft(c);
  const int panelRight = PanelRight(c);

  cv.SetPenStyle(PenStyle::psSolid);
  cv.SetPenColor(clBlack);
  cv.SetBrushColor(clYellow);
  cv.Rectangle(c, c, 17 * c, 17 * c);
  for (Panel panel : {Panel::white, Panel::black})
    cv.Rectangle(panelLeft, PanelTop(panel, c), panelRight, PanelBottom(panel, c));
  for (int i = 1; i <= 15; ++i) {
    cv.MoveTo(2 * c, (i + 1) * c);
    cv.LineTo(16 * c, (i + 1) * c);
  }
  for (int i = 1; i <= 15; ++i) {
    cv.MoveTo((i + 1) * c, 2 * c);
    cv.LineTo((i + 1) * c, 16 * c);
  }

  cv.SetBrushColor(clBlack);
  static constexpr int kStars[5][2] = {{4, 4}, {12, 4}, {8, 8}, {4, 12}, {12, 12}};
  for (const auto& star : kStars) {
    const int px = (star[0] + 1) * c;
    const int py = (star[1] + 1) * c;
    cv.Ellipse(px - m, py - m, px + m, py + m);
  }

  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const std::int32_t v = g.Board[x][y];
      if (v == CellBlack) {
        DrawBlackStone(x, y);
      } else if (v == CellWhite || v == CellWhiteAlt) {
        DrawWhiteStone(x, y);
      }
    }
  }
  // The stone that ended the attempt never enters Board; without this a
  // repaint would take back the stone the user just played.
  if (EndStoneX != 0) DrawBlackStone(EndStoneX, EndStoneY);

  DrawRemainingStones(Panel::black);
  DrawRemainingStones(Panel::white);
}

}  // namespace kuvela
