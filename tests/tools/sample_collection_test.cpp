// SPDX-License-Identifier: MIT
// The sample collection under assets/sample: it loads cleanly, its progress
// file is the program's own first one, and each problem's intended line
// wins against the program's White, replayed through kuvela-tool judge.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "files/problem_file.hpp"
#include "files/progress_file.hpp"
#include "run_tool.hpp"

namespace kuvela {
namespace {

using testing::Lines;
using testing::RunTool;

const std::filesystem::path kSample = KUVELA_SAMPLE_DIR;

// Coordinates count from 1 and index the board as board[x][y].
struct Step {
  int x, y;    // Black's stone
  int wx, wy;  // White's answer; unused on the fourth stone
};

// Black's four stones: the second makes the four-three, the fourth five.
const std::vector<std::vector<Step>> kSolutions = {
    {{8, 6, 6, 6}, {11, 6, 10, 6}, {11, 5, 11, 4}, {11, 9, 0, 0}},
    {{7, 7, 7, 5}, {8, 6, 10, 6}, {5, 9, 4, 10}, {9, 5, 0, 0}},
    {{8, 8, 8, 5}, {8, 10, 8, 9}, {9, 9, 7, 11}, {12, 6, 0, 0}},
    {{9, 7, 9, 6}, {7, 5, 8, 5}, {8, 6, 5, 3}, {10, 8, 0, 0}},
};

// Builds one case for judge from the position before Black's stone s is placed. The stone is named
// only in the last line: problem 1's first stone gives "8 6 1 1", for x, y, problem and moves.
std::string CaseOf(const std::int32_t (&board)[kBoardCells][kBoardCells], const Step& s,
                   int problem, int moves) {
  std::string text;
  // The text runs row by row, so y is the outer loop although the board is indexed x first.
  // Swapping the loops would transpose the position.
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      // Any other cell value becomes a dot, so the caller must first turn CellWhiteAlt into
      // CellWhite or those stones would vanish.
      text += board[x][y] == CellBlack ? 'B' : board[x][y] == CellWhite ? 'W' : '.';
    }
    text += '\n';
  }
  return text + std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(problem) +
         " " + std::to_string(moves) + "\n";
}

TEST(SampleCollection, LoadsWithItsFirstProgressFile) {
  const auto run = RunTool({"load"}, "", kSample);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(Lines(run.out)[0], "status 0 count 4 current 1 sound on");

  // Binary mode keeps each \r\n as it is in the file, since the comparison is byte for byte.
  std::ifstream dat(kSample / kProgressFileName, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(dat)), std::istreambuf_iterator<char>());
  std::string expected;
  // Counts from 0 to 4, five lines in all: the first line and one mark for each of the four
  // problems.
  for (int n = 0; n <= 4; ++n) expected += "--------\r\n";
  EXPECT_EQ(bytes, expected);
}

TEST(SampleCollection, EveryProblemIsWonByItsFourThree) {
  auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  ASSERT_TRUE(ReadProblemFile(*gs, (kSample / kProblemFileName).string()));
  // The loop below looks up kSolutions by problem number, so a mismatch has to stop the test here.
  ASSERT_EQ(gs->ProblemCount, static_cast<int>(kSolutions.size()));

  // Problem 1 answers its first stone by script, with the reply White's
  // ladder would give anyway.
  EXPECT_EQ(gs->ProblemBoards[1][8][6], 15 * 6 + 6);
  EXPECT_EQ(gs->ProblemBoards[1][7][9], CellWhiteAlt);

  for (int n = 1; n <= gs->ProblemCount; ++n) {
    std::int32_t board[kBoardCells][kBoardCells] = {};
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        const std::int32_t v = gs->ProblemBoards[n][x][y];
        // A scripted cell holds a reply but no stone, such as the 96 checked above at (8, 6), and
        // must be empty for Black to play there. CellWhiteAlt is tested first so that it stays a
        // white stone.
        board[x][y] = v == CellWhiteAlt ? CellWhite : v >= CellScripted ? CellEmpty : v;
      }
    }
    std::string input;
    const auto& line = kSolutions[static_cast<std::size_t>(n - 1)];
    for (int m = 1; m <= 4; ++m) {
      const Step& s = line[static_cast<std::size_t>(m - 1)];
      // The moves go out as 1, 2, 3 and 3, as the fourth stone repeats the third's number. An
      // empty line separates the cases.
      input += CaseOf(board, s, n, m == 4 ? 3 : m) + "\n";
      board[s.x][s.y] = CellBlack;
      // White's expected answer is placed before judge has confirmed it, so that one run can take
      // all four cases. The checks below then prove the answers. The fourth step has none, and its
      // zeros must not be used as a cell.
      if (m < 4) board[s.wx][s.wy] = CellWhite;
    }
    const auto run = RunTool({"judge"}, input);
    ASSERT_EQ(run.status, 0) << "problem " << n << ": " << run.err;
    const auto out = Lines(run.out);
    ASSERT_EQ(out.size(), 4u) << "problem " << n;
    for (int m = 1; m <= 3; ++m) {
      const Step& s = line[static_cast<std::size_t>(m - 1)];
      int k, tx, ty, wx, wy, flag;
      // All six numbers must be read before any is compared, or the variables would be used
      // without a value.
      ASSERT_EQ(std::sscanf(out[static_cast<std::size_t>(m - 1)].c_str(), "%d %d %d %d %d %d", &k,
                            &tx, &ty, &wx, &wy, &flag),
                6)
          << "problem " << n << " stone " << m << ": " << out[static_cast<std::size_t>(m - 1)];
      EXPECT_EQ(wx, s.wx) << "problem " << n << " stone " << m;
      EXPECT_EQ(wy, s.wy) << "problem " << n << " stone " << m;
      EXPECT_EQ(flag, 0) << "problem " << n << " stone " << m;
      if (m == 2) {
        EXPECT_EQ(k, MoveThree) << "problem " << n << ": the four-three";
      }
    }
    // The space after the 5 makes it the whole first number, so 50 would not pass.
    EXPECT_EQ(out[3].substr(0, 2), "5 ") << "problem " << n << ": the fourth stone makes five";
  }
}

}  // namespace
}  // namespace kuvela
