// The window's side of the file routines for these tests: records the
// messages, and ends the "process" by throwing, so a test sees the end.
#ifndef KUVELA_TESTS_RELIABILITY_HOST_DOUBLE_HPP
#define KUVELA_TESTS_RELIABILITY_HOST_DOUBLE_HPP

#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_host.hpp"

namespace kuvela::testing {

struct EndedProcess : std::runtime_error {
  EndedProcess() : std::runtime_error("EndProcess") {}
};

class HostDouble : public FileHost {
 public:
  bool sound = true;
  std::vector<std::string> messages;  // texts, CP932
  bool ended = false;

  bool SoundOn() const override { return sound; }
  void SetSoundOn(bool on) override { sound = on; }
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    messages.push_back(text);
    return IDOK;
  }
  [[noreturn]] void EndProcess() override {
    ended = true;
    throw EndedProcess();
  }
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_RELIABILITY_HOST_DOUBLE_HPP
