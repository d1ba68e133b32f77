// SPDX-License-Identifier: MIT
// How many stones of one colour lie within three and within four steps of
// each point along each line: runs are not required, and the edge ends a
// line. Built once per board, it answers cheap necessary conditions of the
// rules routines, so that the scans over every empty point can pass over
// the points where the routine cannot find anything:
//
//   WhiteFiveAt == 1, BlackFiveAt == 1   four stones of the colour within four
//   CountFours != 0                      three black stones within four
//   CountFours(x, y, d) == FoursStraight three black stones within three
//   CountThrees >= 1                     two black stones within three
//
// Each routine looks at the stone it tries on (x, y) together with others
// on one line d: a five is (x, y) and four stones of the colour, none
// further than four steps away; a four (CountFours) is (x, y) and three
// black stones within five consecutive points, so within four steps; a
// straight four is (x, y) and three black stones in four consecutive
// points, so within three; a three (CountThrees) is (x, y) and two black
// stones that a fourth stone within three steps turns into a straight four,
// all four in four consecutive points, so again within three. A test in
// front of a routine therefore changes no answer, only how often the
// routine runs; and a scan that stops at the first point found stops where
// the plain scan would.
#ifndef KUVELA_CORE_NEAR_STONES_HPP
#define KUVELA_CORE_NEAR_STONES_HPP

#include <cstdint>

#include "core/game_state.hpp"

namespace kuvela {

class NearStones {
 public:
  NearStones(const GameState& gs, std::int32_t colour) {
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        if (gs.Board[x][y] != colour) continue;
        const int at = Index(x, y);
        for (int d = 0; d < 4; ++d) {
          std::uint8_t* line = counts_[d];
          const int step = kSteps[d];
          for (int k = 1; k <= 3; ++k) {
            line[at - k * step] += kWithinThree + kWithinFour;
            line[at + k * step] += kWithinThree + kWithinFour;
          }
          line[at - 4 * step] += kWithinFour;
          line[at + 4 * step] += kWithinFour;
        }
      }
    }
  }

  // Some line through the playable point (x, y) has at least `stones`
  // stones of the colour within `reach` (3 or 4) steps.
  bool Near(int x, int y, int stones, int reach) const {
    const int at = Index(x, y);
    for (int d = 0; d < 4; ++d) {
      const int c = counts_[d][at];
      if ((reach >= 4 ? c & 0x0F : c >> 4) >= stones) return true;
    }
    return false;
  }

 private:
  // One byte a point and line: the stones within four steps in the low
  // four bits, within three in the high four (at most 8 and 6, so neither
  // overflows into the other).
  static constexpr std::uint8_t kWithinFour = 0x01;
  static constexpr std::uint8_t kWithinThree = 0x10;
  // The counts are kept on a grid with a margin of four points round the
  // playable ones, so that a step from a stone needs no bounds test; what
  // is counted outside the playable points is never read. A point off the
  // board never holds a stone, so the counts of playable points are those
  // of lines that end at the edge.
  static constexpr int kMargin = 4;
  static constexpr int kSide = kBoardSize + 2 * kMargin;
  static constexpr int Index(int x, int y) { return (x - 1 + kMargin) * kSide + (y - 1 + kMargin); }
  // Row, column, down-right and up-right, as the direction table.
  static constexpr int kSteps[4] = {kSide, 1, kSide + 1, kSide - 1};

  std::uint8_t counts_[4][kSide * kSide] = {};
};

}  // namespace kuvela

#endif  // KUVELA_CORE_NEAR_STONES_HPP
