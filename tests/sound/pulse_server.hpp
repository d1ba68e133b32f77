// SPDX-License-Identifier: MIT
// A private PulseAudio server for one test: a null sink "test" (mono, 16-bit,
// 44100 Hz, so a clip passes through sample for sample) and a native socket in
// a temporary directory. The test process is pointed at it through
// PULSE_SERVER, HOME and XDG_RUNTIME_DIR; the server is ended by its PID.
#ifndef KUVELA_TESTS_SOUND_PULSE_SERVER_HPP
#define KUVELA_TESTS_SOUND_PULSE_SERVER_HPP

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.hpp"

namespace kuvela::test {

class PulseServer {
 public:
  PulseServer() = default;
  ~PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  // False (with the reason in error()) when the server could not be started
  // or did not open its socket within 10 s. With `render_ahead` the sink is
  // a null sink as the module makes it by default: while idle it renders up
  // to 2 s ahead and rewinds when a stream joins; otherwise it renders in
  // step with the clock, as the tests need for an exact recording.
  bool Start(bool render_ahead = false);
  pid_t pid() const { return pid_; }
  const std::string& dir() const { return dir_; }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<testing::TempFolder> folder_;  // removed after the server has ended
  std::string dir_;
  std::string error_;
  pid_t pid_ = -1;
};

// Records the null sink's monitor from Start() to Stop(): everything that was
// played into the sink in between, as mono 16-bit samples.
class SinkRecorder {
 public:
  ~SinkRecorder() { Stop(); }
  // Returns once the recording stream delivers data.
  bool Start();
  // Waits, at most 20 s, until the recording reaches `seconds` past the
  // moment Start() returned. The monitor runs on the sink's clock, so a
  // recorder that falls behind on a busy machine catches up here.
  bool Reach(double seconds);
  std::vector<std::int16_t> Stop();

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> live_{false};
  std::atomic<bool> failed_{false};
  std::atomic<std::size_t> count_{0};
  std::size_t at_start_ = 0;
  std::vector<std::int16_t> samples_;
};

// Another client playing into the sink from Start() to Stop(), as a music
// player would: one endless stream of a 220 Hz tone at `amplitude` (0 plays
// silence, which leaves the mix of other streams unchanged) with the
// server's default buffering.
class OtherClient {
 public:
  explicit OtherClient(double amplitude) : amplitude_(amplitude) {}
  ~OtherClient() { Stop(); }
  // Returns once the stream plays.
  bool Start();
  void Stop();

 private:
  double amplitude_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> live_{false};
  std::atomic<bool> failed_{false};
};

}  // namespace kuvela::test

#endif  // KUVELA_TESTS_SOUND_PULSE_SERVER_HPP
