// SPDX-License-Identifier: MIT
// kuvela-tool check FILE [PROGRESS]: one line per finding, exit status 1
// when there is any.
#include <cstdio>

#include "puzzle/checker.hpp"
#include "tools/commands.hpp"
#include "tools/file_fault.hpp"
#include "tools/options.hpp"
#include "tools/output.hpp"

namespace kuvela::tool {

int RunCheck(const Args& args) {
  CommandLine cl("check",
                 "usage: kuvela-tool check [--cp932] FILE [PROGRESS]\n"
                 "  One line per finding, with the problem number (0 for the file as a\n"
                 "  whole): records the program would read other than intended, problems\n"
                 "  that cannot be won, are not sound, are won already or repeat another,\n"
                 "  notes and hints too wide for the label beside the hint button, and a\n"
                 "  progress file too short for the collection. Exit status 1 when\n"
                 "  anything was found, 2 on a usage error or a file that cannot be read.\n"
                 "  Texts from the file are printed in the locale's encoding;\n"
                 "  --cp932  prints them as the file's own bytes\n",
                 {{"--cp932", false}}, 1, 2);
  if (const int status = cl.Parse(args); status >= 0) return status;
  const Args& files = cl.operands();
  for (const std::string& f : files)
    if (!CheckReadable("check", f)) return 2;
  // A file with no board row anywhere is no collection with slips but
  // something else: one line says so, where a finding for every token
  // would bury it.
  if (const std::string fault = ProblemFileFault(files[0]);
      !fault.empty() && !HasBoardRow(files[0])) {
    PrintBytes("0: " + files[0] + " is not a problem collection (" + fault + ")\n");
    return 1;
  }
  const auto findings = puzzle::CheckCollection(files[0], files.size() == 2 ? files[1] : "");
  const bool keep = cl.Has("--cp932");
  for (const puzzle::Finding& f : findings) {
    const std::string line = std::to_string(f.problem) + ": " + TextForPeople(f.text, keep) + "\n";
    keep ? PrintBytes(line) : Print(line);
  }
  if (findings.empty()) std::fprintf(stderr, "%s: no findings\n", files[0].c_str());
  return findings.empty() ? 0 : 1;
}

}  // namespace kuvela::tool
