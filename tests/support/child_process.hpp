// SPDX-License-Identifier: MIT
// Child processes for tests, each ended by its PID and never left running:
//   RunInChild  a piece of the test itself in a forked child, for what only
//               a whole process can change or suffer (a file size limit,
//               another user, SIGKILL) and to measure the peak memory of a
//               read on its own;
//   ForkedChild a piece of the test in a forked child that runs beside the
//               test (a writer feeding a pipe, a save to be killed);
//   RunProgram  a program run to its end on given standard input, its two
//               outputs collected;
//   Child       a program that runs beside the test, its output read line
//               by line while it runs.
#ifndef KUVELA_TESTS_SUPPORT_CHILD_PROCESS_HPP
#define KUVELA_TESTS_SUPPORT_CHILD_PROCESS_HPP

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace kuvela::testing {

using Environment = std::map<std::string, std::string>;

struct ChildResult {
  bool exited = false;  // by _exit, not by a signal
  int code = -1;        // exit status, or the signal
  std::string output;   // what the body returned
  // How far the body raised the child's peak resident size above what the
  // child had at its start (the parent's pages it shares count there).
  long peak_growth_kib = 0;
};

// The body's text goes back through a pipe; an exception it throws comes
// back as "exception: <what>". A body that outlives `seconds` is ended by
// SIGALRM, which shows as a signal in the result.
ChildResult RunInChild(const std::function<std::string()>& body, unsigned seconds = 60);

class ForkedChild {
 public:
  // Forks; the child runs `body` and ends with status 0 (1 if it threw).
  explicit ForkedChild(const std::function<void()>& body);
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;
  // Kills the child if it still runs.
  ~ForkedChild();

  // SIGKILL now, and waits until the child is gone.
  void Kill();

 private:
  pid_t pid_ = -1;
};

struct ProgramRun {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs argv[0] (a path) in `cwd` with the test's environment plus `env`.
// Standard input and the two outputs go through files, so a large input or
// output can never block the program against the test.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input = "",
                      const std::filesystem::path& cwd = std::filesystem::current_path(),
                      const Environment& env = {});

// The lines of a text, without their '\n'; a last line without one counts.
std::vector<std::string> Lines(const std::string& text);

class Child {
 public:
  // Starts argv[0] (a path) in `dir` with the test's environment plus
  // `env`; its standard output comes back to the test.
  Child(const std::vector<std::string>& argv, const std::string& dir, const Environment& env);
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Kills a child that is still running.
  ~Child();

  pid_t pid() const { return pid_; }

  // Reads until a line starting with `prefix` arrives (returned whole) or
  // the time is up or the output ends ("" then).
  std::string WaitForLine(const std::string& prefix, int timeoutMs = 20000);

  // Waits for the exit status (128 + the signal for a signal); kills the
  // child after the timeout (-1 then).
  int Wait(int timeoutMs = 20000);

  // Every line read so far.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  // 1: read something, 0: nothing yet, -1: the output has ended.
  int ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int fd_ = -1;
  bool exited_ = false;
  std::string buffer_;
  std::size_t scanned_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_CHILD_PROCESS_HPP
