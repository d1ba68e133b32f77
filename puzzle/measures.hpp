// SPDX-License-Identifier: MIT
// What a problem looks like to a player and to a composer, measured: how
// economical and game-like its stones are, what kind of move the key is,
// which first moves tempt and how they are refuted, how much search it
// takes, and whether two problems are one shape. The generator selects on
// these, the hints are worded from them and `check` warns by them.
//
// The searches are the ones of threats.hpp (against every White answer),
// played on the normalised board (9 a white stone, scripted points empty);
// only `program_wins` is played against the program's own White, as the
// window does.
#ifndef KUVELA_PUZZLE_MEASURES_HPP
#define KUVELA_PUZZLE_MEASURES_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/position.hpp"
#include "puzzle/solver.hpp"

namespace kuvela::puzzle {

enum class KeyKind {
  kFour,   // the key makes a four: White's answer is forced
  kThree,  // an open three (or a three with something else): White must stop it
  kQuiet,  // neither: White may answer anywhere
};

// Which of the costly parts to measure; the rest is always measured. Every
// part is exact: nothing is cut at a node limit.
struct MeasureOptions {
  // A soundness search with each white stone removed in turn.
  bool idle_whites = true;
  // Every White answer to every decoy, until two are found that hold.
  bool decoy_answers = true;
  // White's answers to the key (defences) and the four-three points after
  // it; off, both are left empty.
  bool defences = true;
  // Every second black stone after every plausible White answer to the key
  // (only with `defences`).
  bool narrow_defences = true;
  // Play against the program's White at all (program_wins, line,
  // four_three); off, those are left empty.
  bool program = true;
  // Every first move against the program's White (Solve); off, only the
  // key is played against it.
  bool program_all_moves = true;
};

struct Decoy {
  Point p;
  bool four = false;  // a four (else a three)
  // White answers after which Black cannot win within the three stones
  // left, against every defence: counted up to 2 (2 means "two or more").
  // Only when MeasureOptions::decoy_answers; -1 otherwise.
  int refutations = -1;
};

struct ProblemMeasures {
  // --- the stones (9 counted white) ---
  int black_stones = 0;
  int white_stones = 0;
  // Stones with no stone on any of their 8 neighbouring points.
  std::vector<Point> isolated;
  // Groups of stones where two stones link when at most two points apart
  // along both axes (Chebyshev distance 2 or less).
  int groups = 0;
  // Stones on the two outer lines (x or y in 1, 2, 14, 15).
  std::vector<Point> edge_stones;

  // --- the soundness search against every defence ---
  bool decided = false;       // a five on the board, or a five for either side at once
  bool won_in_three = false;  // Black wins within three stones against every defence
  // Every first move that wins within four stones against every defence,
  // each searched to the end: a sound problem has exactly one.
  std::vector<Point> sound_keys;
  std::int64_t sound_nodes = 0;  // positions that exhaustive search visited
  bool sound() const { return !sound_keys.empty(); }
  bool unique_key() const { return sound_keys.size() == 1 && !won_in_three && !decided; }

  // --- the key (valid when unique_key()) ---
  Point key;
  KeyKind key_kind = KeyKind::kQuiet;
  int key_dir = 0;  // direction (1 row, 2 column, 3 down-right, 4 up-right) of its four or three
  bool key_on_edge = false;  // within two lines of the edge
  Point forced_answer;       // White's one answer to a four key; (0, 0) otherwise
  // After the key (and the forced answer to a four), the points where a
  // black stone makes a four and a three at once and is not forbidden.
  std::vector<Point> four_three_points;

  // --- the first moves that tempt ---
  std::vector<Decoy> decoys;           // other first fours and threes, not forbidden
  std::vector<Point> forbidden_traps;  // fours and threes where Black's stone is forbidden
  int one_answer_decoys() const;       // decoys with refutations == 1

  // --- White's answers to the key ---
  // Answers after which Black has no five-completion point and no straight
  // four to come: each looks as if it holds.
  int defences = 0;
  // Of those, the answers that leave exactly one winning second stone.
  // -1 when not measured.
  int narrow_defences = -1;

  // White stones whose removal leaves the key the one sound first move
  // (and no win within three): they change nothing. Empty when not measured.
  std::vector<Point> idle_whites;
  bool idle_measured = false;

  // --- against the program's White (problem number n) ---
  std::vector<Point> program_wins;  // winning first moves (only the key when !program_all_moves)
  std::vector<LineMove> line;       // one winning line
  std::int64_t solve_nodes = 0;
  Point four_three;  // the line's second black stone, where the four-three lands; (0, 0) if none
  int four_three_dir = 0;  // direction from it to the line's third black stone (the three's line)
  // Several first moves beat the program's White though only one is sound:
  // a wasted first move is rewarded.
  bool wasted_first_move_wins() const { return unique_key() && program_wins.size() > 1; }
};

// Measures problem `cells` as problem number `n` of its collection (which
// selects the program's replies written for single problems).
ProblemMeasures MeasureProblem(const Cells& cells, int n, const MeasureOptions& options = {});

// The same, with `key` taken as the one sound first move instead of
// searching every first move for it: for callers that know it already (a
// soundness search that stopped at its first key, the generator's
// confirmation). `sound_keys` is {key}, `won_in_three` false and
// `sound_nodes` 0; the rest is measured as above.
ProblemMeasures MeasureWithKey(const Cells& cells, int n, Point key,
                               const MeasureOptions& options = {});

// Problem i measured as number i + 1, on all cores.
std::vector<ProblemMeasures> MeasureProblems(const std::vector<Problem>& problems,
                                             const MeasureOptions& options = {});

// --- shapes as a player sees them ---

// The same string for boards equal under the 8 symmetries of the square and
// any shift, scripted points counted as empty and 9 as 2.
std::string ShapeKey(const Cells& cells);

// The rules' direction (1 row, 2 column, 3 down-right, 4 up-right) of the
// line through two points, 0 when they share none.
int DirectionOf(Point from, Point to);

// The stones of a board as (x, y, colour), in point order (x, then y), 9
// counted as 2 and scripted points left out.
struct Stone {
  int x, y, c;
  friend bool operator<(const Stone& a, const Stone& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.c < b.c;
  }
};
std::vector<Stone> StonesOf(const Cells& cells);

// Symmetry s (0..7) of the square applied to an offset from the origin:
// mirror x, mirror y, then swap.
Point Turn(int s, int x, int y);

// The fewest points at which `a` and `b` differ once `b` is turned or
// mirrored and shifted so that key_b lands on key_a (a point holding a
// stone in one and another stone or none in the other counts once). Exact
// up to 2; a larger number is a lower bound (boards whose stone counts
// differ by more than two are not aligned at all).
int AlignedDifference(const Cells& a, Point key_a, const Cells& b, Point key_b);

// Two problems within two stones of each other, keys aligned.
bool NearRepeat(const Cells& a, Point key_a, const Cells& b, Point key_b);

// --- a whole set ---

struct SetSummary {
  int problems = 0;
  int unique = 0;           // problems with one sound key (the rest are left out below)
  double equal_counts = 0;  // share of problems with as many black stones as white
  double isolated = 0;      // share of stones that are isolated
  double one_group = 0;     // share of problems whose stones form one group
  double edge_stones = 0;   // share of stones within two lines of the edge
  double edge_keys = 0;     // share of keys within two lines of the edge
  double idle_whites = -1;  // share of white stones that change nothing (-1: not measured)
  double four_keys = 0, three_keys = 0, quiet_keys = 0;  // shares of keys
  double decoys = 0;                                     // per problem
  double one_answer_share = -1;                          // of decoys, refuted by exactly one answer
  double one_answer_decoys = -1;                         // per problem
  double median_sound_nodes = 0;
  double narrow_defences = -1;  // mean per problem
  double median_solve_nodes = 0;
  int wasted_wins = 0;     // problems where a wasted first move beats the program's White
  int shape_repeats = 0;   // problems with the shape of an earlier one
  int near_repeats = 0;    // pairs within two stones of each other, keys aligned
  int distinct_hints = 0;  // different hint texts
};

SetSummary Summarise(const std::vector<Problem>& problems,
                     const std::vector<ProblemMeasures>& measures);

// One row of the measures table of docs/collection.md, in its columns.
std::string SummaryRow(const std::string& name, const SetSummary& s);
std::string SummaryHeader();

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_MEASURES_HPP
