// A private PulseAudio server for one test: a null sink "test" (mono, 16-bit,
// 44100 Hz, so a clip passes through sample for sample) and a native socket in
// a temporary directory. The test process is pointed at it through
// PULSE_SERVER, HOME and XDG_RUNTIME_DIR; the server is ended by its PID.
#ifndef KUVELA_TESTS_SOUND_PULSE_SERVER_HPP
#define KUVELA_TESTS_SOUND_PULSE_SERVER_HPP

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace kuvela::test {

class PulseServer {
 public:
  PulseServer() = default;
  ~PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  // False (with the reason in error()) when the server could not be started
  // or did not open its socket within 10 s.
  bool Start();
  pid_t pid() const { return pid_; }
  const std::string& dir() const { return dir_; }
  const std::string& error() const { return error_; }

 private:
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
  std::vector<std::int16_t> Stop();

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> live_{false};
  std::atomic<bool> failed_{false};
  std::vector<std::int16_t> samples_;
};

}  // namespace kuvela::test

#endif  // KUVELA_TESTS_SOUND_PULSE_SERVER_HPP
