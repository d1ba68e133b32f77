// SPDX-License-Identifier: MIT
// kuvela-tool solve FILE [N]: every way Black can solve each problem against
// the program's own White.
#include <cstdio>
#include <string>
#include <vector>

#include "files/problem_file.hpp"
#include "puzzle/position.hpp"
#include "puzzle/solver.hpp"
#include "tools/commands.hpp"
#include "tools/file_fault.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {

// Solves one problem or a whole file and prints a result line for each. The file is read into a
// GameState, first and last mark the range asked for, and ParallelFor solves that range into
// results. Printing waits until the solving is over, so lines come out in problem order whichever
// finishes first. Results go to standard output and the summary to standard error.
int RunSolve(const Args& args) {
  CommandLine cl("solve",
                 "usage: kuvela-tool solve FILE [N]\n"
                 "  For each problem (or only N): whether Black can win against the program's\n"
                 "  White, every winning first move and one winning line (moves as x,y).\n"
                 "  Exit status 1 when a problem cannot be won, 2 on a usage error or a file\n"
                 "  that cannot be read.\n",
                 {}, 1, 2);
  if (const int status = cl.Parse(args); status >= 0) return status;
  const Args& files = cl.operands();
  if (!CheckReadable("solve", files[0])) return 2;
  auto state = puzzle::NewState();
  GameState& gs = *state;
  if (!ReadProblemFile(gs, files[0])) {
    const std::string fault = ProblemFileFault(files[0]);
    std::fprintf(stderr, "kuvela-tool solve: %s: the program would refuse it%s%s\n",
                 files[0].c_str(), fault.empty() ? "" : ": ", fault.c_str());
    return 2;
  }
  // Both ends are included. A count of 0 gives the range 1 to 0: no results, no lines and exit
  // status 0.
  int first = 1;
  int last = gs.ProblemCount;
  if (files.size() == 2) {
    std::int32_t n = 0;
    if (!StrToInt(files[1], n) || n < 1 || n > gs.ProblemCount) {
      std::fprintf(stderr, "kuvela-tool solve: no problem %s in %s (it holds %d)\n",
                   files[1].c_str(), files[0].c_str(), gs.ProblemCount);
      return 2;
    }
    first = last = n;
  }
  int unsolvable = 0;
  std::int64_t nodes = 0;
  // Taken after the file is read, so the time covers solving and printing but not loading.
  const double start = puzzle::MonotonicSeconds();
  // Sized before the work starts, so each call writes only its own slot and the vector never grows
  // meanwhile. With N = 7, slot 0 holds problem 7.
  std::vector<puzzle::SolveResult> results(last - first + 1);
  puzzle::ParallelFor(static_cast<int>(results.size()), [&](int i) {
    results[i] = puzzle::Solve(puzzle::CellsOfProblem(gs, first + i), first + i);
  });
  for (int n = first; n <= last; ++n) {
    const puzzle::SolveResult& r = results[n - first];
    nodes += r.nodes;
    if (!r.winnable()) {
      ++unsolvable;
      PrintF("%d: no win\n", n);
      continue;
    }
    std::string firsts, line;
    for (const puzzle::Point& p : r.winning_first_moves)
      firsts += (firsts.empty() ? "" : " ") + puzzle::PointText(p);
    for (const puzzle::LineMove& m : r.line)
      line += std::string(line.empty() ? "" : " ") + (m.black ? "B" : "W") + puzzle::PointText(m.p);
    PrintF("%d: win; first moves %s; line %s\n", n, firsts.c_str(), line.c_str());
  }
  const double seconds = puzzle::MonotonicSeconds() - start;
  // Puts the results ahead of the summary when both streams share a terminal. A failure here is
  // remembered for FinishOutput, so the result can be ignored.
  FlushOutput();
  std::fprintf(stderr, "%d problem(s), %d without a win, %lld black moves tried, %.3f s\n",
               last - first + 1, unsolvable, static_cast<long long>(nodes), seconds);
  return unsolvable ? 1 : 0;
}

}  // namespace kuvela::tool
