// SPDX-License-Identifier: MIT
// What the desktop windows (Qt, Win32) share as front ends: the stone
// sound is played to its end and a box answered before the call returns,
// and the end of the process is at once.
#ifndef KUVELA_PLAY_DESKTOP_FRONT_END_HPP
#define KUVELA_PLAY_DESKTOP_FRONT_END_HPP

#include <cstdio>
#include <cstdlib>
#include <string>

#include "play/front_end.hpp"

namespace kuvela {

class DesktopFrontEnd : public FrontEnd {
 public:
  bool PlayWave(const std::string& file) final {
    PlayWaveToEnd(file);
    return true;
  }
  [[noreturn]] void EndProcess() final {
    std::fflush(nullptr);
    std::exit(0);
  }

 protected:
  // Plays a wave file and returns once it has ended; a sound still playing
  // is not cut off.
  virtual void PlayWaveToEnd(const std::string& file) = 0;
};

}  // namespace kuvela

#endif  // KUVELA_PLAY_DESKTOP_FRONT_END_HPP
