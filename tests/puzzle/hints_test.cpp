// SPDX-License-Identifier: MIT
// The notes and hints written from the measures, on the bundled sets: each
// fits its label, a set's hints are nearly all different, the note's place
// word is true, and every set holds the hints `retext` and `generate` write.
#include "puzzle/hints.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/cp932_literal.hpp"
#include "puzzle/collection.hpp"

namespace kuvela::puzzle {
namespace {

const char* const kSets[] = {"assets/kuvela31.PZL",
                             "assets/sets/intro/kuvela31.PZL",
                             "assets/sets/mid/kuvela31.PZL",
                             "assets/sets/hard/kuvela31.PZL",
                             "assets/sets/expert/kuvela31.PZL",
                             "assets/sets/master/kuvela31.PZL"};

MeasureOptions TextOptions() {
  MeasureOptions o;
  o.idle_whites = o.decoy_answers = o.narrow_defences = o.program_all_moves = false;
  return o;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Hints, FitDifferAndTellTheTruthOnEveryBundledSet) {
  for (const char* name : kSets) {
    SCOPED_TRACE(name);
    std::vector<Problem> problems;
    std::string error;
    ASSERT_TRUE(LoadCollection(std::string(KUVELA_SOURCE_DIR "/") + name, problems, error));
    const std::vector<ProblemMeasures> measures = MeasureProblems(problems, TextOptions());
    const std::vector<std::string> hints = DistinctHints(problems, measures);
    EXPECT_GE(std::set<std::string>(hints.begin(), hints.end()).size(), 100u);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const ProblemMeasures& m = measures[i];
      const std::string note = NoteFor(problems[i].cells, m, 3);
      EXPECT_TRUE(FitsEveryLabel(note)) << i + 1;
      EXPECT_TRUE(FitsEveryLabel(hints[i])) << i + 1;
      EXPECT_TRUE(Has(note, "難度★★★☆☆"_cp932)) << i + 1;
      const Point p = m.four_three;
      const bool edge = p.x == 1 || p.x == kBoardSize || p.y == 1 || p.y == kBoardSize;
      EXPECT_EQ(Has(note, "盤端"_cp932), edge) << i + 1;
      // The hint says what kind of move the key is.
      const std::string kind = m.key_kind == KeyKind::kFour    ? "の四"_cp932
                               : m.key_kind == KeyKind::kThree ? "の三"_cp932
                                                               : "";
      EXPECT_TRUE(kind.empty() || Has(hints[i], kind)) << i + 1;
      // Never the plain wording for a problem whose idea is known, even
      // where the set has used up every other wording of it.
      EXPECT_TRUE(!m.unique_key() || hints[i] != "四三を探そう"_cp932) << i + 1;
      EXPECT_EQ(problems[i].hint, hints[i]) << i + 1;
    }
  }
}

}  // namespace
}  // namespace kuvela::puzzle
