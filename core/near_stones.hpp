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
// A five through (x, y) on line d is (x, y) and four stones of the colour on
// that line, none further than four steps away; a four is four black stones
// in five consecutive points, a straight four four stones in four, a three
// three black stones (the tested point among them) in the four points
// of a straight four to be. So a test in front of a rules routine changes no
// answer, only how often the routine runs.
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
        for (int d = 1; d <= 4; ++d) {
          for (int k = -4; k <= 4; ++k) {
            const int px = x + k * gs.DirX[d];
            const int py = y + k * gs.DirY[d];
            if (k == 0 || !IsPlayable(px, py)) continue;
            ++within4_[d - 1][px][py];
            if (k >= -3 && k <= 3) ++within3_[d - 1][px][py];
          }
        }
      }
    }
  }

  // Some line through (x, y) has at least `stones` stones of the colour
  // within `reach` (3 or 4) steps.
  bool Near(int x, int y, int stones, int reach) const {
    const auto& within = reach >= 4 ? within4_ : within3_;
    for (int d = 0; d < 4; ++d)
      if (within[d][x][y] >= stones) return true;
    return false;
  }

 private:
  std::uint8_t within4_[4][kBoardCells][kBoardCells] = {};
  std::uint8_t within3_[4][kBoardCells][kBoardCells] = {};
};

}  // namespace kuvela

#endif  // KUVELA_CORE_NEAR_STONES_HPP
