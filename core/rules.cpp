// SPDX-License-Identifier: MIT
#include "core/rules.hpp"

#include <cstdint>

#include "core/board.hpp"

namespace kuvela {
namespace {

// Every line is looked at from the tested point backward first, then
// forward; kSides is that order for all the scans below.
inline constexpr int kBackward = -1;
inline constexpr int kForward = 1;
inline constexpr int kSides[2] = {kBackward, kForward};

struct DirectionRange {
  int first;
  int last;
};

// A selector of 1..4 names one direction; anything else means all four.
constexpr DirectionRange Directions(int selector) {
  if (selector >= 1 && selector <= 4) return {selector, selector};
  return {1, 4};
}

constexpr Point Step(const GameState& gs, int x, int y, int d, int side, int k) {
  return {x + side * k * gs.DirX[d], y + side * k * gs.DirY[d]};
}

// Stones of `colour` in an unbroken run next to (x, y) on one side, at most
// `limit`. The border ring stops every run, so a playable start point never
// reads outside the array.
int RunLength(const GameState& gs, int x, int y, int d, int side, int limit, std::int32_t colour) {
  int n = 0;
  for (int k = 1; k <= limit; ++k) {
    const Point p = Step(gs, x, y, d, side, k);
    if (gs.Board[p.x][p.y] != colour) break;
    ++n;
  }
  return n;
}

// Steps (1..reach) from (x, y) to the first empty point on one side when
// only black stones lie between; 0 when a white stone, the border or the
// end of the reach comes first.
int FirstEmptyStep(const GameState& gs, int x, int y, int d, int side, int reach) {
  for (int k = 1; k <= reach; ++k) {
    const Point p = Step(gs, x, y, d, side, k);
    const std::int32_t cell = gs.Board[p.x][p.y];
    if (cell == CellEmpty) return k;
    if (cell != CellBlack) return 0;
  }
  return 0;
}

constexpr bool AllowsRealThree(int code) {
  return code == MoveOrdinary || code == MoveFive || code == MoveThree;
}

int Classify(GameState& gs, int x, int y, Point& three);

// The walk shared by CountThrees and CountRealThrees. Each line counts
// once; the backward point is tried first and, once counted, the forward
// point of the same line is still probed for a straight four but never
// counted nor judged.
//
// `three` is one slot for a whole top-level call: written at every count
// and never restored, also when a nested classification wrote it in
// between. So the point reported is the last one written anywhere in the
// walk. That is usually the last three counted; but when a point judged
// after it is found forbidden, a three that judgement counted for itself
// was written later, and that point, of no three of (x, y) at all, is the
// one reported. White answers on it, so the slot is handed down by
// reference rather than kept per level.
int CountThreeLines(GameState& gs, int x, int y, int skip, bool real_only, Point& three) {
  const TrialStone stone(gs, x, y, CellBlack);
  int n = 0;
  for (int d = 1; d <= 4; ++d) {
    if (d == skip) continue;
    bool found = false;
    for (const int side : kSides) {
      const int k = FirstEmptyStep(gs, x, y, d, side, 3);
      if (k == 0) continue;
      const Point p = Step(gs, x, y, d, side, k);
      if (CountFours(gs, p.x, p.y, d).code != FoursStraight || found) continue;
      if (real_only && !AllowsRealThree(Classify(gs, p.x, p.y, three))) continue;
      three = p;
      ++n;
      found = true;
    }
  }
  return n;
}

int Classify(GameState& gs, int x, int y, Point& three) {
  const int r = BlackFiveAt(gs, x, y, 0);
  if (r == 2) return MoveOverline;
  if (r == 1) return MoveFive;
  const FourCount f = CountFours(gs, x, y, 0);
  if (f.code >= 2 && f.code <= 9) return MoveDoubleFour;
  // The line of the one four (0 when none) is left out of the three counts.
  const int t = CountThreeLines(gs, x, y, f.dir, false, three);
  if (t == 1) return MoveThree;
  if (t == 0) return MoveOrdinary;
  const int rt = CountThreeLines(gs, x, y, f.dir, true, three);
  if (rt >= 2) return MoveDoubleThree;
  if (rt == 1) return MoveThree;
  return MoveOrdinary;
}

}  // namespace

int BlackFiveAt(const GameState& gs, int x, int y, int selector) {
  const DirectionRange dirs = Directions(selector);
  int result = 0;
  for (int d = dirs.first; d <= dirs.last; ++d) {
    // Five per side is enough to tell an overline: n > 4 either way.
    int n = 0;
    for (const int side : kSides) n += RunLength(gs, x, y, d, side, 5, CellBlack);
    if (n == 4) return 1;
    if (n > 4) result = 2;
  }
  return result;
}

int WhiteFiveAt(const GameState& gs, int x, int y, int selector) {
  const DirectionRange dirs = Directions(selector);
  for (int d = dirs.first; d <= dirs.last; ++d) {
    int n = 0;
    for (const int side : kSides) n += RunLength(gs, x, y, d, side, 4, CellWhite);
    if (n >= 4) return 1;
  }
  return 0;
}

// The engine's innermost routine: the searches and every three count call
// it, and it probes up to eight points with BlackFiveAt. Flattened, those
// probes are expanded in place at -O2 as well as at -O3.
[[gnu::flatten]] FourCount CountFours(GameState& gs, int x, int y, int selector) {
  const TrialStone stone(gs, x, y, CellBlack);
  int count = 0;
  bool straight = false;
  int last_dir = 0;
  const DirectionRange dirs = Directions(selector);
  for (int d = dirs.first; d <= dirs.last; ++d) {
    int back = 0;
    for (const int side : kSides) {
      // A five-completion point is always the first empty point on its side:
      // four black stones in between would already be five with (x, y).
      const int k = FirstEmptyStep(gs, x, y, d, side, 4);
      if (k == 0) continue;
      const Point p = Step(gs, x, y, d, side, k);
      if (BlackFiveAt(gs, p.x, p.y, d) != 1) continue;
      last_dir = d;
      if (side == kBackward) {
        back = k;
        ++count;
      } else if (back != 0 && back + k == 5) {
        // . B B X B . : the two ends enclose exactly four stones and count once.
        straight = true;
      } else {
        ++count;
      }
    }
  }
  return {(count == 1 && straight) ? FoursStraight : count, last_dir};
}

ThreeCount CountThrees(GameState& gs, int x, int y, int skip) {
  ThreeCount r;
  r.count = CountThreeLines(gs, x, y, skip, false, r.three);
  return r;
}

ThreeCount CountRealThrees(GameState& gs, int x, int y, int skip) {
  ThreeCount r;
  r.count = CountThreeLines(gs, x, y, skip, true, r.three);
  return r;
}

Classification ClassifyMove(GameState& gs, int x, int y) {
  Classification c;
  c.code = Classify(gs, x, y, c.three);
  return c;
}

}  // namespace kuvela
