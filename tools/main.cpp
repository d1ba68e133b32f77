// SPDX-License-Identifier: MIT
// kuvela-tool: the engine and the file readers on the command line, for
// people who write problem collections.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <string>

#include "tools/commands.hpp"
#include "tools/output.hpp"

namespace {

const char kUsage[] =
    "usage: kuvela-tool COMMAND [OPTIONS] [ARGS]\n"
    "       kuvela-tool --help | --version\n"
    "commands:\n"
    "  judge              classify moves and White's replies for cases on standard input\n"
    "  load               read kuvela31.PZL and kuvela31.DAT in the working directory\n"
    "  solve FILE [N]     find Black's winning lines against the program's White\n"
    "  check FILE [PROG]  report everything an author should fix before shipping\n"
    "  generate           make new sound problems\n"
    "  show FILE N        draw problem N as a text board\n"
    "  retext IN          write a collection's notes and hints again\n"
    "Run 'kuvela-tool COMMAND --help' for a command's options. Options take their\n"
    "value as --name=value or --name value; '--' ends the options.\n"
    "Exit status: 0 done, 1 findings, a problem without a win or a failed write,\n"
    "2 a usage error or a file that cannot be read.\n";

int Run(const std::string& cmd, const kuvela::tool::Args& args) {
  using namespace kuvela::tool;
  if (cmd == "judge") return RunJudge(args);
  if (cmd == "load") return RunLoad(args);
  if (cmd == "solve") return RunSolve(args);
  if (cmd == "check") return RunCheck(args);
  if (cmd == "generate") return RunGenerate(args);
  if (cmd == "show") return RunShow(args);
  if (cmd == "retext") return RunRetext(args);
  std::fprintf(stderr, "kuvela-tool: unknown command '%s' (try 'kuvela-tool --help')\n",
               cmd.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes in and out as on Linux: text mode would add a CR before
  // each LF written and end the input at a 0x1A byte.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  if (argc < 2) {
    std::fputs("kuvela-tool: missing command (try 'kuvela-tool --help')\n", stderr);
    return 2;
  }
  const std::string cmd = argv[1];
  int status;
  if (cmd == "--help" || cmd == "-h") {
    kuvela::tool::Print(kUsage);
    status = 0;
  } else if (cmd == "--version") {
    kuvela::tool::Print("kuvela-tool " KUVELA_VERSION "\n");
    status = 0;
  } else {
    status = Run(cmd, kuvela::tool::Args(argv + 2, argv + argc));
  }
  // Output that never reached its file (a full disk, a closed pipe) is a
  // failure, whatever the command made of its work.
  if (!kuvela::tool::FinishOutput() && status == 0) status = 1;
  return status;
}
