// Without the sound library the stones are silent; the window still calls
// this at every point where a sound belongs.
#include "sound/wave_player.hpp"

namespace kuvela {

PlayResult PlayWaveSync(const std::string&) { return PlayResult::NoServer; }

}  // namespace kuvela
