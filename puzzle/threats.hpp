// SPDX-License-Identifier: MIT
// Which black moves can matter, and the search for a win against every
// White answer (a "sound" problem).
//
// Why so few moves need to be looked at. Black has at most four stones and
// must end with exactly five. Three facts about the rules engine carry the
// argument:
//
//  (a) BlackFiveAt only tells black cells from the rest, and CountFours,
//      CountThrees walk over black cells and stop at anything else. So a
//      white stone never creates a five-completion point, a four or a
//      straight-four line for Black; it can only take one away by standing
//      on it. (ClassifyMove is not monotone in this way: a white stone can
//      make a double-three real or unreal. No step below relies on it.)
//  (b) A black stone M creates a new five-completion point P only on a line
//      through M whose run of black stones next to P contains M; P is then
//      the first empty point from M on that side, so CountFours(M) != 0.
//      It creates a new straight-four line at S (CountFours(S, d) == 10)
//      only as one of the four stones with S, so S is the first empty point
//      within three steps of M with only black between and
//      CountThrees(M) >= 1. (A stone outside the four can only lengthen a
//      run next to an end, which turns that end into an overline point.)
//  (c) A black stone that makes five is always allowed (ClassifyMove
//      answers 5 before any forbidden test), and any White answer that is
//      not on that point leaves BlackFiveAt there unchanged.
//
// From these, with r stones left and Black to move on a board where Black
// has no five-completion point:
//  r = 1: only a five wins, and there is none: lost.
//  r = 2: Black needs two five-completion points after its move (White
//         blocks one, whoever White is); with none before, by (b) they come
//         from the move itself: CountFours == 10, a straight four (2..8 is a
//         double four, forbidden).
//  r = 3: after Black's move and White's answer Black needs, by r = 2, a
//         five-completion point or a straight-four line; by (a) it existed
//         after Black's move, and by (b) it comes from the move
//         (CountFours != 0 or CountThrees >= 1) or was on the board before
//         it. There was no five-completion point before; only when no
//         straight-four line is on the board can the search keep to those
//         threat moves.
//  r = 4: every move is tried (fours first, then threes, then the rest).
// When Black has a five-completion point, playing it wins at once.
//
// White's answers. After a black move that is not a five:
//  - White has a point where its stone makes five or more: White wins.
//  - Black has two or more five-completion points: Black wins whatever
//    White does, by (c).
//  - Black has exactly one: every White answer but that point loses to
//    Black's five by (c), so that point is the only answer to search.
//  - Black has none: every empty point is an answer (no reduction); the
//    search tries the points where Black would make fours, straight fours
//    and threes first, since those are the likely refutations. By (a) no
//    answer gives Black anything new, so with one stone left after it
//    Black has lost, with two Black needs a straight-four line on the
//    board already, with three a move the r = 3 rule would try.
// The cheap tests in front of the rules routines (stones of a colour near a
// point on one line, core/near_stones.hpp) are necessary conditions of what
// those routines find, so they change no answer; White's reply ladder uses
// the same tests.
#ifndef KUVELA_PUZZLE_THREATS_HPP
#define KUVELA_PUZZLE_THREATS_HPP

#include <cstdint>
#include <vector>

#include "core/game_state.hpp"
#include "puzzle/position.hpp"

namespace kuvela::puzzle {

// On a normalised board (codes -1, 0, 1, 2 only).
std::vector<Point> BlackFivePoints(const GameState& gs);
bool WhiteHasFivePoint(const GameState& gs);
// Five or more in a row of either colour stand on the board already.
bool FiveOnBoard(const GameState& gs);
// Some empty point where a black stone makes a straight four in one line.
bool HasStraightFourLine(GameState& gs);
// A four or a three: CountFours != 0 or CountThrees >= 1 at the empty point.
bool IsThreatPoint(GameState& gs, int x, int y);

// A superset of the black moves that can win with `stones_left` stones
// (reasoning above), best first. A five-completion point, when there is
// one, is the only move given.
std::vector<Point> BlackMovesWorthTrying(GameState& gs, int stones_left);

struct SearchStats {
  std::int64_t nodes = 0;  // positions visited, both colours
};

// Black to move with `stones_left` (1..4) stones on a normalised board:
// true when Black makes exactly five within them against every White
// answer. `key`, when given, receives a winning move. Board left as found.
bool BlackForcesWin(GameState& gs, int stones_left, SearchStats* stats = nullptr,
                    Point* key = nullptr);

// Whether Black's move `m` (an empty point) wins within `stones_left`
// stones, this one included, against every White answer.
bool MoveForcesWin(GameState& gs, Point m, int stones_left, SearchStats* stats = nullptr);

// The same question answered by trying every empty point for both colours
// at the top level and below it down to `brute_levels` levels, then handing
// over to BlackForcesWin. A last stone wins exactly when BlackFiveAt gives 1
// (ClassifyMove's first step). Only for tests: it is very slow.
bool BruteForcesWin(GameState& gs, int stones_left, int brute_levels);

struct SoundResult {
  bool sound = false;
  Point key;  // a winning first move when sound
  std::int64_t nodes = 0;
};

// Whether `cells` (normalised first) is won by Black within four stones
// against any defence.
SoundResult CheckSound(const Cells& cells, int stones = 4);

}  // namespace kuvela::puzzle

#endif  // KUVELA_PUZZLE_THREATS_HPP
