// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "core/game_state.hpp"
#include "core/responder.hpp"
#include "core/rules.hpp"
#include "tools/commands.hpp"
#include "tools/judge_input.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {

namespace {

const char kJudgeHelp[] =
    "usage: kuvela-tool judge < CASES\n"
    "Classifies Black's move and chooses White's reply for each case on standard input.\n"
    "A case is 15 board rows (row y = 1 first, 15 characters each, column x = 1 first:\n"
    "'.' empty, 'B' black, 'W' white) and a line 'x y problem moves' (Black's move on an\n"
    "empty point, CurrentProblem 0..109, MoveCount 1..3). Blank lines between cases are\n"
    "ignored; lines may end in LF or CR LF.\n"
    "Prints one line per case: 'k tx ty', the classification and its three point,\n"
    "and, when k is 0 or 9, ' wx wy flag', White's reply after Black's stone is placed.\n"
    "Exit status: 0 all cases judged; 2 a malformed case or an input that cannot be read\n"
    "(message on standard error, the cases before it stay printed); 3 the engine changed\n"
    "the board.\n";

bool SameBoard(const GameState& a, const std::int32_t (&b)[kBoardCells][kBoardCells]) {
  return std::memcmp(a.Board, b, sizeof b) == 0;
}

// Puts one case on a state that InitGameState set up once: the playable
// points and the problem and move number. ClassifyMove and ChooseWhiteReply
// read nothing else, and the border ring and direction table never change,
// so the rest of the state (most of it the collection's tables) is left
// alone.
void LoadCase(GameState& gs, const JudgeCase& c) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) gs.Board[x][y] = c.board[x][y];
  }
  gs.CurrentProblem = c.problem;
  gs.MoveCount = c.moves;
}

// Why standard input is no input to read cases from, or "". A folder gives
// a read error at the first read and a closed descriptor another one; a
// FIFO, a device or a file is read, and what never ends a line is stopped
// by the reader's bound on a line.
std::string StandardInputRefusal() {
#ifdef __EMSCRIPTEN__
  // Under Node, standard input is the runtime's stream, which fstat does not
  // know: there, whatever the stream gives is read.
  return "";
#else
  struct stat st {};
  if (::fstat(0, &st) != 0) return "standard input is closed";
  if (S_ISDIR(st.st_mode)) return "standard input is a folder";
  return "";
#endif
}

// The judging loop; throws what reading standard input throws.
int JudgeCases(JudgeInputReader& reader) {
  JudgeCase c;
  const auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  for (;;) {
    const JudgeInputReader::Result result = reader.Next(c);
    if (result == JudgeInputReader::Result::kEnd) return 0;
    if (result == JudgeInputReader::Result::kError) {
      std::fprintf(stderr, "kuvela-tool judge: %s\n", reader.error().c_str());
      return 2;
    }
    LoadCase(*gs, c);

    std::int32_t before[kBoardCells][kBoardCells];
    std::memcpy(before, gs->Board, sizeof before);
    const Classification move = ClassifyMove(*gs, c.x, c.y);
    const int k = move.code;
    if (!SameBoard(*gs, before)) {
      std::fprintf(stderr, "kuvela-tool judge: case %d: ClassifyMove changed the board\n",
                   c.number);
      return 3;
    }
    // The three point is printed whatever k is: (0, 0) when no three of
    // the classification, nested ones included, wrote it.
    std::string line =
        std::to_string(k) + " " + std::to_string(move.three.x) + " " + std::to_string(move.three.y);
    if (k == MoveOrdinary || k == MoveThree) {
      gs->Board[c.x][c.y] = CellBlack;
      std::memcpy(before, gs->Board, sizeof before);
      const WhiteReply reply = ChooseWhiteReply(*gs, move);
      if (!SameBoard(*gs, before)) {
        std::fprintf(stderr, "kuvela-tool judge: case %d: ChooseWhiteReply changed the board\n",
                     c.number);
        return 3;
      }
      line += " " + std::to_string(reply.x) + " " + std::to_string(reply.y) + " " +
              (reply.five ? "1" : "0");
    }
    line += "\n";
    Print(line);
    FlushOutput();
  }
}

}  // namespace

int RunJudge(const Args& args) {
  CommandLine cl("judge", kJudgeHelp, {}, 0, 0);
  if (const int status = cl.Parse(args); status >= 0) return status;

  // The judge reads only through std::cin and writes only through stdio:
  // without the synchronisation std::cin reads in blocks instead of one
  // getc a byte.
  std::ios::sync_with_stdio(false);
  if (const std::string why = StandardInputRefusal(); !why.empty()) {
    std::fprintf(stderr, "kuvela-tool judge: %s\n", why.c_str());
    return 2;
  }
  JudgeInputReader reader(std::cin);
  try {
    return JudgeCases(reader);
  } catch (const std::exception& e) {
    // The C++ library reports a failed read of the stream (an I/O error) by
    // an exception.
    std::fprintf(stderr, "kuvela-tool judge: cannot read standard input: %s\n", e.what());
    return 2;
  }
}

}  // namespace kuvela::tool
