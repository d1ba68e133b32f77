// SPDX-License-Identifier: MIT
// The one record of the running program: the loaded collection, the
// progress and the current attempt, each a part of its own.
//
// Every layer reads and writes the fields in place. Texts are CP932 bytes.
#ifndef KUVELA_CORE_GAME_STATE_HPP
#define KUVELA_CORE_GAME_STATE_HPP

#include <cstdint>
#include <string>

#include "core/cp932_literal.hpp"

namespace kuvela {

// Board geometry: playable points have 1 <= x, y <= 15; the ring x or y = 0
// or 16 holds CellBorder so that every line scan stops before leaving the
// array.
inline constexpr int kBoardSize = 15;
inline constexpr int kBoardCells = kBoardSize + 2;  // 17, border ring included
inline constexpr int kProblemSlots = 110;           // slot 0 is never used
inline constexpr int kMaxProblems = kProblemSlots - 1;
inline constexpr int kProblemBoardCells = kBoardSize + 1;  // 16, index 0 unused

// Cell codes.
inline constexpr std::int32_t CellBorder = -1;
inline constexpr std::int32_t CellEmpty = 0;
inline constexpr std::int32_t CellBlack = 1;
inline constexpr std::int32_t CellWhite = 2;
inline constexpr std::int32_t CellWhiteAlt = 9;   // a problem's white stone
inline constexpr std::int32_t CellScripted = 10;  // and above: scripted answer

// Scripted answer code v names the point x = (v - 1) div 15,
// y = (v - 1) mod 15 + 1, i.e. v = 15x + y: 16 -> (1, 1), 240 -> (15, 15).
constexpr int ScriptedAnswerX(std::int32_t v) { return (v - 1) / 15; }
constexpr int ScriptedAnswerY(std::int32_t v) { return (v - 1) % 15 + 1; }

// Move classification codes (ClassifyMove).
inline constexpr int MoveOrdinary = 0;
inline constexpr int MoveDoubleThree = 3;
inline constexpr int MoveDoubleFour = 4;
inline constexpr int MoveFive = 5;      // B B B B X: exactly five
inline constexpr int MoveOverline = 6;  // B B B B B X: six or more
inline constexpr int MoveThree = 9;     // . X B B . : White answers on the three's point

// CountFours results besides the plain counts 0..8.
inline constexpr int FoursStraight = 10;  // . X B B B . and nothing else

// Outcome codes of the last black move.
inline constexpr int OutcomeContinue = 0;
inline constexpr int OutcomeWhiteFive = 1;
inline constexpr int OutcomeSolved = 2;
inline constexpr int OutcomeStonesExceeded = 3;
inline constexpr int OutcomeDoubleThree = 4;
inline constexpr int OutcomeDoubleFour = 5;
inline constexpr int OutcomeOverline = 6;

// Load status.
inline constexpr int LoadOk = 0;
inline constexpr int LoadProblemFileMissing = 1;
inline constexpr int LoadDataFileBad = 2;

// Progress marks as shown on the title line and written to the progress file.
inline constexpr const char* MarkUnsolved = "--------";
inline constexpr const char* MarkSolved = "正解済み"_cp932;  // 90 B3 89 F0 8D CF 82 DD

// The collection as the problem file gave it.
struct Collection {
  std::int32_t ProblemBoards[kProblemSlots][kProblemBoardCells][kProblemBoardCells] =
      {};  // [n][x][y]
  std::string Authors[kProblemSlots];
  std::string Notes[kProblemSlots];
  std::string Hints[kProblemSlots];
  std::int32_t ProblemCount = 0;
};

// The player's progress: a mark per problem as the progress file holds it,
// and whether it changed since it was read or saved.
struct Progress {
  std::string Marks[kProblemSlots];
  bool Solved[kProblemSlots] = {};
  bool Dirty = false;
};

// The attempt at the current problem: the live board and how far the
// attempt has come.
struct Attempt {
  std::int32_t Board[kBoardCells][kBoardCells] = {};  // [x][y]
  std::int32_t MoveCount = 0;
  bool Finished = false;
  std::int32_t Outcome = 0;
  std::int32_t RevealTick = 0;
  std::int32_t WhiteMoveX = 0;
  std::int32_t WhiteMoveY = 0;
};

// The one record of the running program: the three parts, the direction
// table, and where the window stands.
struct GameState : Collection, Progress, Attempt {
  std::int32_t DirX[5] = {};
  std::int32_t DirY[5] = {};
  std::int32_t LoadStatus = 0;
  std::int32_t CurrentProblem = 0;
  bool Started = false;
  bool HintShown = false;
};

// What window creation does to the state: every Board cell -1, then every
// playable cell 0; the direction table (1: row, 2: column, 3: down-right,
// 4: up-right); Started = false.
void InitGameState(GameState& gs);

constexpr bool IsPlayable(int x, int y) {
  return x >= 1 && x <= kBoardSize && y >= 1 && y <= kBoardSize;
}

}  // namespace kuvela

#endif  // KUVELA_CORE_GAME_STATE_HPP
