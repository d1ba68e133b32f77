// kuvela-tool: the engine and the file readers on the command line, for
// people who write problem collections.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/commands.hpp"

namespace {

const char kUsage[] =
    "usage: kuvela-tool COMMAND [ARGS]\n"
    "commands:\n"
    "  judge              classify moves and White's replies for cases on standard input\n"
    "  load               read kuvela31.PZL and kuvela31.DAT in the working directory\n"
    "  solve FILE [N]     find Black's winning lines against the program's White\n"
    "  check FILE [PROG]  report everything an author should fix before shipping\n"
    "  generate           make new sound problems\n"
    "  show FILE N        draw problem N as a text board\n"
    "Run 'kuvela-tool COMMAND --help' for a command's options.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace kuvela::tool;
  if (argc < 2) {
    std::fputs("kuvela-tool: missing command (try --help)\n", stderr);
    return 2;
  }
  const std::string cmd = argv[1];
  if (cmd == "--help" || cmd == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const Args args(argv + 2, argv + argc);
  if (cmd == "judge") return RunJudge(args);
  if (cmd == "load") return RunLoad(args);
  if (cmd == "solve") return RunSolve(args);
  if (cmd == "check") return RunCheck(args);
  if (cmd == "generate") return RunGenerate(args);
  if (cmd == "show") return RunShow(args);
  std::fprintf(stderr, "kuvela-tool: unknown command '%s' (try --help)\n", cmd.c_str());
  return 2;
}
