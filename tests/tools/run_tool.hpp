// Runs the built kuvela-tool as a child process on given standard input in
// a given folder, and collects its exit status, standard output and error.
#ifndef KUVELA_TESTS_TOOLS_RUN_TOOL_HPP
#define KUVELA_TESTS_TOOLS_RUN_TOOL_HPP

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace kuvela::testing {

struct ToolRun {
  int status = -1;  // exit status; -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// Standard input and the two outputs go through files, so a large input or
// output can never block the tool against the test.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "",
                       const std::filesystem::path& cwd = std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kuvela-tool-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  const std::filesystem::path io = pattern;
  {
    std::ofstream in(io / "in", std::ios::binary);
    in << input;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open((io / "in").c_str(), O_RDONLY);
    const int out = ::open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0) {
      ::_exit(127);
    }
    std::vector<char*> argv;
    std::string tool = KUVELA_TOOL;
    argv.push_back(tool.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  ToolRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  const auto slurp = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  run.out = slurp(io / "out");
  run.err = slurp(io / "err");
  std::filesystem::remove_all(io);
  return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_TOOLS_RUN_TOOL_HPP
