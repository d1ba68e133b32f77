// SPDX-License-Identifier: MIT
// The bundled collection: every problem confirmed as the generator
// confirms it, under its own number, and the whole spread over the kinds of
// win a player should meet.
#include "puzzle/collection.hpp"

#include <gtest/gtest.h>

#include <set>

#include "puzzle/generator.hpp"

namespace kuvela::puzzle {
namespace {

TEST(BundledCollection, EveryProblemIsConfirmedVariedAndOrderedByDifficulty) {
  std::vector<Problem> problems;
  std::string error;
  ASSERT_TRUE(LoadCollection(KUVELA_SOURCE_DIR "/assets/kuvela31.PZL", problems, error));
  ASSERT_EQ(problems.size(), 109u);
  std::vector<Features> features(problems.size());
  std::vector<char> confirmed(problems.size());
  ParallelFor(static_cast<int>(problems.size()),
              [&](int i) { confirmed[i] = Confirm(problems[i].cells, i + 1, features[i]); });
  std::set<int> three_dirs, four_dirs, kinds;
  int at_edge = 0, in_centre = 0, with_traps = 0, out_of_order = 0;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_TRUE(confirmed[i]) << "problem " << i + 1;
    const Features& f = features[i];
    three_dirs.insert(f.three_dir);
    four_dirs.insert(f.four_dir);
    kinds.insert(f.key_kind);
    at_edge += f.edge_distance == 0;
    in_centre += f.edge_distance >= 3;
    with_traps += f.forbidden_traps > 0;
    if (i > 0 && Difficulty(f) < Difficulty(features[i - 1])) ++out_of_order;
  }
  EXPECT_EQ(three_dirs, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(four_dirs.count(1) + four_dirs.count(2) + four_dirs.count(3) + four_dirs.count(4), 4u);
  EXPECT_TRUE(kinds.count(1) && kinds.count(2)) << "first moves that are fours and threes";
  EXPECT_GE(at_edge, 5);
  EXPECT_GE(in_centre, 5);
  EXPECT_GE(with_traps, 5);
  // Problems 7 and 102 may have been swapped with a later one to keep their
  // own replies from spoiling them; nothing else is out of order.
  EXPECT_LE(out_of_order, 2);
  EXPECT_LE(Difficulty(features.front()), Difficulty(features.back()));
}

}  // namespace
}  // namespace kuvela::puzzle
