// SPDX-License-Identifier: MIT
// The six bundled sets: every problem confirmed under its own number (one
// key, sound, not won sooner), a fresh progress file beside each, no shape
// twice anywhere and no grown problem within two stones of another, the
// grown sets within the targets docs/collection.md gives, and a ladder of
// difficulty from set to set and within each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/cp932_literal.hpp"
#include "files/whole_file.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/generator.hpp"
#include "puzzle/measures.hpp"

namespace kuvela::puzzle {
namespace {

// Easiest first, as the README lists them; all but basic are grown.
const char* const kSets[] = {"assets/sets/intro/kuvela31.PZL",  "assets/kuvela31.PZL",
                             "assets/sets/mid/kuvela31.PZL",    "assets/sets/hard/kuvela31.PZL",
                             "assets/sets/expert/kuvela31.PZL", "assets/sets/master/kuvela31.PZL"};
constexpr std::size_t kBasic = 1;

std::vector<Problem> LoadSet(const std::string& name) {
  std::vector<Problem> problems;
  std::string error;
  EXPECT_TRUE(LoadCollection(KUVELA_SOURCE_DIR "/" + name, problems, error)) << name << error;
  return problems;
}

Cells Turned(const Cells& c) {
  Cells t{};
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) t[kBoardSize + 1 - y][x] = c[x][y];
  return t;
}

Cells Mirrored(const Cells& c) {
  Cells t{};
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y) t[kBoardSize + 1 - x][y] = c[x][y];
  return t;
}

// Every measure but the program's other first moves, which `check` and
// `solve` cover.
const std::vector<ProblemMeasures>& Measured(std::size_t set) {
  static std::map<std::size_t, std::vector<ProblemMeasures>> done;
  auto it = done.find(set);
  if (it == done.end()) {
    MeasureOptions o;
    o.program_all_moves = false;
    it = done.emplace(set, MeasureProblems(LoadSet(kSets[set]), o)).first;
  }
  return it->second;
}

// Spearman's rank correlation, ties given their mean rank.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  auto ranks = [](const std::vector<double>& v) {
    std::vector<std::size_t> at(v.size());
    for (std::size_t i = 0; i < at.size(); ++i) at[i] = i;
    std::sort(at.begin(), at.end(), [&](std::size_t l, std::size_t r) { return v[l] < v[r]; });
    std::vector<double> r(v.size());
    for (std::size_t i = 0; i < at.size();) {
      std::size_t j = i;
      while (j < at.size() && v[at[j]] == v[at[i]]) ++j;
      for (std::size_t k = i; k < j; ++k) r[at[k]] = (static_cast<double>(i + j) - 1) / 2;
      i = j;
    }
    return r;
  };
  const std::vector<double> ra = ranks(a), rb = ranks(b);
  const double n = static_cast<double>(a.size()), mean = (n - 1) / 2;
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sab += (ra[i] - mean) * (rb[i] - mean);
    saa += (ra[i] - mean) * (ra[i] - mean);
    sbb += (rb[i] - mean) * (rb[i] - mean);
  }
  return sab / std::sqrt(saa * sbb);
}

TEST(SymmetryKey, SameForEveryTurnAndMirrorImageAndNoOtherBoard) {
  const std::vector<Problem> problems = LoadSet(kSets[kBasic]);
  ASSERT_GE(problems.size(), 2u);
  const Cells& a = problems[0].cells;
  const std::string key = SymmetryKey(a);
  Cells t = a;
  for (int turn = 0; turn < 4; ++turn) {
    EXPECT_EQ(SymmetryKey(t), key) << "turned " << turn;
    EXPECT_EQ(SymmetryKey(Mirrored(t)), key) << "turned " << turn << ", mirrored";
    t = Turned(t);
  }
  Cells white9 = a;
  for (auto& column : white9)
    for (auto& v : column)
      if (v == CellWhite) v = CellWhiteAlt;
  EXPECT_EQ(SymmetryKey(white9), key);
  EXPECT_NE(SymmetryKey(problems[1].cells), key);
}

TEST(BundledSets, EveryProblemIsConfirmedWithAFreshProgressFile) {
  for (std::size_t set = 0; set < std::size(kSets); ++set) {
    const char* name = kSets[set];
    const std::vector<Problem> problems = LoadSet(name);
    ASSERT_EQ(problems.size(), 109u) << name;
    std::vector<Features> features(problems.size());
    std::vector<char> ok(problems.size());
    ParallelFor(static_cast<int>(problems.size()),
                [&](int i) { ok[i] = Confirm(problems[i].cells, i + 1, features[i]); });
    int out_of_order = 0;
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_TRUE(ok[i]) << name << " problem " << i + 1;
      EXPECT_TRUE(Measured(set)[i].unique_key()) << name << " problem " << i + 1;
      if (i > 0 && Difficulty(features[i]) < Difficulty(features[i - 1])) ++out_of_order;
    }
    // The first set is graded by the planted positions' measure; problems 7
    // and 102 may have been swapped with a later one to keep their own
    // replies from spoiling them.
    if (set == kBasic) {
      EXPECT_LE(out_of_order, 2) << name;
    }
    std::string dat = name;
    dat.replace(dat.size() - 3, 3, "DAT");
    std::string progress;
    ASSERT_TRUE(ReadWholeFile(KUVELA_SOURCE_DIR "/" + dat, progress)) << dat;
    EXPECT_EQ(progress, FormatFreshProgress(109)) << dat;
  }
}

// As a player sees them: no shape twice in the six sets, turned, mirrored
// or moved, and no problem of a grown set within two stones of another
// problem once their keys are on one point.
TEST(BundledSets, NoShapeComesTwiceAndNoGrownProblemNearlyRepeatsAnother) {
  std::map<std::string, std::string> seen;
  std::vector<std::pair<std::size_t, std::size_t>> all;
  for (std::size_t set = 0; set < std::size(kSets); ++set) {
    const std::vector<Problem> problems = LoadSet(kSets[set]);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const std::string where = std::string(kSets[set]) + " problem " + std::to_string(i + 1);
      const auto [it, fresh] = seen.emplace(ShapeKey(problems[i].cells), where);
      EXPECT_TRUE(fresh) << where << " is " << it->second;
      all.push_back({set, i});
    }
  }
  std::vector<std::vector<Problem>> sets;
  for (const char* name : kSets) sets.push_back(LoadSet(name));
  for (std::size_t a = 0; a < all.size(); ++a) {
    const auto [sa, ia] = all[a];
    if (sa == kBasic) continue;
    const ProblemMeasures& ma = Measured(sa)[ia];
    for (std::size_t b = 0; b < all.size(); ++b) {
      const auto [sb, ib] = all[b];
      if (a == b || (sb != kBasic && b < a)) continue;
      const ProblemMeasures& mb = Measured(sb)[ib];
      EXPECT_FALSE(NearRepeat(sets[sa][ia].cells, ma.key, sets[sb][ib].cells, mb.key))
          << kSets[sa] << " problem " << ia + 1 << " and " << kSets[sb] << " problem " << ib + 1;
    }
  }
}

// The targets of grown sets, from composers' problems of the frame; where
// a set misses one, the figure it stands at instead (docs/collection.md
// gives both), so that no set made again does worse.
struct Limits {
  double idle_whites = 0.55, decoys = 9, one_answer_share = 0.45, four_keys = 0.30;
};

Limits LimitsOf(std::size_t set) {
  Limits l;
  switch (set) {
    case 0:  // intro
      l.idle_whites = 0.655;
      break;
    case 2:  // mid
      l.idle_whites = 0.585;
      break;
    case 3:  // hard
      l.idle_whites = 0.615;
      break;
    case 4:  // expert
      l.idle_whites = 0.635;
      break;
    case 5:  // master
      l.decoys = 10.3;
      l.one_answer_share = 0.30;
      l.four_keys = 0.53;
      break;
  }
  return l;
}

TEST(BundledSets, GrownSetsLookLikeComposersProblems) {
  for (std::size_t set = 0; set < std::size(kSets); ++set) {
    if (set == kBasic) continue;
    SCOPED_TRACE(kSets[set]);
    const SetSummary s = Summarise(LoadSet(kSets[set]), Measured(set));
    const Limits l = LimitsOf(set);
    std::printf("%s\n", SummaryRow(kSets[set], s).c_str());
    EXPECT_EQ(s.unique, 109);
    EXPECT_GE(s.equal_counts, 0.90);
    EXPECT_LE(s.isolated, 0.02);
    EXPECT_GE(s.one_group, 0.95);
    EXPECT_LE(s.edge_stones, 0.05);
    EXPECT_LE(s.edge_keys, 0.02);
    EXPECT_LE(s.idle_whites, l.idle_whites);
    EXPECT_LE(s.decoys, l.decoys);
    EXPECT_GE(s.one_answer_share, l.one_answer_share);
    EXPECT_LE(s.four_keys, l.four_keys);
    EXPECT_EQ(s.shape_repeats, 0);
    EXPECT_EQ(s.near_repeats, 0);
    if (set == 0) {
      // For beginners as composers make them: threes, some fours, no quiet
      // move.
      EXPECT_GE(s.three_keys, 0.70);
      EXPECT_EQ(s.quiet_keys, 0);
    }
    if (set + 3 >= std::size(kSets)) {
      EXPECT_GE(s.quiet_keys, 0.20);
      EXPECT_GE(s.one_answer_decoys, 3);
    }
  }
}

// Each set needs more search than the one before it, and leaves White no
// fewer answers after which only one second stone wins; within a grown set
// the problems come in the order of that search, and the note's stars
// follow it.
TEST(BundledSets, EachIsHarderThanTheOneBefore) {
  std::vector<SetSummary> s;
  for (std::size_t set = 0; set < std::size(kSets); ++set)
    s.push_back(Summarise(LoadSet(kSets[set]), Measured(set)));
  // basic, planted among stray stones, needs more search than a grown set
  // with few decoys can, and is left out of the grown sets' ladder: it is
  // harder than intro by the search only.
  EXPECT_GE(s[kBasic].median_sound_nodes, 1.1 * s[0].median_sound_nodes);
  for (std::size_t set = 2, before = 0; set < std::size(kSets); before = set++) {
    SCOPED_TRACE(kSets[set]);
    EXPECT_GE(s[set].median_sound_nodes, 1.1 * s[before].median_sound_nodes);
    EXPECT_GE(s[set].narrow_defences, s[before].narrow_defences);
  }
  for (std::size_t set = 0; set < std::size(kSets); ++set) {
    if (set == kBasic) continue;
    SCOPED_TRACE(kSets[set]);
    const std::vector<Problem> problems = LoadSet(kSets[set]);
    std::vector<double> place, nodes;
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const std::int64_t n = Measured(set)[i].sound_nodes;
      place.push_back(static_cast<double>(i));
      nodes.push_back(static_cast<double>(n));
      std::string stars;
      for (int k = 1; k <= 5; ++k) stars += k <= StarsForNodes(n) ? "★"_cp932 : "☆"_cp932;
      EXPECT_NE(problems[i].note.find(stars), std::string::npos) << "problem " << i + 1;
    }
    EXPECT_GE(RankCorrelation(place, nodes), 0.5);
  }
}

}  // namespace
}  // namespace kuvela::puzzle
