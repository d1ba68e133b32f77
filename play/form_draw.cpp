// SPDX-License-Identifier: MIT
// Board drawing and control layout, all scaled to the client height.
#include <cstdint>

#include "play/form.hpp"

namespace kuvela {
namespace {

// trunc(factor * c) with the factor as the double nearest its decimal,
// widened, and the product formed with a 64-bit mantissa. The double nearest
// 12.2 lies just below it, so with c = 20 this gives 243, not 244; writing
// 12.2L instead would give 244.
int Scaled(double factor, int c) { return static_cast<int>(static_cast<long double>(factor) * c); }

// trunc(base + factor * c), truncated once at the end of the whole sum:
// trunc(38 - 0.3 * 19) is 32, while 38 - trunc(0.3 * 19) would be 33.
int Offset(int base, double factor, int c) {
  return static_cast<int>(base + static_cast<long double>(factor) * c);
}

// The left and right edges of both panels (and of the column of controls
// below White's panel).
int PanelLeft(int c) { return Scaled(17.5, c); }
int PanelRight(int c) { return Scaled(24.5, c); }

// The top and bottom of a panel: White's spans rows 1 to 3, Black's 15 to 17.
int PanelTop(Panel panel, int c) { return panel == Panel::white ? c : 15 * c; }
int PanelBottom(Panel panel, int c) { return panel == Panel::white ? 3 * c : 17 * c; }

enum class Stone { black, white, pending };

void DrawStone(Form& form, Stone kind, int x, int y) {
  Canvas& cv = form.window().canvas();
  const GameState& gs = form.gs();
  const int c = gs.CellSize;
  const int r = gs.StoneRadius;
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
  Canvas& cv = w_.canvas();
  const int c = gs_->CellSize;
  cv.SetPenStyle(PenStyle::psSolid);
  cv.SetPenColor(clBlack);
  cv.SetBrushColor(clYellow);
  cv.SetBrushStyle(BrushStyle::bsSolid);
  cv.Rectangle(PanelLeft(c), PanelTop(panel, c), PanelRight(c), PanelBottom(panel, c));
  DrawRemainingStones(panel);
}

void Form::FormResize() { DrawBoard(); }

void Form::DrawBoard() {
  Window& w = w_;
  Canvas& cv = w.canvas();
  GameState& g = *gs_;
  const int h = w.ClientHeight();
  const int wd = w.ClientWidth();

  cv.SetPenStyle(PenStyle::psClear);
  cv.SetBrushStyle(BrushStyle::bsSolid);
  cv.SetBrushColor(clWhite);
  g.CellSize = h / 17;
  cv.Rectangle(0, 0, wd, h);
  // 1/18 is a constant quotient, formed with the 64-bit mantissa like the
  // products: that keeps the radius at exactly h div 36. The double nearest
  // 1/18 lies below it and would give 0 at h = 36.
  g.StoneRadius = static_cast<int>(static_cast<long double>(h) * 0.5L * (1.0L / 18));

  const int c = g.CellSize;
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

  const int buttonWidth = Scaled(3.5, c);
  const int buttonHeight = Scaled(1.3, c);
  const int upperRow = Scaled(12.2, c);
  const int lowerRow = Scaled(13.6, c);
  w.SetBounds(Control::Button1, panelLeft, upperRow, buttonWidth, buttonHeight);
  w.SetBounds(Control::Button2, 21 * c, upperRow, buttonWidth, buttonHeight);
  w.SetBounds(Control::Button3, panelLeft, lowerRow, buttonWidth, buttonHeight);
  w.SetBounds(Control::Button4, 21 * c, lowerRow, buttonWidth, buttonHeight);
  w.SetBounds(Control::Button5, panelLeft, Scaled(11.1, c), 2 * c, c);

  w.SetVisible(Control::Label1, false);
  w.SetVisible(Control::Label2, false);
  w.SetVisible(Image1, false);

  w.SetBounds(Control::Label1, panelLeft, Scaled(10.2, c), kAutoWidth, c);
  w.SetBounds(Control::Label2, panelLeft, Scaled(9.2, c), kAutoWidth, c);
  w.SetBounds(Control::Label3, 20 * c, Scaled(11.3, c), kAutoWidth, c);
  for (Control picture :
       {Control::Image2, Control::Image3, Control::Image4, Control::Image5, Image1})
    w.SetBounds(picture, panelLeft, 3 * c, 6 * c, 6 * c);
  w.SetBounds(Control::ListBox1, 3 * c, 3 * c, 11 * c, 13 * c);

  DrawRemainingStones(Panel::black);
  DrawRemainingStones(Panel::white);

  w.SetVisible(Control::Label1, true);
  w.SetVisible(Control::Label2, true);
  w.SetVisible(Image1, true);
}

}  // namespace kuvela
