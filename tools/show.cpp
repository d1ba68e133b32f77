// kuvela-tool show FILE N [--solution] [--ascii]: problem N as a text board.
#include <cstdio>
#include <string>

#include "files/cp932_text.hpp"
#include "files/problem_file.hpp"
#include "puzzle/board_text.hpp"
#include "puzzle/collection.hpp"
#include "tools/commands.hpp"

namespace kuvela::tool {

int RunShow(const Args& args) {
  std::string file, number;
  bool solution = false, ascii = false, help = false, bad = false;
  for (const std::string& a : args) {
    if (a == "--solution")
      solution = true;
    else if (a == "--ascii")
      ascii = true;
    else if (a == "--help" || a == "-h")
      help = true;
    else if (file.empty())
      file = a;
    else if (number.empty())
      number = a;
    else
      bad = true;
  }
  if (help || bad || number.empty()) {
    std::fputs(
        "usage: kuvela-tool show FILE N [--solution] [--ascii]\n"
        "  Problem N of FILE as a text board: columns numbered on top, rows on the\n"
        "  left, black stones \xE2\x97\x8F, white \xE2\x97\x8B (X and O with --ascii), scripted "
        "points *.\n"
        "  --solution numbers the stones of one winning line in order (B1, W2, ...).\n",
        help ? stdout : stderr);
    return help ? 0 : 2;
  }
  std::vector<puzzle::Problem> problems;
  std::string error;
  if (!puzzle::LoadCollection(file, problems, error)) {
    std::fprintf(stderr, "kuvela-tool show: %s: %s\n", file.c_str(), error.c_str());
    return 2;
  }
  std::int32_t n = 0;
  if (!StrToInt(number, n) || n < 1 || n > static_cast<int>(problems.size())) {
    std::fprintf(stderr, "kuvela-tool show: no problem %s in %s (it holds %d)\n", number.c_str(),
                 file.c_str(), static_cast<int>(problems.size()));
    return 2;
  }
  const puzzle::Problem& p = problems[n - 1];
  puzzle::BoardTextOptions options;
  options.ascii = ascii;
  std::string verdict;
  if (solution) {
    const puzzle::SolveResult r = puzzle::Solve(p.cells, n);
    options.line = r.line;
    verdict = r.winnable() ? "winning line against the program's White:"
                           : "no win against the program's White";
    for (const puzzle::LineMove& m : r.line)
      verdict += std::string(" ") + (m.black ? "B" : "W") + puzzle::PointText(m.p);
  }
  std::printf("problem %d of %d, author: %s\n", static_cast<int>(n),
              static_cast<int>(problems.size()),
              Cp932ToUtf8(p.heading.substr(1, p.heading.size() - 2)).c_str());
  std::printf("note: %s\nhint: %s\n", Cp932ToUtf8(p.note).c_str(), Cp932ToUtf8(p.hint).c_str());
  std::fputs(puzzle::BoardText(p.cells, options).c_str(), stdout);
  if (solution) std::printf("%s\n", verdict.c_str());
  return 0;
}

}  // namespace kuvela::tool
