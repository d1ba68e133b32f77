// Runs a piece of a test in a forked child: for what only a whole process
// can change or suffer (a file size limit, another user, a mount namespace,
// SIGKILL) and to measure the peak memory of a read on its own.
#ifndef KUVELA_TESTS_SUPPORT_CHILD_PROCESS_HPP
#define KUVELA_TESTS_SUPPORT_CHILD_PROCESS_HPP

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "support/temp_folder.hpp"

namespace kuvela::testing {

struct ChildResult {
  bool exited = false;  // by _exit, not by a signal
  int code = -1;        // exit status, or the signal
  std::string output;   // what the body returned
  // How far the body raised the child's peak resident size above what the
  // child had at its start (the parent's pages it shares count there).
  long peak_growth_kib = 0;
};

inline long PeakRssKiB() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The body's text goes back through a pipe. A body that outlives
// `seconds` is ended by SIGALRM, which shows as a signal in the result.
inline ChildResult RunInChild(const std::function<std::string()>& body, unsigned seconds = 60) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(seconds);
    std::string out;
    const long before = PeakRssKiB();
    try {
      out = body();
    } catch (const std::exception& e) {
      out = std::string("exception: ") + e.what();
    }
    out = std::to_string(PeakRssKiB() - before) + "\n" + out;
    const char* p = out.data();
    std::size_t left = out.size();
    while (left > 0) {
      const ssize_t n = ::write(fds[1], p, left);
      if (n <= 0) ::_exit(98);
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildResult r;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
    r.output.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.exited = WIFEXITED(status);
  r.code = r.exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : -1);
  const std::size_t eol = r.output.find('\n');
  if (r.exited && eol != std::string::npos) {
    r.peak_growth_kib = std::stol(r.output.substr(0, eol));
    r.output.erase(0, eol + 1);
  }
  return r;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_CHILD_PROCESS_HPP
