// SPDX-License-Identifier: MIT
#include "puzzle/generator.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <set>

#include "core/board.hpp"
#include "core/cp932_literal.hpp"
#include "core/responder.hpp"
#include "core/rules.hpp"
#include "puzzle/hints.hpp"
#include "puzzle/label_fit.hpp"
#include "puzzle/measures.hpp"
#include "puzzle/solver.hpp"
#include "puzzle/threats.hpp"

namespace kuvela::puzzle {
namespace {

// The targets of every grown set, from composers' problems of this frame
// (docs/collection.md): decoys a problem at most, the share of decoys that
// exactly one White answer refutes at least, the share of White stones
// that change nothing at most.
constexpr double kMeanDecoys = 9;
constexpr double kOneAnswerShare = 0.45;
constexpr double kIdleShare = 0.55;

// Makes puzzles by planning random positions around a win and keeping those that a search
// confirms. Plan claims cells on a Layout and gives up at the first conflict; Confirm then tests
// the position and measures its Features, from which Difficulty, Wanted and the texts are derived.
// FindCandidates repeats this until enough are found or time runs out, and BuildCollection picks,
// orders and captions the result. Directions are numbered 1 to 4 throughout, as indexes into these
// step tables: along the row, down the column, falling and rising to the right; 0 is no direction.
constexpr int kDx[5] = {0, 1, 0, 1, 1};
constexpr int kDy[5] = {0, 0, 1, 1, -1};

// Rows count downwards, so direction 4 rises: from (8,8), two steps along it lead to (10,6). The
// result may lie off the board; callers test it or leave that to Claim.
Point Along(Point p, int d, int k) { return {p.x + k * kDx[d], p.y + k * kDy[d]}; }

// The cells a plan has claimed. Reserved points must stay empty: the moves
// of the win, the five-completion points and the room an open three needs.
class Layout {
 public:
  enum Role { kFree = 0, kBlack = 1, kWhite = 2, kReserved = 3 };

  bool Claim(Point p, Role role) {
    if (!IsPlayable(p.x, p.y)) return role == kWhite;  // the edge caps like a stone
    Role& r = roles_[p.x][p.y];
    if (r == role) return true;
    if (r != kFree) return false;
    r = role;
    return true;
  }
  Role At(Point p) const { return roles_[p.x][p.y]; }
  void Release(Point p) { roles_[p.x][p.y] = kFree; }

 private:
  Role roles_[kBoardCells][kBoardCells] = {};
};

// Both bounds are included.
int Uniform(std::mt19937_64& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Grown positions keep every stone off the two lines next to the edge, and
// the key well inside them, as positions of a game mostly are.
constexpr int kGrowLow = 3, kGrowHigh = 13;

bool InGrowArea(Point p) {
  return p.x >= kGrowLow && p.x <= kGrowHigh && p.y >= kGrowLow && p.y <= kGrowHigh;
}

// A five-cell window on line d through `anchor` holding the anchor, closed
// by white stones at both ends so that it can become a five but never a
// straight four: the window's other cells in a random order. A planted
// window may be capped by the edge; a grown one (`grown`) has both caps on
// the board, inside the grown area.
bool ClosedWindow(std::mt19937_64& rng, Layout& layout, Point anchor, int d,
                  std::vector<Point>& others, bool grown = false) {
  const int s = Uniform(rng, -4, 0);
  others.clear();
  for (int i = 0; i < 5; ++i)
    if (s + i != 0) others.push_back(Along(anchor, d, s + i));
  const Point lo = Along(anchor, d, s - 1), hi = Along(anchor, d, s + 5);
  if (grown && (!InGrowArea(lo) || !InGrowArea(hi))) return false;
  for (const Point& p : others)
    if (!IsPlayable(p.x, p.y)) return false;
  std::shuffle(others.begin(), others.end(), rng);
  return layout.Claim(lo, Layout::kWhite) && layout.Claim(hi, Layout::kWhite);
}

// Two black stones that make an open three with a stone at `anchor` on line
// d, with the room for its straight four kept empty.
bool OpenThree(std::mt19937_64& rng, Layout& layout, Point anchor, int d) {
  int o1, o2;
  // Draws again until the offsets are distinct, in order and not the anchor, and all three stones
  // fit in four cells: -1 and 2 pass with a span of 3, -2 and 2 fail with 4.
  do {
    o1 = Uniform(rng, -3, 3);
    o2 = Uniform(rng, -3, 3);
  } while (o1 == 0 || o2 == 0 || o1 >= o2 || std::max(o2, 0) - std::min(o1, 0) > 3);
  // Two cells beyond the outer stones are kept: for offsets 1 and 2 the cells -2, -1, 3 and 4 are
  // reserved. The whole stretch must lie on the board, as the edge would take away that room.
  const int lo = std::min(o1, 0) - 2;
  const int hi = std::max(o2, 0) + 2;
  for (int k = lo; k <= hi; ++k) {
    const Point p = Along(anchor, d, k);
    if (!IsPlayable(p.x, p.y)) return false;
    // Plan has already reserved the anchor, where the winning move will go.
    if (k == 0) continue;
    if (!layout.Claim(p, k == o1 || k == o2 ? Layout::kBlack : Layout::kReserved)) return false;
  }
  return true;
}

// One random position planned around a win: the key move M1 either makes a
// closed four (White must block) or an open three, and adds the third stone
// to a closed window through M2; then M2 is a four and an open three at
// once.
bool Plan(std::mt19937_64& rng, int three_percent, int clutter, Cells& cells) {
  Layout layout;
  const bool near_edge = Uniform(rng, 0, 2) == 0;
  Point m1;
  if (near_edge) {
    // One plan in three starts near an edge: row 1 to 3, perhaps mirrored (2 becomes 14), then
    // perhaps swapped so that the left and right edges occur too.
    m1 = {Uniform(rng, 1, 15), Uniform(rng, 1, 3)};
    if (Uniform(rng, 0, 1)) m1.y = 16 - m1.y;
    if (Uniform(rng, 0, 1)) std::swap(m1.x, m1.y);
  } else {
    m1 = {Uniform(rng, 4, 12), Uniform(rng, 4, 12)};
  }
  const int a = Uniform(rng, 1, 4);
  int c;
  // The key's two lines must differ, or its second purpose would fall on the window meant for M2.
  do c = Uniform(rng, 1, 4);
  while (c == a);
  if (!layout.Claim(m1, Layout::kReserved)) return false;

  std::vector<Point> wa;
  if (!ClosedWindow(rng, layout, m1, a, wa)) return false;
  // With M1 and M2 played, the stones at wa[2] and wa[3] complete a four, and wa[1] is the point
  // left open for the five.
  const Point m2 = wa[0];
  if (!layout.Claim(m2, Layout::kReserved) || !layout.Claim(wa[1], Layout::kReserved) ||
      !layout.Claim(wa[2], Layout::kBlack) || !layout.Claim(wa[3], Layout::kBlack))
    return false;

  // A three_percent of 30 sends the draws 30 to 99, or 70 in 100, to the closed four and the rest
  // to the open three.
  if (Uniform(rng, 0, 99) >= three_percent) {
    std::vector<Point> wc;
    if (!ClosedWindow(rng, layout, m1, c, wc)) return false;
    // The three stones and M1 make the four; wc[0] must stay empty as its five point, where White
    // has to block.
    if (!layout.Claim(wc[0], Layout::kReserved)) return false;
    for (int i = 1; i < 4; ++i)
      if (!layout.Claim(wc[i], Layout::kBlack)) return false;
  } else if (!OpenThree(rng, layout, m1, c)) {
    return false;
  }

  int b;
  // M2's open three needs another line than its four; it may run parallel to the key's line c.
  do b = Uniform(rng, 1, 4);
  while (b == a);
  if (!OpenThree(rng, layout, m2, b)) return false;

  // A few stones of both colours near the plan, for decoys and traps.
  const int extra_white = Uniform(rng, 0, 4 + clutter);
  const int extra_black = Uniform(rng, 0, 2 + clutter);
  for (int i = 0; i < extra_white + extra_black; ++i) {
    const Point centre = Uniform(rng, 0, 1) ? m1 : m2;
    const Point p{centre.x + Uniform(rng, -4, 4), centre.y + Uniform(rng, -4, 4)};
    // Draws that fall off the board or on a claimed cell are skipped, not repeated, so the two
    // numbers are upper limits and the plan's reserved points stay empty.
    if (!IsPlayable(p.x, p.y) || layout.At(p) != Layout::kFree) continue;
    layout.Claim(p, i < extra_white ? Layout::kWhite : Layout::kBlack);
  }

  const bool alt_white = Uniform(rng, 0, 4) == 0;
  cells = Cells{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const Layout::Role r = layout.At({x, y});
      if (r == Layout::kBlack) cells[x][y] = CellBlack;
      if (r == Layout::kWhite) cells[x][y] = alt_white ? CellWhiteAlt : CellWhite;
    }
  }
  return true;
}

// The window on line a through M1 with two black stones, M2 and one more
// point left empty: M1 and M2 together make a four there.
bool FourLine(std::mt19937_64& rng, Layout& layout, Point m1, int a, Point& m2) {
  std::vector<Point> w;
  if (!ClosedWindow(rng, layout, m1, a, w, true)) return false;
  m2 = w[0];
  return layout.Claim(m2, Layout::kReserved) && layout.Claim(w[1], Layout::kReserved) &&
         layout.Claim(w[2], Layout::kBlack) && layout.Claim(w[3], Layout::kBlack);
}

int OtherDirection(std::mt19937_64& rng, int not1, int not2 = 0) {
  int d;
  do d = Uniform(rng, 1, 4);
  while (d == not1 || d == not2);
  return d;
}

int Chebyshev(Point a, Point b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// The key makes a solid open three; White must take one of its two ends,
// and the other end then makes a four on the same line and an open three
// across it. Taking either end first would make two threes at once, which
// is forbidden, so the key is the only way in.
bool ThreeThenFourThree(std::mt19937_64& rng, Layout& layout, Point m1) {
  const int c = Uniform(rng, 1, 4);
  const int k = Uniform(rng, -2, 0);  // the run of three is k .. k + 2
  for (int i = k - 2; i <= k + 4; ++i) {
    const Point p = Along(m1, c, i);
    if (!InGrowArea(p)) return false;
    if (i == 0) continue;
    if (!layout.Claim(p, i >= k && i <= k + 2 ? Layout::kBlack : Layout::kReserved)) return false;
  }
  for (const int end : {k - 1, k + 3})
    if (!OpenThree(rng, layout, Along(m1, c, end), OtherDirection(rng, c))) return false;
  return true;
}

// The planned win of a grown position, by the kind of its key: a four
// (kind 0), a three (1), or a quiet move (2) that makes two four-three
// points at once, so that no single White answer stops both.
bool GrowSkeleton(std::mt19937_64& rng, int kind, int ttft_percent, Layout& layout, Point& m1) {
  m1 = {Uniform(rng, 6, 10), Uniform(rng, 6, 10)};
  if (!layout.Claim(m1, Layout::kReserved)) return false;
  const int a = Uniform(rng, 1, 4);
  const int c = OtherDirection(rng, a);
  if (kind == 1 && Uniform(rng, 0, 99) < ttft_percent) return ThreeThenFourThree(rng, layout, m1);
  Point m2;
  if (!FourLine(rng, layout, m1, a, m2)) return false;
  if (kind == 0) {
    std::vector<Point> wc;
    if (!ClosedWindow(rng, layout, m1, c, wc, true)) return false;
    if (!layout.Claim(wc[0], Layout::kReserved)) return false;
    for (int i = 1; i < 4; ++i)
      if (!layout.Claim(wc[i], Layout::kBlack)) return false;
  } else if (kind == 1) {
    if (!OpenThree(rng, layout, m1, c)) return false;
  } else {
    Point m3;
    if (!FourLine(rng, layout, m1, c, m3)) return false;
    if (!OpenThree(rng, layout, m3, OtherDirection(rng, c))) return false;
  }
  return OpenThree(rng, layout, m2, OtherDirection(rng, a));
}

// One more stone of `colour` on a point touching the shape: next to a stone
// still alone if there is one, else where Black would make a four or a
// three. A black stone there gives Black a way to win that a White stone
// must then take away, so that White's stones guard something; a White
// stone there takes a stray threat away.
bool GrowOne(std::mt19937_64& rng, Layout& layout, GameState& gs, Layout::Role colour) {
  std::vector<Point> stones;
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (layout.At({x, y}) == Layout::kBlack || layout.At({x, y}) == Layout::kWhite)
        stones.push_back({x, y});
  auto alone = [&](Point s) {
    for (const Point& t : stones)
      if (!(t == s) && Chebyshev(s, t) == 1) return false;
    return true;
  };
  std::vector<Point> first, threat, next, rest;
  for (int x = kGrowLow; x <= kGrowHigh; ++x) {
    for (int y = kGrowLow; y <= kGrowHigh; ++y) {
      const Point p{x, y};
      if (layout.At(p) != Layout::kFree) continue;
      bool touches = false, by_alone = false, by_black = false;
      for (const Point& s : stones) {
        if (Chebyshev(p, s) != 1) continue;
        touches = true;
        by_alone = by_alone || alone(s);
        by_black = by_black || layout.At(s) == Layout::kBlack;
      }
      if (!touches) continue;
      if (by_alone)
        first.push_back(p);
      else if ((colour == Layout::kBlack || by_black) && IsThreatPoint(gs, x, y) &&
               !IsForbidden(ClassifyMove(gs, x, y).code))
        threat.push_back(p);
      else if (colour == Layout::kWhite ? by_black : true)
        next.push_back(p);
      else
        rest.push_back(p);
    }
  }
  const std::vector<Point>& from = !first.empty()    ? first
                                   : !threat.empty() ? threat
                                   : !next.empty()   ? next
                                                     : rest;
  if (from.empty()) return false;
  const Point p = from[Uniform(rng, 0, static_cast<int>(from.size()) - 1)];
  layout.Claim(p, colour);
  gs.Board[p.x][p.y] = colour == Layout::kBlack ? CellBlack : CellWhite;
  return true;
}

// Some first move other than `key` that wins against every defence, or a
// win within three stones: what a White stone must still take away.
bool OtherWin(GameState& gs, Point key, Point& other) {
  if (BlackForcesWin(gs, 3, nullptr, &other)) return true;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] != CellEmpty || Point{x, y} == key) continue;
      if (MoveForcesWin(gs, {x, y}, 4)) {
        other = {x, y};
        return true;
      }
    }
  }
  return false;
}

// No stone alone, and every stone linked to every other through stones at
// most two points apart.
bool OneCompactGroup(const Cells& cells) {
  std::vector<Point> stones;
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (NormalisedCode(cells[x][y]) == CellBlack || NormalisedCode(cells[x][y]) == CellWhite)
        stones.push_back({x, y});
  if (stones.empty()) return false;
  for (const Point& s : stones) {
    bool neighbour = false;
    for (const Point& t : stones) neighbour = neighbour || (!(t == s) && Chebyshev(s, t) == 1);
    if (!neighbour) return false;
  }
  std::vector<char> reached(stones.size());
  std::vector<std::size_t> todo{0};
  reached[0] = 1;
  while (!todo.empty()) {
    const std::size_t i = todo.back();
    todo.pop_back();
    for (std::size_t j = 0; j < stones.size(); ++j) {
      if (reached[j] || Chebyshev(stones[i], stones[j]) > 2) continue;
      reached[j] = 1;
      todo.push_back(j);
    }
  }
  return std::all_of(reached.begin(), reached.end(), [](char r) { return r != 0; });
}

int KindFromMix(std::mt19937_64& rng, const int mix[3]) {
  const int total = std::max(1, mix[0] + mix[1] + mix[2]);
  int r = Uniform(rng, 0, total - 1);
  for (int k = 0; k < 3; ++k) {
    if (r < mix[k]) return k;
    r -= mix[k];
  }
  return 1;
}

// A point for a White stone that stops Black's other win starting at
// `other` and leaves the key winning: `other` itself when it is free, else
// a point on one of its lines nearby, touching the shape.
bool Guard(std::mt19937_64& rng, const Layout& layout, GameState& gs, Point key, Point other,
           Point& guard) {
  std::vector<Point> points;
  if (InGrowArea(other) && layout.At(other) == Layout::kFree) points.push_back(other);
  std::vector<Point> near;
  for (int d = 1; d <= 4; ++d) {
    for (int k = -4; k <= 4; ++k) {
      const Point p = Along(other, d, k);
      if (k == 0 || !InGrowArea(p) || layout.At(p) != Layout::kFree) continue;
      bool touches = false;
      for (int dx = -1; dx <= 1 && !touches; ++dx)
        for (int dy = -1; dy <= 1 && !touches; ++dy)
          touches = gs.Board[p.x + dx][p.y + dy] == CellBlack ||
                    gs.Board[p.x + dx][p.y + dy] == CellWhite;
      if (touches) near.push_back(p);
    }
  }
  std::shuffle(near.begin(), near.end(), rng);
  points.insert(points.end(), near.begin(), near.end());
  for (const Point& p : points) {
    gs.Board[p.x][p.y] = CellWhite;
    const bool stops = !(p == other) ? !MoveForcesWin(gs, other, 4) && !BlackForcesWin(gs, 3)
                                     : !BlackForcesWin(gs, 3);
    const bool keeps = stops && MoveForcesWin(gs, key, 4);
    gs.Board[p.x][p.y] = CellEmpty;
    if (keeps) {
      guard = p;
      return true;
    }
  }
  return false;
}

// A black stone that gives Black a second way to win, and the White stone
// that takes it away again: that White stone is there for a reason, and
// the colours stay as even as they were. The black stone goes on a point
// touching the shape where it makes a four or a three; a few such points
// are tried, in the position's own random order.
bool GuardedPair(std::mt19937_64& rng, Layout& layout, GameState& gs, Point key) {
  std::vector<Point> points;
  for (int x = kGrowLow; x <= kGrowHigh; ++x) {
    for (int y = kGrowLow; y <= kGrowHigh; ++y) {
      if (layout.At({x, y}) != Layout::kFree) continue;
      bool touches = false;
      for (int dx = -1; dx <= 1 && !touches; ++dx)
        for (int dy = -1; dy <= 1 && !touches; ++dy)
          touches = gs.Board[x + dx][y + dy] == CellBlack || gs.Board[x + dx][y + dy] == CellWhite;
      if (touches && IsThreatPoint(gs, x, y) && !IsForbidden(ClassifyMove(gs, x, y).code))
        points.push_back({x, y});
    }
  }
  std::shuffle(points.begin(), points.end(), rng);
  constexpr std::size_t kTries = 16;
  for (std::size_t i = 0; i < points.size() && i < kTries; ++i) {
    const Point b = points[i];
    gs.Board[b.x][b.y] = CellBlack;
    layout.Claim(b, Layout::kBlack);
    Point other, guard;
    if (OtherWin(gs, key, other) && Guard(rng, layout, gs, key, other, guard)) {
      gs.Board[guard.x][guard.y] = CellWhite;
      if (!OtherWin(gs, key, other)) {
        layout.Claim(guard, Layout::kWhite);
        return true;
      }
      gs.Board[guard.x][guard.y] = CellEmpty;
    }
    gs.Board[b.x][b.y] = CellEmpty;
    layout.Release(b);
  }
  return false;
}

// Grows one position: the planned win, up to `extra_pairs` more black
// stones around it, then White stones where Black would win some other way
// (each of those guards what it touches), and stones of both colours in
// turn until the colours are even and the key is the one way to win.
bool Grow(std::mt19937_64& rng, const GenerateOptions& options, Cells& cells) {
  // Quiet keys are found least often, so plans lean their way.
  const int plan_mix[3] = {options.key_mix[0], options.key_mix[1], 3 * options.key_mix[2]};
  Layout layout;
  Point m1;
  if (!GrowSkeleton(rng, KindFromMix(rng, plan_mix), options.three_then_four_three, layout, m1))
    return false;
  auto state = NewState();
  GameState& gs = *state;
  int blacks = 0, whites = 0;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const Layout::Role r = layout.At({x, y});
      if (r != Layout::kBlack && r != Layout::kWhite) continue;
      if (!InGrowArea({x, y})) return false;
      gs.Board[x][y] = r == Layout::kBlack ? CellBlack : CellWhite;
      (r == Layout::kBlack ? blacks : whites) += 1;
    }
  }
  for (int extra = Uniform(rng, 0, options.extra_pairs); extra > 0; --extra, ++blacks)
    if (!GrowOne(rng, layout, gs, Layout::kBlack)) return false;
  for (int pair = 0; pair < options.guarded_pairs; ++pair, ++blacks, ++whites)
    if (!GuardedPair(rng, layout, gs, m1)) break;
  for (int step = 0;; ++step) {
    if (step == 24) return false;
    Point other;
    if (OtherWin(gs, m1, other)) {
      Point guard;
      if (!Guard(rng, layout, gs, m1, other, guard)) return false;
      layout.Claim(guard, Layout::kWhite);
      gs.Board[guard.x][guard.y] = CellWhite;
      ++whites;
      continue;
    }
    if (blacks == whites) break;
    const bool white = whites < blacks;
    if (!GrowOne(rng, layout, gs, white ? Layout::kWhite : Layout::kBlack)) return false;
    (white ? whites : blacks) += 1;
  }
  if (!MoveForcesWin(gs, m1, 4)) return false;
  cells = Cells{};
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellBlack || gs.Board[x][y] == CellWhite) cells[x][y] = gs.Board[x][y];
  return OneCompactGroup(cells);
}

// What a composer looks at in a grown candidate that Confirm does not, as
// puzzle/measures.hpp measures it: the whole soundness search first, then
// how the decoys are refuted, the narrow defences and the White stones that
// change nothing; false as soon as one falls short of the options.
bool Assess(const Cells& cells, const GenerateOptions& o, Features& f) {
  MeasureOptions quick;
  quick.idle_whites = quick.decoy_answers = quick.defences = quick.narrow_defences = false;
  quick.program = quick.program_all_moves = false;
  const ProblemMeasures first = MeasureProblem(cells, 1, quick);
  if (!first.unique_key() || !(first.key == f.key)) return false;
  f.search_nodes = first.sound_nodes;
  if (f.search_nodes < o.min_nodes || (o.max_nodes > 0 && f.search_nodes > o.max_nodes))
    return false;
  MeasureOptions rest;
  rest.program = rest.program_all_moves = false;
  const ProblemMeasures m = MeasureWithKey(cells, 1, f.key, rest);
  f.decoys = static_cast<int>(m.decoys.size());
  f.one_answer_decoys = m.one_answer_decoys();
  f.narrow_defences = m.narrow_defences;
  f.white_stones = m.white_stones;
  f.idle_whites = static_cast<int>(m.idle_whites.size());
  return f.one_answer_decoys >= o.min_one_answer &&
         100 * f.one_answer_decoys >= o.min_one_answer_percent * f.decoys &&
         f.narrow_defences >= o.min_narrow &&
         100 * f.idle_whites <= o.max_idle_percent * std::max(1, f.white_stones);
}

int ShapeCode(Point d, int colour) { return ((d.x + 32) * 64 + (d.y + 32)) * 4 + colour; }

}  // namespace

// Builds the board's string in all eight orientations, two mirrorings and a swap of the axes, and
// keeps the smallest. Turned or mirrored copies therefore share one key.
std::string SymmetryKey(const Cells& c) {
  std::string best;
  for (int s = 0; s < 8; ++s) {
    std::string k;
    k.reserve(kBoardSize * kBoardSize);
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        int u = s & 1 ? kBoardSize + 1 - x : x;
        int v = s & 2 ? kBoardSize + 1 - y : y;
        if (s & 4) std::swap(u, v);
        k += static_cast<char>('0' + NormalisedCode(c[u][v]));
      }
    }
    if (s == 0 || k < best) best = std::move(k);
  }
  return best;
}

void NearRepeats::Add(const Cells& cells, Point key) {
  std::vector<int> codes;
  for (const Stone& t : StonesOf(cells))
    codes.push_back(ShapeCode({t.x - key.x, t.y - key.y}, t.c));
  std::sort(codes.begin(), codes.end());
  shapes_.push_back(std::move(codes));
}

bool NearRepeats::Near(const Cells& cells, Point key, int stones) const {
  const std::vector<Stone> mine = StonesOf(cells);
  for (int s = 0; s < 8; ++s) {
    std::vector<int> codes;
    for (const Stone& t : mine) codes.push_back(ShapeCode(Turn(s, t.x - key.x, t.y - key.y), t.c));
    std::sort(codes.begin(), codes.end());
    for (const std::vector<int>& other : shapes_) {
      if (std::abs(static_cast<int>(codes.size()) - static_cast<int>(other.size())) > stones)
        continue;
      std::size_t i = 0, j = 0;
      int common = 0;
      while (i < codes.size() && j < other.size()) {
        if (codes[i] == other[j]) {
          ++common;
          ++i;
          ++j;
        } else if (codes[i] < other[j]) {
          ++i;
        } else {
          ++j;
        }
      }
      // A stone moved counts once, as a player sees it, not as one gone
      // and one come.
      const int gone = static_cast<int>(codes.size()) - common,
                come = static_cast<int>(other.size()) - common;
      if (std::max(gone, come) <= stones) return true;
    }
  }
  return false;
}

int StarsForNodes(std::int64_t nodes) {
  // Half as much search again for each star, from where the easiest
  // problems of the bundled sets lie.
  int stars = 1;
  for (double bound = 2500; stars < 5 && static_cast<double>(nodes) >= bound; bound *= 1.5) ++stars;
  return stars;
}

bool Wanted(const GenerateOptions& options, const Features& f, int difficulty) {
  if (options.grow && f.decoys > options.max_decoys) return false;
  return difficulty >= options.min_difficulty && f.decoy_fours >= options.min_decoy_fours &&
         (!options.three_keys || f.key_kind != 1);
}

// Example: 4 decoys, a key that makes no four, 3 forbidden traps and a diagonal three give 4 + 3 +
// 2 * 2 + 1 = 12. Traps beyond the second add nothing.
int Difficulty(const Features& f) {
  return f.decoys + (f.key_kind == 1 ? 0 : 3) + 2 * std::min(f.forbidden_traps, 2) +
         (f.three_dir >= 3 ? 1 : 0);
}

// Accepts a position only if no five stands or is at hand, the forced win is found with bound 4
// but not with 3, and exactly one first move wins against the program's White. The number n
// matters because that White can have replies of its own per problem. On a refusal f is left as it
// was.
bool Confirm(const Cells& cells, int n, Features& f) {
  auto state = NewState();
  GameState& gs = *state;
  PutOnBoard(gs, cells);
  Normalise(gs);
  if (FiveOnBoard(gs) || !BlackFivePoints(gs).empty() || WhiteHasFivePoint(gs)) return false;
  if (BlackForcesWin(gs, 3)) return false;
  SearchStats sound_stats;
  Point key;
  if (!BlackForcesWin(gs, 4, &sound_stats, &key)) return false;
  const SolveResult solved = Solve(cells, n);
  if (solved.winning_first_moves.size() != 1) return false;

  f = Features{};
  f.key = solved.winning_first_moves[0];
  f.solve_nodes = solved.nodes;
  f.sound_nodes = sound_stats.nodes;
  const int x = f.key.x, y = f.key.y;
  for (int d = 1; d <= 4 && f.four_dir == 0; ++d) {
    if (CountFours(gs, x, y, d).code != 0) {
      f.key_kind = 1;
      f.four_dir = d;
    }
  }
  // Reached only when no direction gave a four; the kind stays 0 if no three is found either.
  if (f.key_kind == 0) {
    const int threes = CountThrees(gs, x, y, 0).count;
    for (int d = 1; d <= 4 && f.four_dir == 0; ++d) {
      if (threes > 0 && CountThrees(gs, x, y, d).count < threes) {
        f.key_kind = 2;
        f.four_dir = d;
      }
    }
  }
  std::vector<Point> blacks;
  for (const LineMove& m : solved.line)
    if (m.black) blacks.push_back(m.p);
  // The last two black stones of the solution give the line that the hint will name; with fewer
  // than two, three_dir keeps its default.
  if (blacks.size() >= 2) f.three_dir = DirectionOf(blacks[blacks.size() - 2], blacks.back());
  // Starts above any real distance. A stone at (3,8) gives 2, and 0 means a stone on the edge
  // itself.
  f.edge_distance = kBoardSize;
  for (const Point& p : blacks)
    f.edge_distance =
        std::min({f.edge_distance, p.x - 1, kBoardSize - p.x, p.y - 1, kBoardSize - p.y});
  for (int px = 1; px <= kBoardSize; ++px) {
    for (int py = 1; py <= kBoardSize; ++py) {
      if (gs.Board[px][py] != CellEmpty || !IsThreatPoint(gs, px, py)) continue;
      const int k = ClassifyMove(gs, px, py).code;
      // Forbidden threat points count as traps and not as decoys, and the key itself is neither.
      if (IsForbidden(k)) {
        ++f.forbidden_traps;
      } else if (!(Point{px, py} == f.key)) {
        ++f.decoys;
        if (CountFours(gs, px, py, 0).code != 0) ++f.decoy_fours;
      }
    }
  }
  // White's answers to the key that stop every immediate threat.
  gs.Board[f.key.x][f.key.y] = CellBlack;
  for (int px = 1; px <= kBoardSize; ++px) {
    for (int py = 1; py <= kBoardSize; ++py) {
      if (gs.Board[px][py] != CellEmpty) continue;
      gs.Board[px][py] = CellWhite;
      // Each trial stone is taken back before the next, so a reply is judged alone against the
      // key.
      if (BlackFivePoints(gs).empty() && !HasStraightFourLine(gs)) ++f.defences;
      gs.Board[px][py] = CellEmpty;
    }
  }
  gs.Board[f.key.x][f.key.y] = CellEmpty;
  return true;
}

SetMeasures MeasureSet(const std::vector<Problem>& problems) {
  SetMeasures m;
  m.problems = static_cast<int>(problems.size());
  std::vector<Features> features(problems.size());
  // Not vector<bool>, whose packed bits would make tasks writing neighbouring results interfere.
  std::vector<char> ok(problems.size());
  ParallelFor(m.problems, [&](int i) { ok[i] = Confirm(problems[i].cells, i + 1, features[i]); });
  int threats = 0;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (!ok[i]) continue;
    const Features& f = features[i];
    ++m.confirmed;
    m.three_keys += f.key_kind == 1 ? 0 : 1;
    m.decoys += f.decoys;
    // The key is a threat as well, hence the 1: three decoys make a forcing share of 3 / 4.
    threats += f.decoys + 1;
    m.decoy_fours += f.decoy_fours;
    m.forbidden_traps += f.forbidden_traps;
    m.defences += f.defences;
    m.difficulty += Difficulty(f);
    m.solve_nodes += static_cast<double>(f.solve_nodes);
    m.sound_nodes += static_cast<double>(f.sound_nodes);
  }
  // Without a confirmed problem the averages below would divide by zero.
  if (m.confirmed == 0) return m;
  // Must come before the loop, which turns the sum of decoys into an average.
  m.forcing_share = threats > 0 ? m.decoys / threats : 0;
  for (double* v : {&m.three_keys, &m.decoys, &m.decoy_fours, &m.forbidden_traps, &m.defences,
                    &m.difficulty, &m.solve_nodes, &m.sound_nodes})
    *v /= m.confirmed;
  return m;
}

std::vector<Candidate> FindCandidates(const GenerateOptions& options,
                                      const std::function<void(const GenerateProgress&)>& progress,
                                      GenerateStats& stats) {
  std::mt19937_64 rng(options.seed);
  const int wanted = std::max(options.count, options.pool);
  std::vector<Candidate> found;
  std::set<std::string> seen, shapes;
  // Other collections are left out by shape, as a player would know them
  // again: turned, mirrored or moved; grown sets also leave out every
  // position within two stones of one of them with the same key.
  for (const Cells& c : options.exclude) shapes.insert(ShapeKey(c));
  NearRepeats near;
  if (options.grow) {
    std::vector<SoundResult> keys(options.exclude.size());
    ParallelFor(static_cast<int>(keys.size()),
                [&](int i) { keys[i] = CheckSound(options.exclude[i]); });
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].sound) near.Add(options.exclude[i], keys[i].key);
  }
  const double start = MonotonicSeconds();
  // Past the time limit no more of the batch under way is started, so that
  // a search that gives up does so on time; what was confirmed before it
  // still counts (on a slow machine one batch may outlast a short limit).
  std::atomic<bool> late{false};
  auto Late = [&] {
    if (options.seconds > 0 && MonotonicSeconds() - start > options.seconds) late = true;
    return late.load();
  };
  double last_report = -1;
  stats = GenerateStats{};
  // Plans come from the one random stream in order and are confirmed a
  // batch at a time on all cores; the batch keeps the stream's order, so a
  // seed gives the same problems whatever the machine.
  constexpr int kBatch = 256;
  // A grown set goes on past the pool until its choice meets the targets.
  while (static_cast<int>(found.size()) < wanted || options.grow) {
    const double elapsed = MonotonicSeconds() - start;
    if (options.seconds > 0 && elapsed > options.seconds) break;
    if (options.tries > 0 && stats.tried >= options.tries) break;
    if (progress && elapsed - last_report >= 0.25) {
      last_report = elapsed;
      progress({static_cast<int>(found.size()), stats.tried, elapsed, wanted});
    }
    std::vector<Candidate> batch;
    if (options.grow) {
      // Growing checks as it goes, so each position grows on a core of its
      // own from a seed the one stream gives in order.
      std::vector<std::uint64_t> seeds(kBatch);
      for (std::uint64_t& s : seeds) s = rng();
      std::vector<Candidate> grown(kBatch);
      std::vector<char> ok(kBatch);
      ParallelFor(kBatch, [&](int i) {
        if (Late()) return;
        std::mt19937_64 own(seeds[i]);
        Candidate& c = grown[i];
        ok[i] = Grow(own, options, c.cells) && Confirm(c.cells, 1, c.features);
        if (!ok[i]) return;
        c.difficulty = Difficulty(c.features);
        ok[i] = Wanted(options, c.features, c.difficulty);
        // The dearest test last, and only for what would be kept otherwise.
        ok[i] = ok[i] && Assess(c.cells, options, c.features);
      });
      for (int i = 0; i < kBatch; ++i) {
        ++stats.tried;
        if (!ok[i]) continue;
        Candidate& c = grown[i];
        const std::string shape = ShapeKey(c.cells);
        if (shapes.count(shape) != 0 || !seen.insert(shape).second) continue;
        if (near.Near(c.cells, c.features.key)) continue;
        near.Add(c.cells, c.features.key);
        found.push_back(c);
      }
      if (late) break;
      // A grown set is done once its choice meets the set's targets.
      if (static_cast<int>(found.size()) >= wanted) {
        std::string misses;
        SelectGrown(found, options, &misses);
        if (misses.empty()) break;
      }
      continue;
    }
    while (static_cast<int>(batch.size()) < kBatch) {
      Candidate c;
      if (!Plan(rng, options.three_percent, options.clutter, c.cells)) continue;
      if (!seen.insert(SymmetryKey(c.cells)).second) continue;
      if (!options.exclude.empty() && shapes.count(ShapeKey(c.cells)) != 0) continue;
      batch.push_back(c);
    }
    std::vector<char> ok(batch.size());
    ParallelFor(static_cast<int>(batch.size()), [&](int i) {
      if (!Late()) ok[i] = Confirm(batch[i].cells, 1, batch[i].features);
    });
    for (std::size_t i = 0; i < batch.size() && static_cast<int>(found.size()) < wanted; ++i) {
      ++stats.tried;
      if (!ok[i]) continue;
      batch[i].difficulty = Difficulty(batch[i].features);
      if (!Wanted(options, batch[i].features, batch[i].difficulty)) continue;
      found.push_back(batch[i]);
    }
    if (late) break;
  }
  stats.found = static_cast<int>(found.size());
  stats.seconds = MonotonicSeconds() - start;
  if (progress) progress({stats.found, stats.tried, stats.seconds, wanted});
  return found;
}

std::string NoteFor(const Candidate& c) {
  const Features& f = c.features;
  const std::string place = f.edge_distance == 0   ? "盤端での四三"_cp932
                            : f.edge_distance <= 2 ? "辺に近い四三"_cp932
                                                   : "中央での四三"_cp932;
  // Five points of difficulty earn a star: 12 gives 1 + 2 = 3, and 20 or more gives 5.
  const int stars = std::clamp(1 + c.difficulty / 5, 1, 5);
  std::string rating = "難度"_cp932;
  for (int i = 1; i <= 5; ++i) rating += i <= stars ? "★"_cp932 : "☆"_cp932;
  const std::string note = place + "・"_cp932 + rating;
  // When the full note is too wide the place is dropped and the rating kept.
  return FitsHintLabel(note) ? note : rating;
}

std::string HintFor(const Candidate& c) {
  const Features& f = c.features;
  static const char* const kLines[5] = {"三"_cp932, "横の三"_cp932, "縦の三"_cp932,
                                        "右下がりの三"_cp932, "右上がりの三"_cp932};
  // The warning first in its full wording, then shorter ones, so that the
  // hint shows whole beside the hint button; the line is always named.
  std::vector<std::string> warnings;
  if (f.forbidden_traps > 0) warnings = {"禁手に注意、"_cp932, "禁手注意、"_cp932};
  // The forbidden-move warning has priority; this one is used only when there are no traps.
  if (f.key_kind == 2 && f.forbidden_traps == 0)
    warnings = {"四がなくても先手はある、"_cp932, "三でも先手、"_cp932};
  warnings.push_back("");
  const std::string line = kLines[std::clamp(f.three_dir, 0, 4)];
  // Both endings are tried before the warning is shortened, and the empty entry at the end tries
  // the line without a warning.
  for (const std::string& w : warnings)
    for (const char* ending : {"を活かそう"_cp932, "が鍵"_cp932})
      if (FitsHintLabel(w + line + ending)) return w + line + ending;
  return line + "を活かそう"_cp932;
}

namespace {

// Numbers the chosen problems and writes their texts.
std::vector<Problem> Numbered(std::vector<Candidate> chosen) {
  // Some problems have replies of their own on Black's second stone.
  for (int n = 1; n <= static_cast<int>(chosen.size()); ++n) {
    if (!HasProblemReplies(n)) continue;
    for (int j = n - 1; j < static_cast<int>(chosen.size()); ++j) {
      Features f;
      if (Confirm(chosen[j].cells, n, f) && f.key == chosen[j].features.key) {
        std::swap(chosen[n - 1], chosen[j]);
        break;
      }
    }
  }
  std::vector<Problem> problems;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    Problem p;
    p.heading = "No." + std::to_string(i + 1) + "[自動生成]"_cp932;
    p.note = NoteFor(chosen[i]);
    p.hint = HintFor(chosen[i]);
    p.cells = chosen[i].cells;
    problems.push_back(p);
  }
  return problems;
}

}  // namespace

std::vector<Problem> BuildCollection(std::vector<Candidate> pool, int count) {
  // Round robin over the kinds of win so that every kind is represented.
  std::map<std::pair<int, int>, std::vector<Candidate>> buckets;
  for (const Candidate& c : pool)
    buckets[{c.features.key_kind, c.features.three_dir * 3 + std::min(c.features.edge_distance, 2)}]
        .push_back(c);
  std::vector<Candidate> chosen;
  for (std::size_t round = 0; static_cast<int>(chosen.size()) < count; ++round) {
    bool any = false;
    for (auto& [kind, list] : buckets) {
      if (round < list.size() && static_cast<int>(chosen.size()) < count) {
        chosen.push_back(list[round]);
        any = true;
      }
    }
    if (!any) break;
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate& l, const Candidate& r) {
    return l.difficulty < r.difficulty;
  });
  return Numbered(std::move(chosen));
}

namespace {

struct Weights {
  double one_answer = 1, idle = 1, decoys = 0.25, mean_one_answer = 0;
};

// The choice by one weighing of what a candidate brings to the set's
// shares; `misses` receives what it still misses.
std::vector<Candidate> ChooseWeighed(const std::vector<Candidate>& pool,
                                     const GenerateOptions& options, const Weights& w,
                                     std::string& misses) {
  const int count = options.count;
  auto mix_index = [](const Candidate& c) {
    return c.features.key_kind == 1 ? 0 : c.features.key_kind == 2 ? 1 : 2;
  };
  // Decoys that one answer refutes beyond the share asked, White stones
  // that guard beyond it, decoys beyond the mean.
  auto score = [&](const Candidate& c) {
    const Features& f = c.features;
    return w.one_answer * (f.one_answer_decoys - kOneAnswerShare * f.decoys) +
           w.idle * (kIdleShare * f.white_stones - f.idle_whites) -
           w.decoys * (f.decoys - kMeanDecoys) +
           w.mean_one_answer * (f.one_answer_decoys - options.min_mean_one_answer);
  };
  std::vector<double> scores(pool.size());
  for (std::size_t i = 0; i < pool.size(); ++i) scores[i] = score(pool[i]);
  std::vector<std::size_t> order(pool.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t l, std::size_t r) { return scores[l] > scores[r]; });
  int quota[3];
  for (int k = 0; k < 3; ++k) quota[k] = (count * options.key_mix[k] + 50) / 100;
  quota[1] += count - quota[0] - quota[1] - quota[2];
  const int asked[3] = {quota[0], quota[1], quota[2]};
  std::vector<Candidate> chosen;
  std::vector<char> taken(pool.size());
  for (std::size_t i : order) {
    int& q = quota[mix_index(pool[i])];
    if (q > 0) {
      --q;
      taken[i] = 1;
      chosen.push_back(pool[i]);
    }
  }
  // A kind the pool holds too few of gives its places to the others.
  for (std::size_t i : order)
    if (!taken[i] && static_cast<int>(chosen.size()) < count) chosen.push_back(pool[i]);

  misses.clear();
  auto miss = [&](const std::string& m) { misses += (misses.empty() ? "" : "; ") + m; };
  if (static_cast<int>(chosen.size()) < count)
    miss(std::to_string(chosen.size()) + " problems of " + std::to_string(count));
  static const char* const kKinds[3] = {"fours", "threes", "quiet moves"};
  for (int k = 0; k < 3; ++k)
    if (quota[k] > 0)
      miss("keys that are " + std::string(kKinds[k]) + ": " + std::to_string(asked[k] - quota[k]) +
           " of " + std::to_string(asked[k]));
  double decoys = 0, one = 0, whites = 0, idle = 0;
  for (const Candidate& c : chosen) {
    decoys += c.features.decoys;
    one += c.features.one_answer_decoys;
    whites += c.features.white_stones;
    idle += c.features.idle_whites;
  }
  const double n = std::max<double>(1, static_cast<double>(chosen.size()));
  char text[160];
  if (decoys / n > kMeanDecoys) {
    std::snprintf(text, sizeof text, "%.2f decoys a problem (at most %.0f)", decoys / n,
                  kMeanDecoys);
    miss(text);
  }
  if (one < kOneAnswerShare * decoys) {
    std::snprintf(text, sizeof text, "%.0f %% of decoys refuted by one answer (at least %.0f %%)",
                  100 * one / std::max(1.0, decoys), 100 * kOneAnswerShare);
    miss(text);
  }
  if (one / n < options.min_mean_one_answer) {
    std::snprintf(text, sizeof text, "%.2f one-answer decoys a problem (at least %d)", one / n,
                  options.min_mean_one_answer);
    miss(text);
  }
  if (idle > kIdleShare * whites) {
    std::snprintf(text, sizeof text, "%.0f %% of White stones change nothing (at most %.0f %%)",
                  100 * idle / std::max(1.0, whites), 100 * kIdleShare);
    miss(text);
  }
  return chosen;
}

}  // namespace

std::vector<Candidate> SelectGrown(const std::vector<Candidate>& pool,
                                   const GenerateOptions& options, std::string* misses) {
  // Each share the choice misses weighs twice as much in the next one.
  Weights w;
  if (options.min_mean_one_answer > 0) w.mean_one_answer = 0.5;
  std::vector<Candidate> best;
  std::string said;
  for (int round = 0; round < 12; ++round) {
    std::string m;
    std::vector<Candidate> chosen = ChooseWeighed(pool, options, w, m);
    if (round == 0 || m.size() < said.size() || m.empty()) {
      best = std::move(chosen);
      said = m;
    }
    if (m.empty()) break;
    if (m.find("refuted by one answer") != std::string::npos) w.one_answer *= 2;
    if (m.find("change nothing") != std::string::npos) w.idle *= 2;
    if (m.find("decoys a problem (at most") != std::string::npos) w.decoys *= 2;
    if (m.find("one-answer decoys a problem") != std::string::npos) w.mean_one_answer += 0.5;
  }
  if (misses) *misses = said;
  return best;
}

std::vector<Problem> BuildGrownCollection(const std::vector<Candidate>& pool,
                                          const GenerateOptions& options) {
  std::vector<Candidate> chosen = SelectGrown(pool, options, nullptr);
  std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate& l, const Candidate& r) {
    return l.features.search_nodes < r.features.search_nodes;
  });
  std::vector<Problem> problems = Numbered(std::move(chosen));
  // Notes and hints that teach, from each problem's measures at its number.
  MeasureOptions texts;
  texts.idle_whites = texts.decoy_answers = texts.narrow_defences = false;
  texts.program_all_moves = false;
  const std::vector<ProblemMeasures> measures = MeasureProblems(problems, texts);
  const std::vector<std::string> hints = DistinctHints(problems, measures);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    problems[i].note =
        NoteFor(problems[i].cells, measures[i], StarsForNodes(measures[i].sound_nodes));
    problems[i].hint = hints[i];
  }
  return problems;
}

}  // namespace kuvela::puzzle
