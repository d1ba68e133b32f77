// SPDX-License-Identifier: MIT
// kuvela-tool show FILE N [--solution] [--ascii] [--cp932]: problem N as a
// text board.
#include <cstdio>
#include <string>

#include "files/problem_file.hpp"
#include "puzzle/board_text.hpp"
#include "puzzle/collection.hpp"
#include "tools/commands.hpp"
#include "tools/file_fault.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {

// Prints one problem of a collection: author, note and hint, then the board, then the winning line
// if asked for. The whole collection is loaded before N is checked against its size, and the
// solver runs only with --solution. A file or number that cannot be used ends the command with 2
// before anything goes to standard output. A problem without a win is still shown and returns 0.
int RunShow(const Args& args) {
  CommandLine cl("show",
                 "usage: kuvela-tool show [--solution] [--ascii] [--cp932] FILE N\n"
                 "  Problem N of FILE as a text board: columns numbered on top, rows on the\n"
                 "  left, black stones \x81\x9C, white \x81\x9B (X and O with --ascii, or where\n"
                 "  the locale cannot show them), scripted points *.\n"
                 "  --solution  numbers the stones of one winning line in order (B1, W2, ...)\n"
                 "  --cp932     prints the author, note and hint as the file's own bytes\n"
                 "              instead of in the locale's encoding (with X and O)\n",
                 {{"--solution", false}, {"--ascii", false}, {"--cp932", false}}, 2, 2);
  if (const int status = cl.Parse(args); status >= 0) return status;
  // Parse has made sure of exactly two operands, so both indexes exist.
  const std::string& file = cl.operands()[0];
  const std::string& number = cl.operands()[1];
  const bool keep = cl.Has("--cp932");
  const bool solution = cl.Has("--solution");
  // The board's glyphs in the locale's encoding, or X and O where it has none.
  const std::string black = TextForPeople("\x81\x9C", false),
                    white = TextForPeople("\x81\x9B", false);
  // A "?" from the conversion is taken to mean that the locale lacks the glyph; losing one stone
  // turns both into letters. --cp932 forces letters too, since glyphs in the locale's encoding
  // would not match texts printed as the file's own bytes.
  const bool ascii = cl.Has("--ascii") || keep || black == "?" || white == "?";
  if (!CheckReadable("show", file)) return 2;
  std::vector<puzzle::Problem> problems;
  std::string error;
  if (!puzzle::LoadCollection(file, problems, error)) {
    if (const std::string fault = ProblemFileFault(file); !fault.empty()) error += ": " + fault;
    std::fprintf(stderr, "kuvela-tool show: %s: %s\n", file.c_str(), error.c_str());
    return 2;
  }
  std::int32_t n = 0;
  // n is compared only once StrToInt has accepted the text. Numbers count from 1, so an empty
  // collection refuses every N.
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
    // The solver gets the number as typed, counted from 1, not the index n - 1.
    const puzzle::SolveResult r = puzzle::Solve(p.cells, n);
    options.line = r.line;
    verdict = r.winnable() ? "winning line against the program's White:"
                           : "no win against the program's White";
    for (const puzzle::LineMove& m : r.line)
      verdict += std::string(" ") + (m.black ? "B" : "W") + puzzle::PointText(m.p);
  }
  // Under --cp932 the texts go out as the file's bytes, to a console too.
  const auto print = [keep](const std::string& text) { keep ? PrintBytes(text) : Print(text); };
  // The heading's first and last bytes are left out, so one of 10 bytes prints 8. The cut comes
  // before the conversion, which can change the length.
  print("problem " + std::to_string(n) + " of " + std::to_string(problems.size()) +
        ", author: " + TextForPeople(p.heading.substr(1, p.heading.size() - 2), keep) + "\n");
  print("note: " + TextForPeople(p.note, keep) + "\nhint: " + TextForPeople(p.hint, keep) + "\n");
  std::string board = puzzle::BoardText(p.cells, options);
  // The search resumes behind each replacement. Where the local form equals the UTF-8 one,
  // starting again at the same place would find the same stone forever.
  if (!ascii) {
    // BoardText draws in UTF-8; other locales get their own forms.
    for (const auto& [utf8, local] : {std::pair<std::string, std::string>("\xE2\x97\x8F", black),
                                      std::pair<std::string, std::string>("\xE2\x97\x8B", white)})
      for (std::size_t at = 0; (at = board.find(utf8, at)) != std::string::npos; at += local.size())
        board.replace(at, utf8.size(), local);
  }
  // With --cp932 the board is drawn in letters, so Print suits it even then.
  Print(board);
  if (solution) Print(verdict + "\n");
  return 0;
}

}  // namespace kuvela::tool
