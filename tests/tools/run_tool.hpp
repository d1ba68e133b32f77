// SPDX-License-Identifier: MIT
// Runs the built kuvela-tool as a child process on given standard input in
// a given folder, and collects its exit status, standard output and error.
#ifndef KUVELA_TESTS_TOOLS_RUN_TOOL_HPP
#define KUVELA_TESTS_TOOLS_RUN_TOOL_HPP

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/temp_folder.hpp"

namespace kuvela::testing {

using ToolRun = ProgramRun;

// The tool with `args` on standard input `input`, in `cwd`.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "",
                       const std::filesystem::path& cwd = std::filesystem::current_path()) {
  std::vector<std::string> argv = {KUVELA_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, input, cwd);
}

// `script` under /bin/sh in a fresh temporary folder named after `folder`,
// with $TOOL the built tool and $SAMPLE the sample collection: the tool as
// a user types it.
inline ToolRun ToolShell(const std::string& script, const char* folder) {
  const TempFolder here(folder);
  return RunProgram(
      {"/bin/sh", "-c", script}, "", here.path(),
      {{"TOOL", KUVELA_TOOL}, {"SAMPLE", std::string(KUVELA_SAMPLE_DIR) + "/kuvela31.PZL"}});
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_TOOLS_RUN_TOOL_HPP
