// SPDX-License-Identifier: MIT
#include "puzzle/generator.hpp"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "core/board.hpp"
#include "core/cp932_literal.hpp"
#include "core/responder.hpp"
#include "core/rules.hpp"
#include "puzzle/label_fit.hpp"
#include "puzzle/solver.hpp"
#include "puzzle/threats.hpp"

namespace kuvela::puzzle {
namespace {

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

  // Claiming a cell again for the same role succeeds, so crossing lines can share a stone or a
  // reserved point; a different role fails. A failure leaves the earlier claims standing, which is
  // why Plan drops the whole layout then.
  bool Claim(Point p, Role role) {
    if (!IsPlayable(p.x, p.y)) return role == kWhite;  // the edge caps like a stone
    Role& r = roles_[p.x][p.y];
    if (r == role) return true;
    if (r != kFree) return false;
    r = role;
    return true;
  }
  Role At(Point p) const { return roles_[p.x][p.y]; }

 private:
  Role roles_[kBoardCells][kBoardCells] = {};
};

// Both bounds are included.
int Uniform(std::mt19937_64& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// A five-cell window on line d through `anchor` holding the anchor, `blacks`
// black stones and the rest reserved, closed by white stones (or the edge)
// at both ends so that it can become a five but never a straight four.
// Returns the window's other cells in order, black ones first.
bool ClosedWindow(std::mt19937_64& rng, Layout& layout, Point anchor, int d,
                  std::vector<Point>& others) {
  // The window's start relative to the anchor: with s = -1 it covers offsets -1 to 3, and the
  // closing stones go to -2 and 4.
  const int s = Uniform(rng, -4, 0);
  others.clear();
  for (int i = 0; i < 5; ++i)
    if (s + i != 0) others.push_back(Along(anchor, d, s + i));
  for (const Point& p : others)
    if (!IsPlayable(p.x, p.y)) return false;
  // The shuffle decides which cells become stones and which stay empty, since Plan hands out the
  // roles by index.
  std::shuffle(others.begin(), others.end(), rng);
  return layout.Claim(Along(anchor, d, s - 1), Layout::kWhite) &&
         layout.Claim(Along(anchor, d, s + 5), Layout::kWhite);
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

// Names the line through two points in the numbering of the step tables: (5,5) to (7,3) gives 4.
// Points not on a common line, such as (5,5) and (6,7), give 0.
int DirectionOf(Point from, Point to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  if (dy == 0 && dx != 0) return 1;
  if (dx == 0 && dy != 0) return 2;
  if (dx == dy) return 3;
  if (dx == -dy) return 4;
  return 0;
}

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

bool Wanted(const GenerateOptions& options, const Features& f, int difficulty) {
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
  std::set<std::string> seen;
  for (const Cells& c : options.exclude) seen.insert(SymmetryKey(c));
  const double start = MonotonicSeconds();
  // Negative so that the first report comes at once and not after a quarter of a second.
  double last_report = -1;
  stats = GenerateStats{};
  // Plans come from the one random stream in order and are confirmed a
  // batch at a time on all cores; the batch keeps the stream's order, so a
  // seed gives the same problems whatever the machine.
  constexpr int kBatch = 256;
  while (static_cast<int>(found.size()) < wanted) {
    const double elapsed = MonotonicSeconds() - start;
    // Time is checked only between batches, so a run can exceed the limit by one batch; 0 or less
    // means no limit.
    if (options.seconds > 0 && elapsed > options.seconds) break;
    if (progress && elapsed - last_report >= 0.25) {
      last_report = elapsed;
      progress({static_cast<int>(found.size()), stats.tried, elapsed, wanted});
    }
    std::vector<Candidate> batch;
    while (static_cast<int>(batch.size()) < kBatch) {
      Candidate c;
      if (!Plan(rng, options.three_percent, options.clutter, c.cells)) continue;
      // Keys are stored before confirmation, so a refused position is not searched again in
      // another orientation. Excluded boards were entered up front.
      if (!seen.insert(SymmetryKey(c.cells)).second) continue;
      batch.push_back(c);
    }
    std::vector<char> ok(batch.size());
    // Problem number 1 stands in here because the final place is not known yet; BuildCollection
    // confirms again where the number matters.
    ParallelFor(static_cast<int>(batch.size()),
                [&](int i) { ok[i] = Confirm(batch[i].cells, 1, batch[i].features); });
    // Stops as soon as enough are found, so the rest of the batch does not enter the tried count.
    for (std::size_t i = 0; i < batch.size() && static_cast<int>(found.size()) < wanted; ++i) {
      ++stats.tried;
      if (!ok[i]) continue;
      batch[i].difficulty = Difficulty(batch[i].features);
      if (!Wanted(options, batch[i].features, batch[i].difficulty)) continue;
      found.push_back(batch[i]);
    }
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

std::vector<Problem> BuildCollection(std::vector<Candidate> pool, int count) {
  // Round robin over the kinds of win so that every kind is represented.
  std::map<std::pair<int, int>, std::vector<Candidate>> buckets;
  // Three times the direction leaves room for the edge classes 0 to 2, so no two kinds share a
  // number: direction 4 at distance 5 gives 14.
  for (const Candidate& c : pool)
    buckets[{c.features.key_kind, c.features.three_dir * 3 + std::min(c.features.edge_distance, 2)}]
        .push_back(c);
  std::vector<Candidate> chosen;
  // Each round takes one candidate per kind: lists of 3 and 1 with a count of 3 give the first of
  // both, then the second of the longer. If the lists run out, fewer than count are returned.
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
  // Some problems have replies of their own on Black's second stone.
  for (int n = 1; n <= static_cast<int>(chosen.size()); ++n) {
    if (!HasProblemReplies(n)) continue;
    // The search starts with the candidate already in place, so one that holds under number n
    // stays; otherwise the first later one that does changes places with it. The key must match
    // the stored one, as the note and hint are written from the stored features.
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

}  // namespace kuvela::puzzle
