// SPDX-License-Identifier: MIT
// The window's side of the file routines for tests: a sound setting, and a
// log of what the routines asked for. The end of the process is thrown, so
// that a test sees it as the end of the call.
#ifndef KUVELA_TESTS_SUPPORT_FILE_HOST_DOUBLE_HPP
#define KUVELA_TESTS_SUPPORT_FILE_HOST_DOUBLE_HPP

#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_host.hpp"

namespace kuvela::testing {

// Thrown where the program would end the process: by RecordingHost and by
// RecordingWindow.
struct ProcessEnded : std::runtime_error {
  ProcessEnded() : std::runtime_error("process ended") {}
};

// Log lines: "sound on", "sound off", "message <caption>|<flags in
// decimal>|<text>", "exit". Message boxes are answered IDOK.
class RecordingHost : public FileHost {
 public:
  bool sound = true;  // the window's ON item starts checked
  std::vector<std::string> log;
  std::vector<std::string> messages;  // the message texts alone, CP932

  bool SoundOn() const override;
  void SetSoundOn(bool on) override;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  [[noreturn]] void EndProcess() override;
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_FILE_HOST_DOUBLE_HPP
