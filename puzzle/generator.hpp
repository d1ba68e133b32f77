// SPDX-License-Identifier: MIT
// Making new problems: random positions built around a planned win (a first
// move that forces or threatens, then a four-three, a straight four and the
// five), kept only when the searches confirm them, then chosen for variety
// and ordered by difficulty.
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
  int forbidden_traps = 0;  // threat points where Black's stone is forbidden
  std::int64_t solve_nodes = 0;
  std::int64_t sound_nodes = 0;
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
};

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

// Finds a pool of confirmed candidates, reproducibly for a seed.
std::vector<Candidate> FindCandidates(const GenerateOptions& options,
                                      const std::function<void(const GenerateProgress&)>& progress,
                                      GenerateStats& stats);

// Chooses `count` candidates spread over the kinds of win, orders them from
// easy to hard and numbers them; problems 7 and 102 are re-confirmed with
// their own replies in play and swapped with a neighbour when they fail.
std::vector<Problem> BuildCollection(std::vector<Candidate> pool, int count);

// The texts of a problem (CP932): note and hint, each worded to show whole
// beside the hint button at the window's opening size.
std::string NoteFor(const Candidate& c);
std::string HintFor(const Candidate& c);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_GENERATOR_HPP
