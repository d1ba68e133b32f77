#include "puzzle/threats.hpp"

#include <algorithm>

#include "core/responder.hpp"
#include "core/rules.hpp"

namespace kuvela::puzzle {
namespace {

// How many stones of one colour lie within three and within four steps of
// each point along each line (runs not required, the edge ends a line).
// Built once per board, it answers the cheap necessary conditions of the
// rules routines below: a five-completion point needs four black stones
// within four steps on one line, a four three within four, a three two
// within three, a straight four three within three.
class NearMap {
 public:
  NearMap(const GameState& gs, std::int32_t colour) {
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        if (gs.Board[x][y] != colour) continue;
        for (int d = 1; d <= 4; ++d) {
          for (int k = -4; k <= 4; ++k) {
            const int px = x + k * gs.DirX[d];
            const int py = y + k * gs.DirY[d];
            if (k == 0 || !IsPlayable(px, py)) continue;
            ++within4_[d][px][py];
            if (k >= -3 && k <= 3) ++within3_[d][px][py];
          }
        }
      }
    }
  }
  bool Near(int x, int y, int need, int reach) const {
    for (int d = 1; d <= 4; ++d)
      if ((reach >= 4 ? within4_ : within3_)[d][x][y] >= need) return true;
    return false;
  }

 private:
  std::uint8_t within4_[5][kBoardCells][kBoardCells] = {};
  std::uint8_t within3_[5][kBoardCells][kBoardCells] = {};
};

bool IsStraightFourPoint(GameState& gs, const NearMap& black, int x, int y) {
  if (!black.Near(x, y, 3, 3)) return false;
  for (int d = 1; d <= 4; ++d)
    if (CountFours(gs, x, y, d) == FoursStraight) return true;
  return false;
}

// Places a stone for the lifetime of the object.
class Stone {
 public:
  Stone(GameState& gs, Point p, std::int32_t colour) : cell_(gs.Board[p.x][p.y]) { cell_ = colour; }
  ~Stone() { cell_ = CellEmpty; }
  Stone(const Stone&) = delete;
  Stone& operator=(const Stone&) = delete;

 private:
  std::int32_t& cell_;
};

template <typename F>
void ForEachEmpty(const GameState& gs, F f) {
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty) f(x, y);
}

// Every empty point, the ones most likely to stop Black first.
bool IsThreat(GameState& gs, const NearMap& black, int x, int y) {
  if (black.Near(x, y, 3, 4) && CountFours(gs, x, y, 0) != 0) return true;
  return black.Near(x, y, 2, 3) && CountThrees(gs, x, y, 0) >= 1;
}

std::vector<Point> WhiteAnswersOrdered(GameState& gs) {
  const NearMap black(gs, CellBlack);
  std::vector<Point> first, second, rest;
  ForEachEmpty(gs, [&](int x, int y) {
    if (IsStraightFourPoint(gs, black, x, y) ||
        (black.Near(x, y, 3, 4) && CountFours(gs, x, y, 0) != 0)) {
      first.push_back({x, y});
    } else if (IsThreat(gs, black, x, y)) {
      second.push_back({x, y});
    } else {
      rest.push_back({x, y});
    }
  });
  first.insert(first.end(), second.begin(), second.end());
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace

WhiteReply ProgramWhiteReply(GameState& gs, int k) {
  // The problems with replies of their own get the ladder itself.
  if (gs.MoveCount == 2 && (gs.CurrentProblem == 7 || gs.CurrentProblem == 102))
    return ChooseWhiteReply(gs, k);
  const NearMap white(gs, CellWhite);
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty && white.Near(x, y, 4, 4) && WhiteFiveAt(gs, x, y, 0) == 1)
        return {x, y, 1};
  const NearMap black(gs, CellBlack);
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty && black.Near(x, y, 4, 4) && BlackFiveAt(gs, x, y, 0) == 1)
        return {x, y, 0};
  if (k == MoveThree && IsPlayable(gs.ThreePointX, gs.ThreePointY) &&
      gs.Board[gs.ThreePointX][gs.ThreePointY] == CellEmpty)
    return {gs.ThreePointX, gs.ThreePointY, 0};
  // FindFourThreePoint, skipping points that cannot make a four.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] != CellEmpty || !black.Near(x, y, 3, 4)) continue;
      if (CountFours(gs, x, y, 0) != 1) continue;
      const int t = CountThrees(gs, x, y, 0);
      if (t == 1 || (t >= 2 && CountRealThrees(gs, x, y, 0) == 1)) {
        gs.FourPointX = x;
        gs.FourPointY = y;
        return {x, y, 0};
      }
    }
  }
  for (int x = 8; x <= kBoardSize; ++x)
    for (int y = 8; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty) return {x, y, 0};
  return {};
}

namespace {

std::vector<Point> FivePoints(const GameState& gs, const NearMap& black) {
  std::vector<Point> points;
  ForEachEmpty(gs, [&](int x, int y) {
    if (black.Near(x, y, 4, 4) && BlackFiveAt(gs, x, y, 0) == 1) points.push_back({x, y});
  });
  return points;
}

bool Forbidden(int k) { return k == MoveDoubleThree || k == MoveDoubleFour || k == MoveOverline; }

}  // namespace

std::vector<Point> BlackFivePoints(const GameState& gs) {
  return FivePoints(gs, NearMap(gs, CellBlack));
}

bool WhiteHasFivePoint(const GameState& gs) {
  const NearMap white(gs, CellWhite);
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty && white.Near(x, y, 4, 4) && WhiteFiveAt(gs, x, y, 0) == 1)
        return true;
  return false;
}

bool HasStraightFourLine(GameState& gs) {
  const NearMap black(gs, CellBlack);
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty && IsStraightFourPoint(gs, black, x, y)) return true;
  return false;
}

bool IsThreatPoint(GameState& gs, int x, int y) {
  return IsThreat(gs, NearMap(gs, CellBlack), x, y);
}

std::vector<Point> BlackMovesWorthTrying(GameState& gs, int stones_left) {
  const NearMap black(gs, CellBlack);
  std::vector<Point> fives = FivePoints(gs, black);
  if (!fives.empty() || stones_left <= 1) return fives;
  std::vector<Point> fours, threes, rest;
  const bool all = stones_left >= 4 || (stones_left == 3 && HasStraightFourLine(gs));
  ForEachEmpty(gs, [&](int x, int y) {
    if (stones_left == 2) {
      if (black.Near(x, y, 3, 3) && CountFours(gs, x, y, 0) == FoursStraight)
        fours.push_back({x, y});
      return;
    }
    if (black.Near(x, y, 3, 4) && CountFours(gs, x, y, 0) != 0) {
      fours.push_back({x, y});
    } else if (black.Near(x, y, 2, 3) && CountThrees(gs, x, y, 0) >= 1) {
      threes.push_back({x, y});
    } else if (all) {
      rest.push_back({x, y});
    }
  });
  fours.insert(fours.end(), threes.begin(), threes.end());
  fours.insert(fours.end(), rest.begin(), rest.end());
  return fours;
}

bool MoveForcesWin(GameState& gs, Point m, int stones_left, SearchStats* stats) {
  if (stats) ++stats->nodes;
  const int k = ClassifyMove(gs, m.x, m.y);
  if (k == MoveFive) return true;
  if (Forbidden(k) || stones_left <= 1) return false;
  Stone black(gs, m, CellBlack);
  if (WhiteHasFivePoint(gs)) return false;
  const std::vector<Point> fives = BlackFivePoints(gs);
  if (fives.size() >= 2) return true;
  if (fives.size() == 1) {
    if (stats) ++stats->nodes;
    Stone white(gs, fives[0], CellWhite);
    return BlackForcesWin(gs, stones_left - 1, stats);
  }
  const int left = stones_left - 1;
  if (left <= 1) return false;
  if (left == 2 && !HasStraightFourLine(gs)) return false;
  if (left == 3 && BlackMovesWorthTrying(gs, 3).empty()) return false;
  for (const Point& w : WhiteAnswersOrdered(gs)) {
    if (stats) ++stats->nodes;
    Stone white(gs, w, CellWhite);
    if (!BlackForcesWin(gs, left, stats)) return false;
  }
  return true;
}

bool BlackForcesWin(GameState& gs, int stones_left, SearchStats* stats, Point* key) {
  for (const Point& m : BlackMovesWorthTrying(gs, stones_left)) {
    if (MoveForcesWin(gs, m, stones_left, stats)) {
      if (key) *key = m;
      return true;
    }
  }
  return false;
}

bool BruteForcesWin(GameState& gs, int stones_left, int brute_levels) {
  if (brute_levels <= 0) return BlackForcesWin(gs, stones_left);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] != CellEmpty) continue;
      if (stones_left == 1) {
        if (BlackFiveAt(gs, x, y, 0) == 1) return true;
        continue;
      }
      const int k = ClassifyMove(gs, x, y);
      if (k == MoveFive) return true;
      if (Forbidden(k)) continue;
      Stone black(gs, {x, y}, CellBlack);
      bool refuted = WhiteHasFivePoint(gs);
      for (int wx = 1; wx <= kBoardSize && !refuted; ++wx) {
        for (int wy = 1; wy <= kBoardSize && !refuted; ++wy) {
          if (gs.Board[wx][wy] != CellEmpty) continue;
          Stone white(gs, {wx, wy}, CellWhite);
          refuted = !BruteForcesWin(gs, stones_left - 1, brute_levels - 1);
        }
      }
      if (!refuted) return true;
    }
  }
  return false;
}

SoundResult CheckSound(const Cells& cells, int stones) {
  SoundResult result;
  auto state = NewState();
  PutOnBoard(*state, cells);
  Normalise(*state);
  SearchStats stats;
  result.sound = BlackForcesWin(*state, stones, &stats, &result.key);
  result.nodes = stats.nodes;
  return result;
}

}  // namespace kuvela::puzzle
