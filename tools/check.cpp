// kuvela-tool check FILE [PROGRESS]: one line per finding, exit status 1
// when there is any.
#include <cstdio>

#include "puzzle/checker.hpp"
#include "tools/commands.hpp"

namespace kuvela::tool {

int RunCheck(const Args& args) {
  if (args.empty() || args.size() > 2 || args[0] == "--help") {
    std::fputs(
        "usage: kuvela-tool check FILE [PROGRESS]\n"
        "  One line per finding, with the problem number (0 for the file as a\n"
        "  whole): records the program would read other than intended, problems\n"
        "  that cannot be won, are not sound, are won already or repeat another,\n"
        "  and a progress file too short for the collection. Exit status 1 when\n"
        "  anything was found.\n",
        args.size() == 1 && args[0] == "--help" ? stdout : stderr);
    return args.size() == 1 && args[0] == "--help" ? 0 : 2;
  }
  const auto findings = puzzle::CheckCollection(args[0], args.size() == 2 ? args[1] : "");
  for (const puzzle::Finding& f : findings) std::printf("%d: %s\n", f.problem, f.text.c_str());
  if (findings.empty()) std::fprintf(stderr, "%s: no findings\n", args[0].c_str());
  return findings.empty() ? 0 : 1;
}

}  // namespace kuvela::tool
