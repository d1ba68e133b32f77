// SPDX-License-Identifier: MIT
#include <cstdio>
#include <memory>
#include <string>

#include "core/game_state.hpp"
#include "files/problem_file.hpp"
#include "tools/commands.hpp"
#include "tools/file_fault.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {

namespace {

// Loads the two game files into a fresh GameState and prints each record reached, whether or not
// the load succeeded. RunLoad accepts no options or operands, lets LoadProblems fill the state,
// then writes the status line and the records. Only after a failed load does LoadFault examine the
// files again, to put a reason on standard error.
const char kLoadHelp[] =
    "usage: kuvela-tool load\n"
    "Reads kuvela31.PZL and kuvela31.DAT in the working directory as the program's first\n"
    "paint does and prints what it read:\n"
    "  status S count N current C sound on|off\n"
    "then for each problem n a line\n"
    "  problem n author A note T hint H mark M solved F\n"
    "(texts as lowercase hexadecimal bytes, '-' when empty) and its 15 rows y = 1..15,\n"
    "each the 15 cell codes x = 1..15 in decimal.\n"
    "Exit status: 0 loaded; 1 the load failed (status 1 or 2; the records read before\n"
    "the failure are printed); 2 a usage error.\n";

// The sound check mark the window starts with, kept when the progress file
// gives no setting.
constexpr bool kSoundOnAtStart = true;

// Two digits per byte, high half first: the bytes 0x83 0x41 become "8341". The "-" keeps an empty
// text visible as a field of its own.
std::string Hex(const std::string& bytes) {
  if (bytes.empty()) return "-";
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: where char is signed, 0x83 would be negative and b >> 4 would index
  // before kDigits.
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

// What kept the load from ending normally, for standard error: the file
// that is missing or that the program refuses, and why.
std::string LoadFault(int problems) {
  // The first fault found wins, problem file first. If neither file yields one, the progress
  // file's content is the explanation left.
  for (const char* name : {kProblemFileName, kProgressFileName}) {
    if (const std::string why = UnreadableBecause(name); !why.empty())
      return std::string(name) + ": " + why;
    if (name == kProblemFileName) {
      if (const std::string fault = ProblemFileFault(name); !fault.empty())
        return std::string(name) + ": the program would refuse it: " + fault;
    }
  }
  return std::string(kProgressFileName) + ": cannot be read as the progress file of " +
         std::to_string(problems) + " problem(s)";
}

}  // namespace

int RunLoad(const Args& args) {
  CommandLine cl("load", kLoadHelp, {}, 0, 0);
  if (const int status = cl.Parse(args); status >= 0) return status;

  auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  gs->LoadStatus = LoadOk;
  gs->CurrentProblem = 0;
  const LoadResult loaded = LoadProblems(*gs);
  const int records = loaded.records_begun;
  // A CurrentProblem still 0 after the load is printed as 1.
  const int current = gs->CurrentProblem == 0 ? 1 : gs->CurrentProblem;

  PrintF("status %d count %d current %d sound %s\n", loaded.status, gs->ProblemCount, current,
         loaded.sound_on.value_or(kSoundOnAtStart) ? "on" : "off");
  // After a failure ProblemCount stays 0, but the records begun were read
  // as far as they go.
  for (int n = 1; n <= records; ++n) {
    PrintF("problem %d author %s note %s hint %s mark %s solved %d\n", n,
           Hex(gs->Authors[n]).c_str(), Hex(gs->Notes[n]).c_str(), Hex(gs->Hints[n]).c_str(),
           Hex(gs->Marks[n]).c_str(), gs->Solved[n]);
    for (int y = 1; y <= kBoardSize; ++y) {
      // x is the first board index but varies fastest here, so each output line is one row y.
      for (int x = 1; x <= kBoardSize; ++x) {
        PrintF(x == 1 ? "%d" : " %d", gs->ProblemBoards[n][x][y]);
      }
      Print("\n");
    }
  }
  // Flushing first makes a failed write return 1 even after a good load, and puts the records out
  // before the message below.
  if (!FlushOutput()) return 1;
  if (loaded.status == LoadOk) return 0;
  std::fprintf(stderr, "kuvela-tool load: %s\n", LoadFault(gs->ProblemCount).c_str());
  return 1;
}

}  // namespace kuvela::tool
