// SPDX-License-Identifier: MIT
#include "support/file_host_double.hpp"

namespace kuvela::testing {

// Answers from public fields and logs requests in call order; reading the sound setting leaves no
// log line.
bool RecordingHost::SoundOn() const { return sound; }

void RecordingHost::SetSoundOn(bool on) {
  sound = on;
  log.push_back(on ? "sound on" : "sound off");
}

int RecordingHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  log.push_back("message " + caption + "|" + std::to_string(flags) + "|" + text);
  messages.push_back(text);
  return IDOK;
}

void RecordingHost::EndProcess() {
  // Logged before the throw, so "exit" is there when a test catches ProcessEnded.
  log.push_back("exit");
  throw ProcessEnded();
}

}  // namespace kuvela::testing
