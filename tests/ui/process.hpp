// Child processes for the window tests: started with their own environment
// and working directory, read line by line, and always ended by their PID.
#ifndef KUVELA_TESTS_UI_PROCESS_HPP
#define KUVELA_TESTS_UI_PROCESS_HPP

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kuvela::testing {

class Child {
 public:
  // Starts `argv` in `dir` with the current environment plus `env`.
  Child(const std::vector<std::string>& argv, const std::string& dir,
        const std::map<std::string, std::string>& env) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      if (chdir(dir.c_str()) != 0) _exit(127);
      for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  pid_t pid() const { return pid_; }

  // Reads until a line starting with `prefix` arrives (returned whole) or
  // the time is up or the output ends ("" then).
  std::string WaitForLine(const std::string& prefix, int timeoutMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      for (size_t nl; (nl = buffer_.find('\n', scanned_)) != std::string::npos;) {
        std::string line = buffer_.substr(scanned_, nl - scanned_);
        scanned_ = nl + 1;
        lines_.push_back(line);
        if (line.rfind(prefix, 0) == 0) return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0 || ReadSome(static_cast<int>(left)) < 0) return "";
    }
  }

  // Waits for the exit status; kills the child after the timeout (-1 then).
  int Wait(int timeoutMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        exited_ = true;
        while (ReadSome(200) > 0) {
        }
        WaitForLine("\x01", 0);  // split the rest of the output into lines
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ReadSome(20);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    exited_ = true;
    return -1;
  }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  // 1: read something, 0: nothing yet, -1: the output has ended.
  int ReadSome(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return 0;
    char chunk[4096];
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n <= 0) return -1;
    buffer_.append(chunk, static_cast<size_t>(n));
    return 1;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool exited_ = false;
  std::string buffer_;
  size_t scanned_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_UI_PROCESS_HPP
