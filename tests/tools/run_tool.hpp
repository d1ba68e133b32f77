// SPDX-License-Identifier: MIT
// Runs the built kuvela-tool as a child process on given standard input in
// a given folder, and collects its exit status, standard output and error.
#ifndef KUVELA_TESTS_TOOLS_RUN_TOOL_HPP
#define KUVELA_TESTS_TOOLS_RUN_TOOL_HPP

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace kuvela::testing {

using ToolRun = ProgramRun;

// The tool with `args` on standard input `input`, in `cwd`.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "",
                       const std::filesystem::path& cwd = std::filesystem::current_path()) {
  std::vector<std::string> argv = {KUVELA_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, input, cwd);
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_TOOLS_RUN_TOOL_HPP
