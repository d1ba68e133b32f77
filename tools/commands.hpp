// SPDX-License-Identifier: MIT
// The subcommands of kuvela-tool. Each takes the arguments after its own
// name and returns the process's exit status.
#ifndef KUVELA_TOOLS_COMMANDS_HPP
#define KUVELA_TOOLS_COMMANDS_HPP

#include <string>
#include <vector>

namespace kuvela::tool {

using Args = std::vector<std::string>;

int RunJudge(const Args& args);     // judge.cpp
int RunLoad(const Args& args);      // load.cpp
int RunSolve(const Args& args);     // solve.cpp
int RunCheck(const Args& args);     // check.cpp
int RunGenerate(const Args& args);  // generate.cpp
int RunShow(const Args& args);      // show.cpp
int RunRetext(const Args& args);    // retext.cpp

}  // namespace kuvela::tool

#endif  // KUVELA_TOOLS_COMMANDS_HPP
