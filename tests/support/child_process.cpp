// SPDX-License-Identifier: MIT
#include "support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kuvela::testing {
namespace {

// Runs test code or programs in forked children and brings back their results. RunInChild returns
// text through a pipe, RunProgram collects files after the program ends, and Child reads a pipe
// while its program runs. In Child, ReadSome fills buffer_, WaitForLine cuts it into lines, and
// Wait uses both to collect the remaining output. Children leave through _exit or exec, so they
// never return into the test's own code.
long PeakRssKiB() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Milliseconds on a monotonic clock.
long long NowMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  // Whole milliseconds, rounded down: 2 s and 345678901 ns give 2345.
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// In a child about to exec: the environment additions, then argv.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const Environment& env) {
  for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execv finds the end of the arguments by this null pointer. It returns only on failure, and the
  // child then ends with status 127.
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

}  // namespace

ChildResult RunInChild(const std::function<std::string()>& body, unsigned seconds) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(seconds);
    std::string out;
    // The peak never falls during a process's life, so it must be read before the body runs to
    // tell the body's growth from what was there already.
    const long before = PeakRssKiB();
    try {
      out = body();
    } catch (const std::exception& e) {
      out = std::string("exception: ") + e.what();
    }
    // The growth travels as the first line, ahead of the body's text: "1200\nok" becomes
    // peak_growth_kib 1200 and output "ok" in the parent.
    out = std::to_string(PeakRssKiB() - before) + "\n" + out;
    const char* p = out.data();
    std::size_t left = out.size();
    // A write to a pipe may take fewer bytes than asked, so the rest is sent in further rounds.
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
  // Read to the end before waiting: a child with more text than the pipe holds would otherwise
  // block in write while the parent blocks in waitpid. The end arrives only because the parent has
  // closed its own write end.
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
    r.output.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.exited = WIFEXITED(status);
  r.code = r.exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : -1);
  const std::size_t eol = r.output.find('\n');
  // A child ended by a signal keeps whatever output arrived, unsplit, and a growth of 0.
  if (r.exited && eol != std::string::npos) {
    r.peak_growth_kib = std::stol(r.output.substr(0, eol));
    r.output.erase(0, eol + 1);
  }
  return r;
}

ForkedChild::ForkedChild(const std::function<void()>& body) {
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    try {
      body();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
}

ForkedChild::~ForkedChild() { Kill(); }

void ForkedChild::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // Makes a second call do nothing, so the destructor after an explicit Kill cannot signal a PID
  // that has been reused.
  pid_ = -1;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input,
                      const std::filesystem::path& cwd, const Environment& env) {
  const TempFolder io("kuvela-run");
  WriteBytes(io.path() / "in", input);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    // The files are opened before chdir, so a relative folder path still resolves from the test's
    // directory. A relative argv[0] is looked up after it, from cwd.
    const int in = ::open((io / "in").c_str(), O_RDONLY);
    const int out = ::open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0) {
      ::_exit(127);
    }
    Exec(argv, env);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  ProgramRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = ReadBytes(io.path() / "out");
  run.err = ReadBytes(io.path() / "err");
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // "a\nb" and "a\nb\n" both give two lines, and an empty text gives none.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

Child::Child(const std::vector<std::string>& argv, const std::string& dir, const Environment& env) {
  int out[2];
  // Both pipe ends close at exec, but the copy dup2 puts on descriptor 1 does not inherit the flag
  // and stays open for the program.
  if (::pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    Exec(argv, env);
  }
  ::close(out[1]);
  fd_ = out[0];
}

Child::~Child() {
  // Once Wait has reaped the child its PID may belong to another process, so it must not be
  // signalled again.
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) ::close(fd_);
}

std::string Child::WaitForLine(const std::string& prefix, int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  for (;;) {
    // scanned_ moves past each line taken, so a later call does not see lines an earlier one
    // passed over; wait for prefixes in the order they are printed. An unfinished line stays in
    // buffer_ until its newline arrives.
    for (std::size_t nl; (nl = buffer_.find('\n', scanned_)) != std::string::npos;) {
      std::string line = buffer_.substr(scanned_, nl - scanned_);
      scanned_ = nl + 1;
      lines_.push_back(line);
      if (line.rfind(prefix, 0) == 0) return line;
    }
    const long long left = end - NowMs();
    if (left <= 0 || ReadSome(static_cast<int>(left)) < 0) return "";
  }
}

int Child::Wait(int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  while (NowMs() < end) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      // The child may have left output in the pipe; this reads on until the output ends or 200 ms
      // pass without any.
      while (ReadSome(200) > 0) {
      }
      WaitForLine("\x01", 0);  // split the rest of the output into lines
      // A child ended by SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Serves as the pause between checks and keeps emptying the pipe, so a child with much output
    // does not block on it and miss its exit.
    ReadSome(20);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  exited_ = true;
  return -1;
}

int Child::ReadSome(int timeoutMs) {
  pollfd p{fd_, POLLIN, 0};
  // A closed pipe also wakes poll; read then gives 0 bytes, which is reported as -1.
  if (::poll(&p, 1, timeoutMs) <= 0) return 0;
  char chunk[4096];
  const ssize_t n = ::read(fd_, chunk, sizeof chunk);
  if (n <= 0) return -1;
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return 1;
}

}  // namespace kuvela::testing
