// SPDX-License-Identifier: MIT
// Making new problems around a planned win (a first move that forces,
// threatens or quietly makes two four-three points, then a four-three, a
// straight four and the five), kept only when the searches confirm them:
// planted among loose stones and chosen for variety, or grown as play grows
// a position (as many black stones as white, each touching the shape) and
// chosen for the targets of composers' problems.
#ifndef KUVELA_PUZZLE_GENERATOR_HPP
#define KUVELA_PUZZLE_GENERATOR_HPP

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/position.hpp"

namespace kuvela::puzzle {

// What a confirmed problem looks like; the difficulty measure and the texts
// are made from it.
struct Features {
  Point key;                // the one winning first move
  int key_kind = 0;         // 1 a four, 2 a three, 0 neither
  int three_dir = 0;        // direction (1..4) of the three that the four-three uses
  int four_dir = 0;         // direction of the key's own four or three
  int edge_distance = 0;    // fewest steps from a stone of the win to the edge
  int decoys = 0;           // other first moves that are fours or threes
  int decoy_fours = 0;      // of those, the fours: White must answer them, and still Black loses
  int forbidden_traps = 0;  // threat points where Black's stone is forbidden
  // White answers to the key that leave Black no five and no straight four
  // to come: each looks like it holds, and Black must still find the
  // four-three. A four leaves only its block; a three leaves several.
  int defences = 0;
  std::int64_t solve_nodes = 0;
  std::int64_t sound_nodes = 0;
  // Measured for grown positions only (puzzle/measures.hpp), zero for
  // planted ones: the White stones, and those whose removal changes nothing.
  int white_stones = 0;
  int idle_whites = 0;
  int one_answer_decoys = 0;      // decoys that exactly one White answer refutes
  int narrow_defences = 0;        // answers to the key that leave one winning second stone
  std::int64_t search_nodes = 0;  // the soundness search taken to the end for every first move
};

// Larger is harder: every tempting first move that fails costs one, a key
// that is not a four (White is not forced) three, a forbidden trap two, a
// win along a diagonal one.
int Difficulty(const Features& f);

struct Candidate {
  Cells cells{};
  Features features;
  int difficulty = 0;
};

// Checks a position the way the generator does: nothing won already, no win
// within three stones against every defence, sound within four, and exactly
// one first move that beats the program's White (problem number `n`). On
// success fills `f` and returns true.
bool Confirm(const Cells& cells, int n, Features& f);

struct GenerateOptions {
  std::uint64_t seed = 1;
  int count = 10;          // problems in the output
  int pool = 0;            // confirmed candidates to choose from (at least count)
  double seconds = 0;      // stop looking after this long (0: no limit)
  int three_percent = 25;  // share of plans whose key move is a three, not a four
  // What the harder sets ask of a candidate before it joins the pool; the
  // defaults ask nothing, so older commands make the same problems.
  int min_difficulty = 0;
  int min_decoy_fours = 0;
  bool three_keys = false;  // only keys that are not fours
  int clutter = 0;          // more loose stones of both colours around the plan
  // Shapes that must not come again, turned, mirrored or moved: the other
  // sets (grown sets also keep two stones away from them, keys aligned).
  std::vector<Cells> exclude;

  // Grown positions (docs/collection.md): a planned win in the middle of
  // the board, then stones of both colours in turn, each touching the shape,
  // until there are as many black stones as white. The options below apply
  // to them only; without `grow` the planted positions come as they always
  // did.
  bool grow = false;
  int key_mix[3] = {30, 50, 20};  // percent of keys that are fours, threes, quiet moves
  int extra_pairs = 1;            // up to this many more pairs of stones around the shape
  // Pairs of a black stone that makes a second way to win and the White
  // stone that stops it, as many as can be found up to this.
  int guarded_pairs = 0;
  std::int64_t min_nodes = 0;      // soundness-search nodes a candidate needs, at least
  std::int64_t max_nodes = 0;      // and at most (0: no bound)
  int max_decoys = 99;             // other first fours and threes, at most
  int max_idle_percent = 100;      // White stones that change nothing, at most this share
  int min_one_answer = 0;          // decoys refuted by exactly one White answer, at least
  int min_one_answer_percent = 0;  // and at least this share of the decoys
  int min_narrow = 0;              // narrow defences, at least
  // Of the set: one-answer decoys a problem on average, at least.
  int min_mean_one_answer = 0;
  // Of the plans for a three, the share (percent) where the key's three
  // leads to a four-three at either of its ends; the rest make the
  // four-three across the key's line.
  int three_then_four_three = 50;
  // Stop after this many positions tried (0: no limit): unlike the time
  // limit, the same on every machine.
  std::int64_t tries = 0;
};

// The same string for a board and its seven turns and mirror images (the
// symmetries of the square), scripted points counted as empty and 9 as 2.
std::string SymmetryKey(const Cells& cells);

// The stones of a problem seen from its key, under each symmetry of the
// square, to find problems a player would take for one another: the same
// key and at most two stones different.
class NearRepeats {
 public:
  void Add(const Cells& cells, Point key);
  // Whether `cells` with key `key` is within `stones` stones of one added.
  bool Near(const Cells& cells, Point key, int stones = 2) const;

 private:
  std::vector<std::vector<int>> shapes_;  // sorted codes of (dx, dy, colour)
};

// Whether a confirmed candidate is one the options ask for.
bool Wanted(const GenerateOptions& options, const Features& f, int difficulty);

struct GenerateProgress {
  int found = 0;
  std::int64_t tried = 0;
  double elapsed = 0;
  int wanted = 0;
};

struct GenerateStats {
  std::int64_t tried = 0;
  int found = 0;
  double seconds = 0;
};

// How hard a collection is, as the averages of its problems' features.
struct SetMeasures {
  int problems = 0;
  int confirmed = 0;         // problems Confirm accepts as they stand
  double three_keys = 0;     // share whose key is not a four
  double forcing_share = 0;  // of Black's first moves that are fours or threes, the share that lose
  double decoys = 0;         // losing fours and threes per problem
  double decoy_fours = 0;    // of those, fours
  double forbidden_traps = 0;  // forbidden threat points per problem
  double defences = 0;         // White answers to the key that look like they hold
  double difficulty = 0;       // the ordering measure
  double solve_nodes = 0;      // black moves the solver tries
  double sound_nodes = 0;      // positions the soundness search visits
};

// Each problem confirmed as problem number i + 1, on all cores.
SetMeasures MeasureSet(const std::vector<Problem>& problems);

// Finds a pool of confirmed candidates, reproducibly for a seed.
std::vector<Candidate> FindCandidates(const GenerateOptions& options,
                                      const std::function<void(const GenerateProgress&)>& progress,
                                      GenerateStats& stats);

// Chooses `count` candidates spread over the kinds of win, orders them from
// easy to hard and numbers them; problems 7 and 102 are re-confirmed with
// their own replies in play and swapped with a neighbour when they fail.
std::vector<Problem> BuildCollection(std::vector<Candidate> pool, int count);

// For grown positions: the key mix of `options` met as nearly as the pool
// allows, then ordered by the soundness search's nodes, the note's stars
// following them; problems 7 and 102 as above.
std::vector<Problem> BuildGrownCollection(const std::vector<Candidate>& pool,
                                          const GenerateOptions& options);

// The grown candidates chosen for the set: the key mix of `options`, and
// within each kind those that bring the set nearest its targets (decoys
// that tempt, White stones that guard). `misses`, when given, receives
// what the choice still misses, "" when it meets every target.
std::vector<Candidate> SelectGrown(const std::vector<Candidate>& pool,
                                   const GenerateOptions& options, std::string* misses);

// One to five, from the soundness search's nodes: the same scale for every
// set, so a harder set shows more stars.
int StarsForNodes(std::int64_t nodes);

// The texts of a problem (CP932): note and hint, each worded to show whole
// beside the hint button at the window's opening size.
std::string NoteFor(const Candidate& c);
std::string HintFor(const Candidate& c);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_GENERATOR_HPP
