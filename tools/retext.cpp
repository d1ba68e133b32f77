// SPDX-License-Identifier: MIT
// kuvela-tool retext IN --output OUT: the same problems, byte for byte in
// their cells and headings, with notes and hints written again from their
// measures (puzzle/hints.hpp); each note keeps the stars it had.
#include <cstdio>
#include <string>

#include "core/cp932_literal.hpp"
#include "files/whole_file.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/hints.hpp"
#include "puzzle/measures.hpp"
#include "tools/commands.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {
namespace {

// The black stars of a note's rating; 1 when it has none.
int StarsOf(const std::string& note) {
  const std::string star = "★"_cp932;
  int n = 0;
  for (std::size_t at = note.find(star); at != std::string::npos; at = note.find(star, at + 1)) ++n;
  return n == 0 ? 1 : n;
}

}  // namespace

int RunRetext(const Args& args) {
  CommandLine cl("retext",
                 "usage: kuvela-tool retext IN --output OUT\n"
                 "  Writes the problems of IN to OUT with the same headings and cells and\n"
                 "  with notes and hints written again from each problem's measures; each\n"
                 "  note keeps the number of stars it had, and no two hints are the same\n"
                 "  where another true wording is left.\n",
                 {{"--output", true}}, 1, 1);
  if (const int status = cl.Parse(args); status >= 0) return status;
  if (!cl.Has("--output")) return cl.UsageError("--output is required");
  const std::string in = cl.operands()[0];
  if (!CheckReadable("retext", in)) return 2;
  std::vector<puzzle::Problem> problems;
  std::string error;
  if (!puzzle::LoadCollection(in, problems, error)) {
    std::fprintf(stderr, "kuvela-tool retext: %s: %s\n", in.c_str(), error.c_str());
    return 2;
  }
  puzzle::MeasureOptions options;
  options.idle_whites = options.decoy_answers = options.narrow_defences = false;
  options.program_all_moves = false;
  const auto measures = puzzle::MeasureProblems(problems, options);
  const std::vector<std::string> hints = puzzle::DistinctHints(problems, measures);
  // Every other byte stays: the file is rewritten line by line, and only
  // as the generator writes it, one token a line with CR LF.
  std::string bytes;
  ReadWholeFile(in, bytes);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      lines.clear();
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  if (lines.size() != problems.size() * 18) {
    std::fprintf(stderr,
                 "kuvela-tool retext: %s: not one token a line with CR LF line ends, as "
                 "generate writes\n",
                 in.c_str());
    return 2;
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t n = i / 18;
    if (i % 18 == 1) lines[i] = puzzle::NoteFor(problems[n].cells, measures[n], StarsOf(lines[i]));
    if (i % 18 == 2) lines[i] = hints[n];
    out += lines[i] + "\r\n";
  }
  if (!puzzle::WriteFile(cl.Value("--output"), out)) {
    std::fprintf(stderr, "kuvela-tool retext: cannot write %s\n", cl.Value("--output").c_str());
    return 1;
  }
  return 0;
}

}  // namespace kuvela::tool
