// SPDX-License-Identifier: MIT
// The note and hint the generator writes: for every kind of problem they
// show whole beside the hint button at the window's opening size and at
// every scale, and still say what the player needs.
#include <gtest/gtest.h>

#include "core/cp932_literal.hpp"
#include "core/device_pixels.hpp"
#include "puzzle/generator.hpp"
#include "puzzle/label_fit.hpp"

namespace kuvela::puzzle {
namespace {

Candidate Kind(int key_kind, int traps, int three_dir, int edge = 3, int difficulty = 0) {
  Candidate c;
  c.features.key_kind = key_kind;
  c.features.forbidden_traps = traps;
  c.features.three_dir = three_dir;
  c.features.edge_distance = edge;
  c.difficulty = difficulty;
  return c;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(GeneratedTexts, EveryKindFitsItsLabelAndNamesTheLineAndTheWarning) {
  static const char* const kLines[5] = {"三"_cp932, "横の三"_cp932, "縦の三"_cp932,
                                        "右下がりの三"_cp932, "右上がりの三"_cp932};
  for (int key_kind = 0; key_kind <= 2; ++key_kind) {
    for (int traps = 0; traps <= 3; ++traps) {
      for (int dir = 0; dir <= 4; ++dir) {
        for (int edge = 0; edge <= 4; ++edge) {
          for (int difficulty = 0; difficulty <= 30; difficulty += 3) {
            const Candidate c = Kind(key_kind, traps, dir, edge, difficulty);
            const std::string note = NoteFor(c), hint = HintFor(c);
            SCOPED_TRACE(std::to_string(key_kind) + " " + std::to_string(traps) + " " +
                         std::to_string(dir) + " " + std::to_string(edge));
            EXPECT_TRUE(FitsHintLabel(note)) << TextWidthPixels(note);
            EXPECT_TRUE(FitsHintLabel(hint)) << TextWidthPixels(hint);
            for (double scale : kCheckedScales) {
              EXPECT_TRUE(FitsHintLabelAt(note, scale)) << scale;
              EXPECT_TRUE(FitsHintLabelAt(hint, scale)) << scale;
            }
            EXPECT_TRUE(Has(note, "難度"_cp932));
            EXPECT_TRUE(Has(hint, kLines[dir]));
            EXPECT_EQ(Has(hint, "禁手"_cp932), traps > 0);
            EXPECT_EQ(Has(hint, "先手"_cp932), key_kind == 2 && traps == 0);
          }
        }
      }
    }
  }
}

// The full wording where it fits, the shorter one only where it would not.
TEST(GeneratedTexts, KeepTheFullWordingWhereItFits) {
  struct Case {
    Candidate c;
    const char* hint;
  };
  const Case cases[] = {
      {Kind(1, 0, 1), "横の三を活かそう"_cp932},
      {Kind(1, 0, 4), "右上がりの三を活かそう"_cp932},
      {Kind(1, 2, 2), "禁手に注意、縦の三を活かそう"_cp932},
      {Kind(2, 1, 3), "禁手に注意、右下がりの三が鍵"_cp932},
      {Kind(2, 0, 1), "三でも先手、横の三を活かそう"_cp932},
      {Kind(2, 0, 4), "三でも先手、右上がりの三が鍵"_cp932},
  };
  for (const Case& k : cases) EXPECT_EQ(HintFor(k.c), k.hint);
  EXPECT_EQ(NoteFor(Kind(1, 0, 1, 0, 24)), "盤端での四三・難度★★★★★"_cp932);
  EXPECT_EQ(NoteFor(Kind(1, 0, 1, 3, 0)), "中央での四三・難度★☆☆☆☆"_cp932);
}

}  // namespace
}  // namespace kuvela::puzzle
