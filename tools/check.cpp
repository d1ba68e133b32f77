// SPDX-License-Identifier: MIT
// kuvela-tool check FILE [PROGRESS]: one line per finding, exit status 1
// when there is an error; warnings (--warnings, --deep) leave it 0.
// kuvela-tool check --measures FILE...: one row of measures per file.
#include <cstdio>

#include "puzzle/checker.hpp"
#include "puzzle/collection.hpp"
#include "puzzle/measures.hpp"
#include "tools/commands.hpp"
#include "tools/file_fault.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {
namespace {

// Checks a problem collection and turns the result into printed lines and an exit status. RunCheck
// parses the options and makes sure every named file can be read, then either hands the whole list
// to PrintMeasures for one table row per file, or runs the checker on one collection and its
// optional progress file. Status 2 means the work could not be done, 1 that an error was found,
// and 0 neither.
int PrintMeasures(const Args& files) {
  Print(puzzle::SummaryHeader() + "\n");
  for (const std::string& f : files) {
    std::vector<puzzle::Problem> problems;
    std::string error;
    if (!puzzle::LoadCollection(f, problems, error)) {
      std::fprintf(stderr, "kuvela-tool check: %s: %s\n", f.c_str(), error.c_str());
      // Rows of the files before this one are already printed; the files after it are not
      // measured.
      return 2;
    }
    const auto measures = puzzle::MeasureProblems(problems);
    Print(puzzle::SummaryRow(f, puzzle::Summarise(problems, measures)) + "\n");
  }
  return 0;
}

}  // namespace

int RunCheck(const Args& args) {
  CommandLine cl(
      "check",
      "usage: kuvela-tool check [--cp932] [--warnings] [--deep] FILE [PROGRESS]\n"
      "       kuvela-tool check --measures FILE...\n"
      "  One line per finding, with the problem number (0 for the file as a\n"
      "  whole): records the program would read other than intended, problems\n"
      "  that cannot be won, are not sound, are won already or repeat another,\n"
      "  notes and hints too wide for the label beside the hint button, and a\n"
      "  progress file too short for the collection. Exit status 1 when\n"
      "  any of these was found, 2 on a usage error or a file that cannot be read.\n"
      "  Texts from the file are printed in the locale's encoding;\n"
      "  --cp932     prints them as the file's own bytes\n"
      "  --warnings  also what a composer would change (lines 'N: warning: ...'):\n"
      "              unequal stone counts, isolated stones, more than one group,\n"
      "              stones and keys near the edge, many decoys, shapes repeated\n"
      "              or within two stones of another, and (as problem 0) the\n"
      "              file against the targets of generated sets; they leave\n"
      "              the status 0\n"
      "  --deep      warnings too, and the costly ones: white stones that change\n"
      "              nothing, decoys not refuted by one answer alone, first moves\n"
      "              that beat the program's White without being sound\n"
      "  --measures  one table row of the set's measures for each FILE\n",
      {{"--cp932", false}, {"--warnings", false}, {"--deep", false}, {"--measures", false}}, 1,
      1000);
  // A negative status means carry on; zero or more is already the exit status to return.
  if (const int status = cl.Parse(args); status >= 0) return status;
  const Args& files = cl.operands();
  // Only --measures takes a longer list of files; otherwise the second operand is the progress
  // file and a third has no meaning.
  if (!cl.Has("--measures") && files.size() > 2)
    return cl.UsageError("unexpected argument '" + files[2] + "'");
  for (const std::string& f : files)
    if (!CheckReadable("check", f)) return 2;
  if (cl.Has("--measures")) return PrintMeasures(files);
  // A file with no board row anywhere is no collection with slips but
  // something else: one line says so, where a finding for every token
  // would bury it.
  if (const std::string fault = ProblemFileFault(files[0]);
      !fault.empty() && !HasBoardRow(files[0])) {
    // Reported like a finding on the file as a whole, hence the 0. A faulty file with at least one
    // good row does not end here and gets the full check.
    PrintBytes("0: " + files[0] + " is not a problem collection (" + fault + ")\n");
    return 1;
  }
  puzzle::CheckOptions options;
  options.deep = cl.Has("--deep");
  // --deep brings the ordinary warnings with it, so it need not be combined with --warnings.
  options.warnings = options.deep || cl.Has("--warnings");
  const auto findings =
      puzzle::CheckCollection(files[0], files.size() == 2 ? files[1] : "", options);
  const bool keep = cl.Has("--cp932");
  int errors = 0;
  for (const puzzle::Finding& f : findings) {
    // Only errors count towards the status: two warnings and no error still give 0.
    errors += f.warning ? 0 : 1;
    const std::string line = std::to_string(f.problem) + ": " + (f.warning ? "warning: " : "") +
                             TextForPeople(f.text, keep) + "\n";
    keep ? PrintBytes(line) : Print(line);
  }
  // Warnings are findings too, so this appears only when nothing at all was printed.
  if (findings.empty()) std::fprintf(stderr, "%s: no findings\n", files[0].c_str());
  return errors == 0 ? 0 : 1;
}

}  // namespace kuvela::tool
