// SPDX-License-Identifier: MIT
#include "puzzle/measures.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <set>

#include "core/board.hpp"
#include "core/near_stones.hpp"
#include "core/rules.hpp"
#include "puzzle/threats.hpp"

namespace kuvela::puzzle {
namespace {

// Indexed by the same direction numbers DirectionOf returns: 1 along x, 2 along y, 3 with x and y
// growing together, 4 with y falling as x grows. Entry 0 is a filler, so a direction indexes both
// tables without an offset.
constexpr int kDx[5] = {0, 1, 0, 1, 1};
constexpr int kDy[5] = {0, 0, 1, 1, -1};

// The two outermost lines on either side count as edge; a point is on the edge when either
// coordinate is, so (2, 8) qualifies.
bool IsEdgeLine(int v) { return v <= 2 || v >= kBoardSize - 1; }
bool OnEdgeLines(Point p) { return IsEdgeLine(p.x) || IsEdgeLine(p.y); }

template <typename F>
void ForEachPoint(F f) {
  // Coordinates start at 1, which leaves x == 0 free to mean "no point" elsewhere. The walk goes
  // by x, then y, and StonesOf passes that order on to the merge in AlignedDifference.
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) f(x, y);
}

// A first move that has no black stone within six steps on any of its four
// lines takes part in no five, four or three of Black's (those need a black
// stone within four steps), and cannot change whether a point that does is
// forbidden (that needs a three through the point's straight-four point,
// within three steps of it and so again a black stone within six). In a
// position not won within three stones, such a move is answered anywhere
// away from the play and Black is left with three stones on the same lines:
// it cannot win, so the searches below pass over it.
bool TouchesBlackLines(const GameState& gs, int x, int y) {
  for (int d = 1; d <= 4; ++d) {
    for (int side : {-1, 1}) {
      for (int k = 1; k <= 6; ++k) {
        const int u = x + side * k * kDx[d], v = y + side * k * kDy[d];
        // A ray ends at the board's border but not at a white stone. A black stone behind a white
        // one still counts, so the test errs towards keeping a move.
        if (!IsPlayable(u, v)) break;
        if (gs.Board[u][v] == CellBlack) return true;
      }
    }
  }
  return false;
}

// The first moves the exhaustive searches try: BlackMovesWorthTrying's
// order (fours, threes, the rest), without the ones that cannot matter.
std::vector<Point> FirstMoves(GameState& gs, bool won_in_three) {
  std::vector<Point> moves = BlackMovesWorthTrying(gs, 4);
  // The argument for passing over far moves holds only where Black has no win within three stones.
  // Otherwise a distant move may still win, and the whole list must be searched.
  if (won_in_three) return moves;
  std::erase_if(moves, [&](const Point& p) { return !TouchesBlackLines(gs, p.x, p.y); });
  return moves;
}

// IsThreatPoint with the stones counted once for the whole board.
bool IsThreat(GameState& gs, const NearStones& black, int x, int y) {
  // The near-stone test goes first so that lines are counted only where enough black stones lie
  // close: a four needs three already there, a three needs two.
  if (black.Near(x, y, 3, 4) && CountFours(gs, x, y, 0).code != 0) return true;
  return black.Near(x, y, 2, 3) && CountThrees(gs, x, y, 0).count >= 1;
}

std::vector<Point> ThreatPoints(GameState& gs) {
  // This count describes the black stones at this moment, so it has to be built again after a
  // black stone is put down, as MeasureDecoys does for its trial stone.
  const NearStones black(gs, CellBlack);
  std::vector<Point> threats;
  ForEachPoint([&](int x, int y) {
    if (gs.Board[x][y] == CellEmpty && IsThreat(gs, black, x, y)) threats.push_back({x, y});
  });
  return threats;
}

// Stricter than IsThreat: the four's code must be exactly 1, a three must come with it, and the
// point must not be forbidden to Black.
bool IsFourThreePoint(GameState& gs, int x, int y) {
  if (CountFours(gs, x, y, 0).code != 1) return false;
  if (CountThrees(gs, x, y, 0).count < 1) return false;
  return !IsForbidden(ClassifyMove(gs, x, y).code);
}

// Union-find over the stones of both colours: two stones join when they are at most two apart in x
// and in y, and groups chain. Stones at (5,5), (7,7) and (9,7) make one group, though the first
// and last are four apart in x. No stones give 0.
int CountGroups(const std::vector<Stone>& stones) {
  std::vector<int> parent(stones.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (std::size_t i = 0; i < stones.size(); ++i)
    for (std::size_t j = i + 1; j < stones.size(); ++j)
      if (std::abs(stones[i].x - stones[j].x) <= 2 && std::abs(stones[i].y - stones[j].y) <= 2)
        parent[find(static_cast<int>(i))] = find(static_cast<int>(j));
  int groups = 0;
  // Each group has one stone that is its own parent, so counting those counts the groups.
  for (std::size_t i = 0; i < stones.size(); ++i)
    if (find(static_cast<int>(i)) == static_cast<int>(i)) ++groups;
  return groups;
}

void MeasureStones(const Cells& cells, ProblemMeasures& m) {
  const std::vector<Stone> stones = StonesOf(cells);
  for (const Stone& s : stones) {
    (s.c == CellBlack ? m.black_stones : m.white_stones) += 1;
    if (OnEdgeLines({s.x, s.y})) m.edge_stones.push_back({s.x, s.y});
    // A stone is isolated when none of its eight neighbours holds a stone of either colour.
    // IsPlayable is asked before the cell is read, since neighbours of a border stone can lie off
    // the board.
    bool alone = true;
    for (int dx = -1; dx <= 1 && alone; ++dx)
      for (int dy = -1; dy <= 1 && alone; ++dy) {
        if (dx == 0 && dy == 0) continue;
        const int u = s.x + dx, v = s.y + dy;
        if (!IsPlayable(u, v)) continue;
        const std::int32_t c = NormalisedCode(cells[u][v]);
        if (c == CellBlack || c == CellWhite) alone = false;
      }
    if (alone) m.isolated.push_back({s.x, s.y});
  }
  m.groups = CountGroups(stones);
}

// Every first move that wins within four against every defence.
std::vector<Point> SoundKeys(GameState& gs, bool won_in_three, SearchStats* stats,
                             const Point* stop_at_other = nullptr) {
  std::vector<Point> keys;
  std::vector<Point> moves = FirstMoves(gs, won_in_three);
  if (stop_at_other) {
    // The key first: it nearly always still wins, and a second winner ends
    // the search at once.
    const auto it = std::find(moves.begin(), moves.end(), *stop_at_other);
    // Only the known key moves to the front; the other moves keep their order.
    if (it != moves.end()) std::rotate(moves.begin(), it, it + 1);
  }
  for (const Point& m : moves) {
    if (!MoveForcesWin(gs, m, 4, stats)) {
      // The key was tried and no longer wins, so it cannot be the only sound one, and the empty
      // list tells the caller so without searching further.
      if (stop_at_other && m == *stop_at_other) return {};
      continue;
    }
    keys.push_back(m);
    // One other winner settles the question. In this mode the list is therefore not complete: the
    // caller may only ask whether it holds exactly the key.
    if (stop_at_other && !(m == *stop_at_other)) break;
  }
  return keys;
}

void MeasureKey(GameState& gs, const MeasureOptions& options, ProblemMeasures& m) {
  const int x = m.key.x, y = m.key.y;
  m.key_on_edge = OnEdgeLines(m.key);
  // Fours and threes are counted while the key's point is still empty; the trial stone goes down
  // only afterwards. A key that makes both is classed as a four, because that test comes first.
  const FourCount fours = CountFours(gs, x, y, 0);
  const int threes = CountThrees(gs, x, y, 0).count;
  if (fours.code != 0) {
    m.key_kind = KeyKind::kFour;
    m.key_dir = fours.dir;
  } else if (threes > 0) {
    m.key_kind = KeyKind::kThree;
    // Passing d as the last argument gives a lower count when line d carries one of the threes.
    // With one three in all and a count of 0 for d = 3, the direction is 3. The first such line is
    // kept.
    for (int d = 1; d <= 4 && m.key_dir == 0; ++d)
      if (CountThrees(gs, x, y, d).count < threes) m.key_dir = d;
  }
  // The key stays on the board until this function returns, so the five points and four-three
  // points below are those that exist after it is played.
  const TrialStone key(gs, x, y, CellBlack);
  if (m.key_kind == KeyKind::kFour) {
    const std::vector<Point> fives = BlackFivePoints(gs);
    // White's answer is forced only when there is exactly one point to block. With none or
    // several, forced_answer stays unset and no white stone is added below.
    if (fives.size() == 1) m.forced_answer = fives[0];
  }
  if (!options.defences) return;
  const bool blocked = m.forced_answer.x != 0;
  if (blocked) gs.Board[m.forced_answer.x][m.forced_answer.y] = CellWhite;
  ForEachPoint([&](int px, int py) {
    if (gs.Board[px][py] == CellEmpty && IsFourThreePoint(gs, px, py))
      m.four_three_points.push_back({px, py});
  });
  // The answer was set by hand rather than through a TrialStone, so it must be lifted by hand: the
  // later measurings use the same board.
  if (blocked) gs.Board[m.forced_answer.x][m.forced_answer.y] = CellEmpty;
}

void MeasureDecoys(GameState& gs, const MeasureOptions& options, ProblemMeasures& m) {
  // Threat points forbidden to Black become traps and the rest decoys, leaving out the key if it
  // is the only sound one. The list is complete before the second loop puts trial stones down.
  for (const Point& p : ThreatPoints(gs)) {
    if (IsForbidden(ClassifyMove(gs, p.x, p.y).code)) {
      m.forbidden_traps.push_back(p);
      continue;
    }
    if (m.unique_key() && p == m.key) continue;
    Decoy d;
    d.p = p;
    d.four = CountFours(gs, p.x, p.y, 0).code != 0;
    m.decoys.push_back(d);
  }
  if (!options.decoy_answers) return;
  for (Decoy& d : m.decoys) {
    const TrialStone black(gs, d.p.x, d.p.y, CellBlack);
    if (WhiteHasFivePoint(gs)) {
      // With a five point of his own White needs no search for a refutation. The value 2 is the
      // cap used below and means "two or more".
      d.refutations = 2;
      continue;
    }
    // One five point leaves a single answer to try. Two or more leave the list empty, so the count
    // ends at 0: White cannot block them all.
    const std::vector<Point> fives = BlackFivePoints(gs);
    std::vector<Point> answers;
    if (fives.size() == 1) {
      answers = fives;  // any other answer loses to the five
    } else if (fives.empty()) {
      // Black's own four and three points first: those are where the
      // refutations mostly are, so a second is soon found.
      const NearStones near(gs, CellBlack);
      std::vector<Point> rest;
      ForEachPoint([&](int x, int y) {
        if (gs.Board[x][y] != CellEmpty) return;
        (IsThreat(gs, near, x, y) ? answers : rest).push_back({x, y});
      });
      answers.insert(answers.end(), rest.begin(), rest.end());
    }
    d.refutations = 0;
    for (const Point& a : answers) {
      const TrialStone white(gs, a.x, a.y, CellWhite);
      // The decoy is Black's first stone, so three more make the same limit of four that SoundKeys
      // uses. An answer refutes the decoy when Black has no win left within them.
      if (!BlackForcesWin(gs, 3)) ++d.refutations;
      if (d.refutations >= 2) break;
    }
  }
}

void MeasureDefences(GameState& gs, const MeasureOptions& options, ProblemMeasures& m) {
  const TrialStone key(gs, m.key.x, m.key.y, CellBlack);
  // Set to 0 only when it is going to be counted; Summarise takes a value of 0 or more as
  // measured.
  if (options.narrow_defences) m.narrow_defences = 0;
  ForEachPoint([&](int x, int y) {
    if (gs.Board[x][y] != CellEmpty) return;
    const TrialStone white(gs, x, y, CellWhite);
    // A reply that leaves Black a five point or a straight four is no defence. The return leaves
    // only this point's turn of the walk.
    if (!BlackFivePoints(gs).empty() || HasStraightFourLine(gs)) return;
    ++m.defences;
    if (!options.narrow_defences) return;
    int winners = 0;
    // A defence is narrow when exactly one black move still wins within three stones. The search
    // stops at the second winner, as more would not change the answer.
    for (const Point& p : BlackMovesWorthTrying(gs, 3)) {
      if (MoveForcesWin(gs, p, 3)) ++winners;
      if (winners >= 2) break;
    }
    if (winners == 1) ++m.narrow_defences;
  });
}

void MeasureIdleWhites(GameState& gs, ProblemMeasures& m) {
  m.idle_measured = true;
  // The white stones are gathered first because the loop below lifts them from the same board one
  // at a time.
  std::vector<Point> whites;
  ForEachPoint([&](int x, int y) {
    if (gs.Board[x][y] == CellWhite) whites.push_back({x, y});
  });
  for (const Point& w : whites) {
    gs.Board[w.x][w.y] = CellEmpty;
    // A white stone is idle if the problem is the same without it: still no win within three, and
    // the key still the only sound first move. The cheaper question comes first and also justifies
    // the false passed to SoundKeys.
    bool idle = !BlackForcesWin(gs, 3);
    if (idle) {
      const std::vector<Point> keys = SoundKeys(gs, false, nullptr, &m.key);
      idle = keys.size() == 1 && keys[0] == m.key;
    }
    gs.Board[w.x][w.y] = CellWhite;
    if (idle) m.idle_whites.push_back(w);
  }
}

void MeasureProgram(const Cells& cells, int n, const MeasureOptions& options, ProblemMeasures& m) {
  SolveResult solved;
  if (!options.program_all_moves && m.unique_key()) {
    // With one sound key, Solve is first given that key as its only first move; all first moves
    // are searched only if this finds no win. Set program_all_moves when program_wins must also
    // speak for the other moves.
    SolveOptions key_only;
    key_only.first_moves = {m.key};
    solved = Solve(cells, n, key_only);
    if (!solved.winnable()) solved = Solve(cells, n);
  } else {
    solved = Solve(cells, n);
  }
  m.program_wins = solved.winning_first_moves;
  m.line = solved.line;
  m.solve_nodes = solved.nodes;
  std::vector<Point> blacks;
  for (const LineMove& lm : solved.line)
    if (lm.black) blacks.push_back(lm.p);
  // The first black stone of the line is the key, the second the four-three stone. The third shows
  // along which line it was followed up, which gives four_three_dir. A shorter line leaves these
  // fields unset.
  if (blacks.size() >= 2) m.four_three = blacks[1];
  if (blacks.size() >= 3) m.four_three_dir = DirectionOf(blacks[1], blacks[2]);
}

// Takes a copy because it sorts. An even count gives the mean of the middle two: 1, 2, 4, 10 gives
// 3. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

}  // namespace

int ProblemMeasures::one_answer_decoys() const {
  return static_cast<int>(std::count_if(decoys.begin(), decoys.end(),
                                        [](const Decoy& d) { return d.refutations == 1; }));
}

namespace {

// Everything after the key is known.
void MeasureAroundKey(const Cells& cells, int n, GameState& gs, const MeasureOptions& options,
                      ProblemMeasures& m) {
  // MeasureKey has to come before the decoys and defences, which read m.key. Without a single
  // sound key only the decoys and the program's solution are measured. Each step must leave gs as
  // it found it for the next.
  if (m.unique_key()) {
    m.key = m.sound_keys[0];
    MeasureKey(gs, options, m);
  }
  MeasureDecoys(gs, options, m);
  if (m.unique_key()) {
    if (options.defences) MeasureDefences(gs, options, m);
    if (options.idle_whites) MeasureIdleWhites(gs, m);
  }
  if (options.program) MeasureProgram(cells, n, options, m);
}

}  // namespace

namespace {

// Both measurings: the stones, then the searches around the key, `key`
// when the caller knows it already, else the one the soundness search
// finds (if it is the only one).
ProblemMeasures Measure(const Cells& cells, int n, const Point* key,
                        const MeasureOptions& options) {
  ProblemMeasures m;
  MeasureStones(cells, m);
  auto state = NewState();
  GameState& gs = *state;
  PutOnBoard(gs, cells);
  Normalise(gs);
  if (key) {
    // A key handed in is taken as the only sound one without a search, so decided, won_in_three
    // and sound_nodes keep their defaults.
    m.sound_keys = {*key};
  } else {
    // Where a five stands or either side can make one at once there is no problem to measure: only
    // the stone measures are filled in.
    m.decided = FiveOnBoard(gs) || !BlackFivePoints(gs).empty() || WhiteHasFivePoint(gs);
    if (m.decided) return m;
    SearchStats stats;
    // Must run before SoundKeys, whose pruning depends on the result. Both searches add to the
    // same stats, so sound_nodes covers the two together.
    m.won_in_three = BlackForcesWin(gs, 3, &stats);
    m.sound_keys = SoundKeys(gs, m.won_in_three, &stats);
    m.sound_nodes = stats.nodes;
  }
  MeasureAroundKey(cells, n, gs, options, m);
  return m;
}

}  // namespace

ProblemMeasures MeasureProblem(const Cells& cells, int n, const MeasureOptions& options) {
  return Measure(cells, n, nullptr, options);
}

ProblemMeasures MeasureWithKey(const Cells& cells, int n, Point key,
                               const MeasureOptions& options) {
  return Measure(cells, n, &key, options);
}

std::vector<ProblemMeasures> MeasureProblems(const std::vector<Problem>& problems,
                                             const MeasureOptions& options) {
  std::vector<ProblemMeasures> out(problems.size());
  // The result is sized beforehand and each task writes only its own element, on a board state
  // Measure creates for it, so no lock is needed. Problem numbers start at 1, hence i + 1.
  ParallelFor(static_cast<int>(problems.size()),
              [&](int i) { out[i] = MeasureProblem(problems[i].cells, i + 1, options); });
  return out;
}

// Writes the stones in all eight turnings, shifted to start at 0, and keeps the smallest string,
// so boards alike but for turning, mirroring or shifting share a key. Same-coloured stones at
// (3,3) and (5,4) have offsets (0,0) and (2,1); swapping the axes gives (0,0) and (1,2), which
// sorts lower and is kept.
std::string ShapeKey(const Cells& cells) {
  const std::vector<Stone> stones = StonesOf(cells);
  std::string best;
  for (int s = 0; s < 8; ++s) {
    std::vector<Stone> t;
    int minx = 1 << 20, miny = 1 << 20;
    for (const Stone& st : stones) {
      const Point p = Turn(s, st.x, st.y);
      t.push_back({p.x, p.y, st.c});
      minx = std::min(minx, p.x);
      miny = std::min(miny, p.y);
    }
    for (Stone& st : t) {
      st.x -= minx;
      st.y -= miny;
    }
    // Turning changes the order of the stones; without sorting, equal shapes could yield different
    // strings.
    std::sort(t.begin(), t.end());
    std::string k;
    for (const Stone& st : t) {
      k += static_cast<char>('a' + st.x);
      k += static_cast<char>('a' + st.y);
      k += static_cast<char>('0' + st.c);
    }
    if (s == 0 || k < best) best = std::move(k);
  }
  return best;
}

int AlignedDifference(const Cells& a, Point key_a, const Cells& b, Point key_b) {
  const std::vector<Stone> sa = StonesOf(a);
  const std::vector<Stone> sb = StonesOf(b);
  int best = static_cast<int>(sa.size() + sb.size());
  // Each stone more in one board is a point of difference whatever the
  // alignment: boards far apart in size need no aligning.
  const int at_least = std::abs(static_cast<int>(sa.size()) - static_cast<int>(sb.size()));
  // This is a lower bound, not the exact difference: 12 stones against 9 return 3 with no
  // alignment tried. That is enough for NearRepeat, whose limit is 2.
  if (at_least > 2) return at_least;
  for (int s = 0; s < 8; ++s) {
    std::vector<Stone> t;
    for (const Stone& st : sb) {
      // Board b is turned about its own key, then moved so that the keys coincide. Stones may land
      // outside the board, which does no harm as they are only compared, never used as indexes.
      const Point p = Turn(s, st.x - key_b.x, st.y - key_b.y);
      t.push_back({p.x + key_a.x, p.y + key_a.y, st.c});
    }
    std::sort(t.begin(), t.end());
    // Both in point order (StonesOf walks x, then y): one merge compares
    // every point holding something in either board.
    int differ = 0;
    std::size_t i = 0, j = 0;
    while (i < sa.size() || j < t.size()) {
      // The end of t is tested before t[j] is read, and the next branch does the same for sa. A
      // point held in one board only costs 1, as does a point held in both with different colours.
      if (j == t.size() ||
          (i < sa.size() && std::tie(sa[i].x, sa[i].y) < std::tie(t[j].x, t[j].y))) {
        ++differ;
        ++i;
      } else if (i == sa.size() || std::tie(t[j].x, t[j].y) < std::tie(sa[i].x, sa[i].y)) {
        ++differ;
        ++j;
      } else {
        differ += sa[i].c != t[j].c ? 1 : 0;
        ++i;
        ++j;
      }
    }
    best = std::min(best, differ);
  }
  return best;
}

bool NearRepeat(const Cells& a, Point key_a, const Cells& b, Point key_b) {
  // Moving one stone costs 2, one for the point it left and one for the point it reached; adding,
  // removing or recolouring one costs 1.
  return AlignedDifference(a, key_a, b, key_b) <= 2;
}

SetSummary Summarise(const std::vector<Problem>& problems,
                     const std::vector<ProblemMeasures>& measures) {
  SetSummary s;
  s.problems = static_cast<int>(measures.size());
  int stones = 0, whites = 0, isolated = 0, edge = 0, idle = 0, decoys = 0, one_answer = 0;
  bool idle_measured = false, answers_measured = false, narrow_measured = false;
  double narrow = 0;
  std::vector<double> sound_nodes, solve_nodes;
  std::set<std::string> shapes, hints;
  for (const Problem& p : problems) hints.insert(p.hint);
  s.distinct_hints = static_cast<int>(hints.size());
  for (std::size_t i = 0; i < measures.size(); ++i) {
    const ProblemMeasures& m = measures[i];
    // A shape is recorded as it is tested, so three equal boards count as two repeats. This and
    // the distinct hints cover the whole set; the measures after the next check take in only
    // problems with a single sound key.
    if (i < problems.size() && !shapes.insert(ShapeKey(problems[i].cells)).second)
      ++s.shape_repeats;
    if (!m.unique_key()) continue;
    ++s.unique;
    stones += m.black_stones + m.white_stones;
    whites += m.white_stones;
    // The share fields serve as plain counters in this loop and are divided by the number of such
    // problems at the end.
    if (m.black_stones == m.white_stones) s.equal_counts += 1;
    isolated += static_cast<int>(m.isolated.size());
    if (m.groups == 1) s.one_group += 1;
    edge += static_cast<int>(m.edge_stones.size());
    if (m.key_on_edge) s.edge_keys += 1;
    if (m.idle_measured) {
      idle_measured = true;
      idle += static_cast<int>(m.idle_whites.size());
    }
    (m.key_kind == KeyKind::kFour    ? s.four_keys
     : m.key_kind == KeyKind::kThree ? s.three_keys
                                     : s.quiet_keys) += 1;
    decoys += static_cast<int>(m.decoys.size());
    for (const Decoy& d : m.decoys) {
      // A negative count means the answers to this decoy were not measured, which must not be
      // mistaken for a decoy without refutation.
      if (d.refutations < 0) continue;
      answers_measured = true;
      if (d.refutations == 1) ++one_answer;
    }
    if (m.narrow_defences >= 0) {
      narrow_measured = true;
      narrow += m.narrow_defences;
    }
    sound_nodes.push_back(static_cast<double>(m.sound_nodes));
    solve_nodes.push_back(static_cast<double>(m.solve_nodes));
    if (m.wasted_first_move_wins()) ++s.wasted_wins;
  }
  for (std::size_t i = 0; i < measures.size() && i < problems.size(); ++i) {
    if (!measures[i].unique_key()) continue;
    // Every pair is compared once, so three boards all near each other add 3 here, where three
    // equal shapes add only 2 to shape_repeats.
    for (std::size_t j = i + 1; j < measures.size() && j < problems.size(); ++j)
      if (measures[j].unique_key() &&
          NearRepeat(problems[i].cells, measures[i].key, problems[j].cells, measures[j].key))
        ++s.near_repeats;
  }
  // Nothing to average, and the divisions below need a count above zero.
  if (s.unique == 0) return s;
  const double u = s.unique;
  s.equal_counts /= u;
  s.one_group /= u;
  s.edge_keys /= u;
  s.four_keys /= u;
  s.three_keys /= u;
  s.quiet_keys /= u;
  // Pooled over all stones, not averaged by problem: 1 isolated of 10 and 5 of 20 give 6/30, or 20
  // %.
  s.isolated = stones ? static_cast<double>(isolated) / stones : 0;
  s.edge_stones = stones ? static_cast<double>(edge) / stones : 0;
  if (idle_measured) s.idle_whites = whites ? static_cast<double>(idle) / whites : 0;
  s.decoys = decoys / u;
  if (answers_measured) {
    s.one_answer_share = decoys ? static_cast<double>(one_answer) / decoys : 0;
    s.one_answer_decoys = one_answer / u;
  }
  if (narrow_measured) s.narrow_defences = narrow / u;
  s.median_sound_nodes = Median(sound_nodes);
  s.median_solve_nodes = Median(solve_nodes);
  return s;
}

std::string SummaryHeader() {
  // The columns here and the values in SummaryRow must keep the same order and number.
  return "| set | equal counts | isolated | one group | edge stones | edge keys | idle whites | "
         "keys four/three/quiet | decoys | one-answer decoys | one-answer a problem | "
         "median sound nodes | narrow defences | wasted wins | shape repeats | near repeats | "
         "distinct hints |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|";
}

std::string SummaryRow(const std::string& name, const SetSummary& s) {
  auto pct = [](double v) {
    // A negative value stands for "not measured" and prints as a dash, while a measured zero
    // prints as "0 %".
    if (v < 0) return std::string("—");
    char b[16];
    std::snprintf(b, sizeof b, "%.0f %%", v * 100);
    return std::string(b);
  };
  auto num = [](double v, const char* f) {
    if (v < 0) return std::string("—");
    char b[32];
    std::snprintf(b, sizeof b, f, v);
    return std::string(b);
  };
  char mix[48];
  std::snprintf(mix, sizeof mix, "%.0f/%.0f/%.0f %%", s.four_keys * 100, s.three_keys * 100,
                s.quiet_keys * 100);
  return "| " + name + " | " + pct(s.equal_counts) + " | " + pct(s.isolated) + " | " +
         pct(s.one_group) + " | " + pct(s.edge_stones) + " | " + pct(s.edge_keys) + " | " +
         pct(s.idle_whites) + " | " + mix + " | " + num(s.decoys, "%.1f") + " | " +
         pct(s.one_answer_share) + " | " + num(s.one_answer_decoys, "%.1f") + " | " +
         num(s.median_sound_nodes, "%.0f") + " | " + num(s.narrow_defences, "%.1f") + " | " +
         std::to_string(s.wasted_wins) + " | " + std::to_string(s.shape_repeats) + " | " +
         std::to_string(s.near_repeats) + " | " + std::to_string(s.distinct_hints) + " |";
}

std::vector<Stone> StonesOf(const Cells& cells) {
  std::vector<Stone> s;
  ForEachPoint([&](int x, int y) {
    const std::int32_t v = NormalisedCode(cells[x][y]);
    if (v == CellBlack || v == CellWhite) s.push_back({x, y, v});
  });
  return s;
}

// The sign changes come before the swap, and the three bits together give the eight symmetries of
// a square. For s = 5, (2,1) becomes (-2,1) and then (1,-2). Results can be negative, so callers
// shift them afterwards.
Point Turn(int s, int x, int y) {
  if (s & 1) x = -x;
  if (s & 2) y = -y;
  if (s & 4) std::swap(x, y);
  return {x, y};
}

// For two different points, gives the line through both whatever their distance: (8,8) to (10,6)
// has dx 2 and dy -2, direction 4. Points on no common line, such as a step of (1,2), give 0.
int DirectionOf(Point from, Point to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  if (dy == 0 && dx != 0) return 1;
  if (dx == 0 && dy != 0) return 2;
  if (dx == dy) return 3;
  if (dx == -dy) return 4;
  return 0;
}

}  // namespace kuvela::puzzle
