// SPDX-License-Identifier: MIT
// The single-instance guard under load: many copies of the real start-up
// (the window tests' driver, offscreen) released at the same instant. Exactly
// one runs; every other shows "Kuvelaはすでに起動されています", has its box
// answered and ends with status 0; none touches the play folder; and once
// the running copy has ended, a new one starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "ui/fixture_files.hpp"

namespace kuvela::testing {
namespace {

const std::string kDriver = KUVELA_UI_DRIVER;
constexpr int kCopies = 12;
constexpr int kRounds = 3;

// A copy forked now and held at a gate; all of them exec the driver when
// the gate opens, so they race for the lock as closely as processes can.
class GatedCopy {
 public:
  GatedCopy(const int gate[2], const std::string& dir,
            const std::map<std::string, std::string>& env) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(gate[1]);
      char byte;
      while (::read(gate[0], &byte, 1) > 0) {
      }  // the gate's write end closes: go
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
      const char* argv[] = {kDriver.c_str(), "--answer=ok", nullptr};
      ::execv(argv[0], const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::close(out[1]);
    fd_ = out[0];
  }
  GatedCopy(const GatedCopy&) = delete;
  GatedCopy& operator=(const GatedCopy&) = delete;
  ~GatedCopy() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }

  pid_t pid() const { return pid_; }

  // True when a line `line` has arrived; waits at most ms for it.
  bool Saw(const std::string& line, int ms) {
    for (int waited = 0;; waited += 20) {
      while (Read(0)) {
      }
      if (("\n" + out_).find("\n" + line + "\n") != std::string::npos) return true;
      if (waited >= ms) return false;
      Read(20);
    }
  }

  // The exit status once it has ended, else -1; does not wait.
  int Poll() {
    if (status_ >= 0) return status_;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
  }

  int Wait(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (Poll() >= 0) return status_;
      Read(20);
    }
    return -1;
  }

  const std::string& output() const { return out_; }

 private:
  // Reads what has arrived, waiting up to ms; once the output has ended it
  // only waits, so the loops above keep their time.
  bool Read(int ms) {
    if (!eof_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, ms) > 0) {
        char chunk[4096];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
          out_.append(chunk, static_cast<std::size_t>(n));
          return true;
        }
        eof_ = true;
      }
      return false;
    }
    if (ms > 0) ::usleep(static_cast<useconds_t>(ms) * 1000);
    return false;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  int status_ = -1;
  bool eof_ = false;
  std::string out_;
};

TEST(SingleInstanceUnderLoad, ExactlyOneOfManySimultaneousCopiesRuns) {
  TempFolder runtime, play;
  WriteCollection(play.path(), 3);
  WriteProgress(play.path(), 3);
  const std::string collection = ReadBytes(play.path() / "kuvela31.PZL");
  const std::string progress = ReadBytes(play.path() / "kuvela31.DAT");
  // Captioned as the window of the set would be, not by the program's name.
  const std::string refused = "box KuvelaVer3.1|Kuvelaはすでに起動されています";

  for (int round = 0; round < kRounds; ++round) {
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<std::unique_ptr<GatedCopy>> copies;
    for (int i = 0; i < kCopies; ++i) {
      copies.push_back(std::make_unique<GatedCopy>(gate, play.str(), Headless(runtime)));
    }
    ::close(gate[0]);
    ::close(gate[1]);  // all go

    // Every refused copy ends by itself; the one that runs does not.
    int ended = 0;
    for (int waited = 0; ended < kCopies - 1 && waited < 120000; waited += 50) {
      ended = 0;
      for (auto& c : copies) ended += c->Poll() >= 0;
      ::usleep(50000);
    }
    ::usleep(500000);  // a late second runner would have ended by now too
    int running = -1;
    ended = 0;
    for (int i = 0; i < kCopies; ++i) {
      const int status = copies[i]->Poll();
      if (status < 0) {
        EXPECT_EQ(running, -1) << "round " << round << ": a second copy is still running";
        running = i;
        continue;
      }
      ++ended;
      EXPECT_EQ(status, 0) << "round " << round << " copy " << i << ":\n" << copies[i]->output();
      EXPECT_TRUE(copies[i]->Saw(refused, 0)) << copies[i]->output();
      EXPECT_FALSE(copies[i]->Saw("started", 0));
    }
    ASSERT_NE(running, -1) << "round " << round << ": no copy runs";
    EXPECT_EQ(ended, kCopies - 1);
    EXPECT_TRUE(copies[running]->Saw("started", 20000)) << copies[running]->output();

    // A close request with nothing changed: status 0, nothing written.
    ::kill(copies[running]->pid(), SIGTERM);
    EXPECT_EQ(copies[running]->Wait(30000), 0);
    EXPECT_EQ(ReadBytes(play.path() / "kuvela31.PZL"), collection);
    EXPECT_EQ(ReadBytes(play.path() / "kuvela31.DAT"), progress);
  }

  // With the last one gone, a single new copy starts.
  Child next({kDriver, "--answer=none"}, play.str(), Headless(runtime));
  EXPECT_EQ(next.WaitForLine("started", 60000), "started");
  ::kill(next.pid(), SIGTERM);
  EXPECT_EQ(next.Wait(30000), 0);
}

}  // namespace
}  // namespace kuvela::testing
