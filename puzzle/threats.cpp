// SPDX-License-Identifier: MIT
#include "puzzle/threats.hpp"

#include <algorithm>

#include "core/board.hpp"
#include "core/near_stones.hpp"
#include "core/rules.hpp"

namespace kuvela::puzzle {
namespace {

// One look at every line first: most points near three stones make no four
// at all, and one straight four with nothing else says so by its code.
bool IsStraightFourPoint(GameState& gs, const NearStones& black, int x, int y) {
  // A straight four is four in a row, so its other three stones lie within three steps. A four
  // with a gap can reach a fourth step, which is why the general four tests pass 4.
  if (!black.Near(x, y, 3, 3)) return false;
  const int all = CountFours(gs, x, y, 0).code;
  // Any other nonzero code may still hide a straight four on one of the lines, so each direction
  // is then asked alone.
  if (all == 0 || all == FoursStraight) return all == FoursStraight;
  for (int d = 1; d <= 4; ++d)
    if (CountFours(gs, x, y, d).code == FoursStraight) return true;
  return false;
}

template <typename F>
void ForEachEmpty(const GameState& gs, F f) {
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty) f(x, y);
}

// Black makes a four or a three at (x, y).
bool IsThreat(GameState& gs, const NearStones& black, int x, int y) {
  if (black.Near(x, y, 3, 4) && CountFours(gs, x, y, 0).code != 0) return true;
  return black.Near(x, y, 2, 3) && CountThrees(gs, x, y, 0).count >= 1;
}

// Every empty point, the ones most likely to stop Black first.
std::vector<Point> WhiteAnswersOrdered(GameState& gs) {
  // The order changes only the speed: MoveWins stops at the first answer that holds, and every
  // empty point is still in the list.
  const NearStones black(gs, CellBlack);
  std::vector<Point> first, second, rest;
  // A straight four on one line is a four of the point, so the four test
  // alone sorts out the first group, and the points left over are threats
  // only by a three.
  ForEachEmpty(gs, [&](int x, int y) {
    if (black.Near(x, y, 3, 4) && CountFours(gs, x, y, 0).code != 0) {
      first.push_back({x, y});
    } else if (black.Near(x, y, 2, 3) && CountThrees(gs, x, y, 0).count >= 1) {
      second.push_back({x, y});
    } else {
      rest.push_back({x, y});
    }
  });
  first.insert(first.end(), second.begin(), second.end());
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

std::vector<Point> FivePoints(const GameState& gs, const NearStones& black) {
  std::vector<Point> points;
  ForEachEmpty(gs, [&](int x, int y) {
    if (black.Near(x, y, 4, 4) && BlackFiveAt(gs, x, y, 0) == 1) points.push_back({x, y});
  });
  return points;
}

}  // namespace

std::vector<Point> BlackFivePoints(const GameState& gs) {
  return FivePoints(gs, NearStones(gs, CellBlack));
}

// Asked after a black stone, when White is to move: one such point means White wins before Black's
// next stone.
bool WhiteHasFivePoint(const GameState& gs) {
  const NearStones white(gs, CellWhite);
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty && white.Near(x, y, 4, 4) && WhiteFiveAt(gs, x, y, 0) == 1)
        return true;
  return false;
}

bool FiveOnBoard(const GameState& gs) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] == CellBlack && BlackFiveAt(gs, x, y, 0) != 0) return true;
      if (gs.Board[x][y] == CellWhite && WhiteFiveAt(gs, x, y, 0) != 0) return true;
    }
  }
  return false;
}

// Whether Black may legally play the point is not asked here; MoveWins settles that through
// ClassifyMove.
bool HasStraightFourLine(GameState& gs) {
  const NearStones black(gs, CellBlack);
  for (int x = 1; x <= kBoardSize; ++x)
    for (int y = 1; y <= kBoardSize; ++y)
      if (gs.Board[x][y] == CellEmpty && IsStraightFourPoint(gs, black, x, y)) return true;
  return false;
}

bool IsThreatPoint(GameState& gs, int x, int y) {
  return IsThreat(gs, NearStones(gs, CellBlack), x, y);
}

// stones_left counts the stone about to be chosen. The list may hold forbidden points, which
// MoveWins rejects.
std::vector<Point> BlackMovesWorthTrying(GameState& gs, int stones_left) {
  const NearStones black(gs, CellBlack);
  std::vector<Point> fives = FivePoints(gs, black);
  // A five point wins at once, so nothing else needs trying; with one stone left nothing else can
  // win, and the list may be empty.
  if (!fives.empty() || stones_left <= 1) return fives;
  std::vector<Point> fours, threes, rest;
  // A quiet move with three stones left leaves two, which need a straight four. Only a three or a
  // four could prepare a new one, so quiet moves are worth trying only if such a point already
  // stands.
  const bool all = stones_left >= 4 || (stones_left == 3 && HasStraightFourLine(gs));
  ForEachEmpty(gs, [&](int x, int y) {
    // With two stones left the first must open two five points, because White blocks a single one.
    if (stones_left == 2) {
      if (black.Near(x, y, 3, 3) && CountFours(gs, x, y, 0).code == FoursStraight)
        fours.push_back({x, y});
      return;
    }
    if (black.Near(x, y, 3, 4) && CountFours(gs, x, y, 0).code != 0) {
      fours.push_back({x, y});
    } else if (black.Near(x, y, 2, 3) && CountThrees(gs, x, y, 0).count >= 1) {
      threes.push_back({x, y});
    } else if (all) {
      rest.push_back({x, y});
    }
  });
  fours.insert(fours.end(), threes.begin(), threes.end());
  fours.insert(fours.end(), rest.begin(), rest.end());
  return fours;
}

namespace {

// The move that last won at each number of stones left, tried first at the
// next position of the same search: White's answers to one black move
// mostly leave the same win standing. Only the order changes, never the
// answer.
struct Killers {
  Point at[5];
};

// Declared ahead because the two functions call each other: BlackWins looks for one move that
// works, MoveWins demands that it works against White's answers.
bool BlackWins(GameState& gs, int stones_left, SearchStats* stats, Point* key, Killers& killers);

// Take a four-three with three stones left: the four leaves one five point, White blocks it, and
// BlackWins goes on with two. The open three becomes a straight four, whose two five points return
// true.
bool MoveWins(GameState& gs, Point m, int stones_left, SearchStats* stats, Killers& killers) {
  if (stats) ++stats->nodes;
  const int k = ClassifyMove(gs, m.x, m.y).code;
  if (k == MoveFive) return true;
  // The five was tested first, so the last stone can still win; any other last stone fails.
  if (IsForbidden(k) || stones_left <= 1) return false;
  const TrialStone black(gs, m.x, m.y, CellBlack);
  // This must come before Black's own five points are counted, since White moves next and would
  // finish first.
  if (WhiteHasFivePoint(gs)) return false;
  const std::vector<Point> fives = BlackFivePoints(gs);
  // White can block only one of them, and at least one stone is left here to play the other.
  if (fives.size() >= 2) return true;
  // Any answer but the block loses to the five, so a single reply is searched instead of the whole
  // board.
  if (fives.size() == 1) {
    if (stats) ++stats->nodes;
    const TrialStone white(gs, fives[0].x, fives[0].y, CellWhite);
    return BlackWins(gs, stones_left - 1, stats, nullptr, killers);
  }
  const int left = stones_left - 1;
  // These three tests reject hopeless positions before White's answers are tried one by one. They
  // rely on a white stone never giving Black a new threat: what is lacking now will be lacking
  // after it.
  if (left <= 1) return false;
  if (left == 2 && !HasStraightFourLine(gs)) return false;
  if (left == 3 && BlackMovesWorthTrying(gs, 3).empty()) return false;
  for (const Point& w : WhiteAnswersOrdered(gs)) {
    if (stats) ++stats->nodes;
    const TrialStone white(gs, w.x, w.y, CellWhite);
    if (!BlackWins(gs, left, stats, nullptr, killers)) return false;
  }
  return true;
}

bool BlackWins(GameState& gs, int stones_left, SearchStats* stats, Point* key, Killers& killers) {
  std::vector<Point> moves = BlackMovesWorthTrying(gs, stones_left);
  Point& killer = killers.at[std::clamp(stones_left, 0, 4)];
  const auto it = std::find(moves.begin(), moves.end(), killer);
  // Brings the killer to the front and keeps the others in order: A B C D with killer C becomes C
  // A B D.
  if (it != moves.end()) std::rotate(moves.begin(), it, it + 1);
  for (const Point& m : moves) {
    if (MoveWins(gs, m, stones_left, stats, killers)) {
      killer = m;
      // Only the outermost call passes a key; the nested ones pass null, so deeper moves never
      // overwrite it.
      if (key) *key = m;
      return true;
    }
  }
  return false;
}

}  // namespace

bool MoveForcesWin(GameState& gs, Point m, int stones_left, SearchStats* stats) {
  Killers killers;
  return MoveWins(gs, m, stones_left, stats, killers);
}

bool BlackForcesWin(GameState& gs, int stones_left, SearchStats* stats, Point* key) {
  Killers killers;
  return BlackWins(gs, stones_left, stats, key, killers);
}

// A slower check on the pruned search: the first brute_levels black moves and their answers are
// tried on every empty point, then BlackForcesWin takes over. With four stones and two levels, it
// takes over with two stones left.
bool BruteForcesWin(GameState& gs, int stones_left, int brute_levels) {
  if (brute_levels <= 0) return BlackForcesWin(gs, stones_left);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (gs.Board[x][y] != CellEmpty) continue;
      if (stones_left == 1) {
        if (BlackFiveAt(gs, x, y, 0) == 1) return true;
        continue;
      }
      const int k = ClassifyMove(gs, x, y).code;
      if (k == MoveFive) return true;
      if (IsForbidden(k)) continue;
      const TrialStone black(gs, x, y, CellBlack);
      // A white five point refutes the move before any answer is tried; the flag also ends both
      // loops at the first answer that holds.
      bool refuted = WhiteHasFivePoint(gs);
      for (int wx = 1; wx <= kBoardSize && !refuted; ++wx) {
        for (int wy = 1; wy <= kBoardSize && !refuted; ++wy) {
          if (gs.Board[wx][wy] != CellEmpty) continue;
          const TrialStone white(gs, wx, wy, CellWhite);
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
  // The searches look only for empty, black and white cells, so the scripted codes must be
  // rewritten before they start.
  Normalise(*state);
  SearchStats stats;
  result.sound = BlackForcesWin(*state, stones, &stats, &result.key);
  result.nodes = stats.nodes;
  return result;
}

}  // namespace kuvela::puzzle
