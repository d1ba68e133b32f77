// SPDX-License-Identifier: MIT
#include "sound/pulse_server.hpp"

#include <fcntl.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kuvela::test {

namespace {

// Runs a private pulseaudio process for a test and attaches a recording and a playing client to
// it. The server is forked, polled until its socket accepts a connection, and only then put into
// the environment, from which the clients find it because they name no server themselves. Each
// client does its blocking stream calls on its own thread and reports back through atomic flags
// that its starter polls. So the server has to be started before either client, and a client has
// to be stopped before its results are used.
bool CanConnect(const std::string& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socketPath.c_str(), sizeof(addr.sun_path) - 1);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  close(fd);
  return ok;
}

// Waits for the child to exit, at most `ms`; true once it is reaped.
bool Reap(pid_t pid, int ms) {
  // Only the sleeps are counted, so `ms` is approximate: 5000 gives 501 polls. A pid that is not a
  // child of this process is never matched and runs to the timeout.
  for (int waited = 0; waited <= ms; waited += 10) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    usleep(10'000);
  }
  return false;
}

}  // namespace

bool PulseServer::Start(bool render_ahead) {
  folder_ = std::make_unique<testing::TempFolder>("kuvela-pulse");
  dir_ = folder_->str();
  const std::string socketPath = dir_ + "/native";
  // These strings have to stay named locals: argv and envp below keep bare pointers into them
  // until execve.
  const std::string home = "HOME=" + dir_;
  const std::string runtime = "XDG_RUNTIME_DIR=" + dir_;
  const std::string sink =
      std::string("module-null-sink sink_name=test format=s16le rate=44100 channels=1") +
      (render_ahead ? "" : " norewinds=1");
  const std::string native = "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath;
  const std::string log = dir_ + "/server.log";
  // The server runs as root on CI: it warns but serves, since -n loads only
  // the modules named here and no system-wide setup is involved.
  std::vector<const char*> argv = {"pulseaudio",
                                   "-n",
                                   "--daemonize=no",
                                   "--exit-idle-time=-1",
                                   "--disallow-exit",
                                   "--use-pid-file=no",
                                   "--disable-shm=yes",
                                   "--log-target=stderr",
                                   "-L",
                                   sink.c_str(),
                                   "-L",
                                   native.c_str(),
                                   nullptr};
  std::vector<const char*> envp = {home.c_str(), runtime.c_str(), "PATH=/usr/bin:/bin", nullptr};

  pid_ = fork();
  if (pid_ < 0) {
    error_ = "fork failed";
    return false;
  }
  if (pid_ == 0) {
    // Should the test die before it can end the server, the server goes too.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    execve("/usr/bin/pulseaudio", const_cast<char* const*>(argv.data()),
           const_cast<char* const*>(envp.data()));
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test, and the parent's poll sees the child gone.
    _exit(127);
  }
  for (int waited = 0; waited < 10'000; waited += 20) {
    if (CanConnect(socketPath)) {
      // Set only once the socket answers, and for the whole process; the values stay in place
      // after the server has ended.
      setenv("PULSE_SERVER", ("unix:" + socketPath).c_str(), 1);
      setenv("HOME", dir_.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
      return true;
    }
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The child is already reaped and its pid may be reused, so the destructor must not signal
      // it.
      pid_ = -1;
      error_ = "pulseaudio exited at start; see its log";
      return false;
    }
    usleep(20'000);
  }
  // pid_ is kept here, so the destructor still ends the slow server.
  error_ = "pulseaudio did not open its socket within 10 s";
  return false;
}

PulseServer::~PulseServer() {
  if (pid_ > 0) {
    // A stopped process would leave SIGTERM pending and run into the 5 s timeout.
    kill(pid_, SIGCONT);  // a test may have frozen it
    kill(pid_, SIGTERM);
    if (!Reap(pid_, 5000)) {
      kill(pid_, SIGKILL);
      Reap(pid_, 5000);
    }
  }
}

bool SinkRecorder::Start() {
  thread_ = std::thread([this] {
    const pa_sample_spec format{PA_SAMPLE_S16LE, 44100, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = 441 * 2;  // 10 ms
    int err = 0;
    pa_simple* s = pa_simple_new(nullptr, "kuvela-test", PA_STREAM_RECORD, "test.monitor",
                                 "monitor", &format, nullptr, &attr, &err);
    if (s == nullptr) {
      failed_ = true;
      return;
    }
    std::vector<std::int16_t> chunk(441);
    while (!stop_) {
      if (pa_simple_read(s, chunk.data(), chunk.size() * 2, &err) < 0) {
        failed_ = true;
        break;
      }
      // Only this thread touches samples_ until Stop() has joined it; other threads follow the
      // progress through count_. It is stored before live_, so whoever sees live_ also sees a
      // count that includes the first chunk.
      samples_.insert(samples_.end(), chunk.begin(), chunk.end());
      count_ = samples_.size();
      live_ = true;
    }
    pa_simple_free(s);
  });
  for (int waited = 0; waited < 5000 && !live_ && !failed_; waited += 5) usleep(5000);
  at_start_ = count_;
  return live_;
}

bool SinkRecorder::Reach(double seconds) {
  // Counted in samples rather than elapsed time: 0.5 adds 22050 to at_start_.
  const auto wanted = at_start_ + static_cast<std::size_t>(seconds * 44100);
  for (int waited = 0; waited < 20'000 && count_ < wanted && !failed_; waited += 5) usleep(5000);
  return count_ >= wanted;
}

// The join comes before the move, as the thread may still be appending. A later call, such as the
// destructor's, finds nothing to join and returns an empty vector.
std::vector<std::int16_t> SinkRecorder::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  return std::move(samples_);
}

bool OtherClient::Start() {
  thread_ = std::thread([this] {
    const pa_sample_spec format{PA_SAMPLE_S16NE, 44100, 1};
    int err = 0;
    pa_simple* s = pa_simple_new(nullptr, "kuvela-test", PA_STREAM_PLAYBACK, nullptr, "music",
                                 &format, nullptr, nullptr, &err);
    if (s == nullptr) {
      failed_ = true;
      return;
    }
    std::vector<std::int16_t> chunk(4410);  // 100 ms
    for (long i = 0; !stop_; ++i) {
      for (std::size_t k = 0; k < chunk.size(); ++k) {
        // Time comes from the absolute sample index, so the phase runs on across chunks: i = 1, k
        // = 0 gives 0.1 s, right after the last sample of chunk 0.
        const double t = static_cast<double>(i * 4410 + static_cast<long>(k)) / 44100;
        chunk[k] = static_cast<std::int16_t>(32767 * amplitude_ * std::sin(6.283185307 * 220 * t));
      }
      if (pa_simple_write(s, chunk.data(), chunk.size() * 2, &err) < 0) {
        failed_ = true;
        break;
      }
      // The write blocks once the server's buffer (2 s by default) is full,
      // so by 2.5 s written the stream has been playing for a while.
      if (i >= 25) live_ = true;
    }
    // Freed without draining, so whatever the server still has buffered is dropped and the tone
    // ends soon after Stop().
    pa_simple_free(s);
  });
  for (int waited = 0; waited < 10'000 && !live_ && !failed_; waited += 5) usleep(5000);
  return live_;
}

void OtherClient::Stop() {
  // The flag is read between writes, so the join waits for a write in progress to return.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace kuvela::test
