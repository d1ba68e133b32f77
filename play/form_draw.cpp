// SPDX-License-Identifier: MIT
// Board drawing, a function of the layout and the game state.
#include <algorithm>
#include <cstdint>
#include <string>

#include "play/form.hpp"

namespace kuvela {
namespace {

// The top and bottom of a panel: White's spans rows 1 to 3, Black's 15 to 17.
int PanelTop(Panel panel, int c) { return panel == Panel::white ? c : 15 * c; }
int PanelBottom(Panel panel, int c) { return panel == Panel::white ? 3 * c : 17 * c; }

// Returns the box the stone covers, a pixel more each way for a device's
// own edges.
PixelBox DrawStone(Canvas& canvas, const Layout& layout, StoneColor color, int x, int y) {
  const int c = layout.cell;
  const int cx = (x + 1) * c;
  const int cy = (y + 1) * c;
  Gleam gleam;
  gleam.box = {Offset(cx, -0.3, c), Offset(cy, -0.3, c), Offset(cx, 0.3, c), Offset(cy, 0.3, c)};
  if (color == StoneColor::black) {
    // Highlight at the upper left: from straight above round to a little
    // above due left.
    gleam.from = {cx, gleam.box.top};
    gleam.to = {gleam.box.left, Offset(cy, -0.1, c)};
  } else {
    // Shadow at the lower right: from straight below round to a little below
    // due right.
    gleam.from = {cx, gleam.box.bottom};
    gleam.to = {gleam.box.right, Offset(cy, 0.1, c)};
  }
  const int r = layout.stoneRadius;
  canvas.Stone(color, {cx, cy}, r, gleam);
  return {cx - r - 1, cy - r - 1, cx + r + 2, cy + r + 2};
}

}  // namespace

void Form::DrawBlackStone(int x, int y) {
  Drew(DrawStone(fe_.canvas(), layout_, StoneColor::black, x, y));
}
void Form::DrawWhiteStone(int x, int y) {
  Drew(DrawStone(fe_.canvas(), layout_, StoneColor::white, x, y));
}
void Form::DrawPendingStone(int x, int y) {
  Drew(DrawStone(fe_.canvas(), layout_, StoneColor::pending, x, y));
}

void Form::DrawRemainingStones(Panel panel) {
  // A negative count shows none.
  if (panel == Panel::black) {
    for (int i = 1; i <= 4 - gs_->MoveCount; ++i) DrawBlackStone(22 - i, 15);
  } else {
    for (int i = 1; i <= 3 - gs_->MoveCount; ++i) DrawWhiteStone(21 - i, 1);
  }
}

void Form::RedrawPanel(Panel panel) {
  const int c = layout_.cell;
  const PixelBox box{PanelLeft(c), PanelTop(panel, c), PanelRight(c), PanelBottom(panel, c)};
  Drew(box);
  fe_.canvas().Panel(box);
  DrawRemainingStones(panel);
}

void Form::FormResize() { DrawBoard(); }

void Form::DrawBoard() {
  Canvas& cv = fe_.canvas();
  const GameState& g = *gs_;
  const int h = clientHeight_;
  const int wd = clientWidth_;

  Drew({0, 0, wd, h});
  cv.Background({0, 0, wd, h});

  const int c = layout_.cell;
  const int m = Scaled(0.15, c);
  const int panelLeft = PanelLeft(c);
  const int panelRight = PanelRight(c);

  cv.Board({c, c, 17 * c, 17 * c});
  for (Panel panel : {Panel::white, Panel::black})
    cv.Panel({panelLeft, PanelTop(panel, c), panelRight, PanelBottom(panel, c)});
  for (int i = 1; i <= 15; ++i) cv.GridLine({2 * c, (i + 1) * c}, {16 * c, (i + 1) * c});
  for (int i = 1; i <= 15; ++i) cv.GridLine({(i + 1) * c, 2 * c}, {(i + 1) * c, 16 * c});

  static constexpr int kStars[5][2] = {{4, 4}, {12, 4}, {8, 8}, {4, 12}, {12, 12}};
  for (const auto& star : kStars) cv.StarPoint({(star[0] + 1) * c, (star[1] + 1) * c}, m);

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
  DrawCursor();
}

void Form::DrawCursor() {
  // Nothing at all without the focus, so the board at rest is the board
  // the mouse has always played on.
  const int c = layout_.cell;
  if (!boardFocused_ || c <= 0) return;
  Canvas& cv = fe_.canvas();
  // The focus mark in the white margin round the board, clear of its
  // outline and of the panels; the cursor lies inside it.
  const int g = std::max(1, c / 6);
  const PixelBox mark{c - 2 * g, c - 2 * g, 17 * c + 2 * g, 17 * c + 2 * g};
  Drew(mark);
  cv.Frame(mark, clFocusMark);
  // The cursor: the square a point owns, its lines an even way either side
  // of the point's centre.
  const int cx = (cursorX_ + 1) * c;
  const int cy = (cursorY_ + 1) * c;
  const int half = c / 2;
  cv.Frame({cx - half, cy - half, cx + half + 1, cy + half + 1}, clCursor);
}

std::string Form::PointName(int x, int y) const {
  const GameState& g = *gs_;
  std::string name =
      std::to_string(x) + texts::kColumnName + std::to_string(y) + texts::kRowName + " ";
  if (!IsPlayable(x, y)) return name;
  const std::int32_t v = g.Board[x][y];
  // White's answer is on the board before the reveal shows it: until then
  // its point is what the screen shows, empty.
  const bool unrevealed = view_.TimerEnabled() && g.RevealTick < 2 && x == g.WhiteMoveX &&
                          y == g.WhiteMoveY &&
                          (g.Outcome == OutcomeContinue || g.Outcome == OutcomeWhiteFive);
  if (v == CellBlack || (x == EndStoneX && y == EndStoneY))
    name += texts::kBlackName;
  else if ((v == CellWhite || v == CellWhiteAlt) && !unrevealed)
    name += texts::kWhiteName;
  else
    name += texts::kEmptyName;
  return name;
}

std::string Form::PanelName(Panel panel) const {
  const int left = std::max(0, (panel == Panel::black ? 4 : 3) - gs_->MoveCount);
  return std::string(panel == Panel::black ? texts::kBlackName : texts::kWhiteName) + " " +
         texts::kRemainingBefore + std::to_string(left) + texts::kRemainingAfter;
}

}  // namespace kuvela
