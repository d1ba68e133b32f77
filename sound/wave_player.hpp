// Synchronous playback of a wave file through the desktop's sound server.
#ifndef KUVELA_SOUND_WAVE_PLAYER_HPP
#define KUVELA_SOUND_WAVE_PLAYER_HPP

#include <string>

namespace kuvela {

enum class PlayResult {
  Played,         // the whole file reached the server and has been heard
  DefaultPlayed,  // the file could not be read; a short default sound played
  NoServer,       // no sound server: nothing played, returned at once
};

// Returns only when the sound has ended (or could not start). Bounded: never
// waits much longer than the sound itself lasts.
PlayResult PlayWaveSync(const std::string& path);

}  // namespace kuvela

#endif  // KUVELA_SOUND_WAVE_PLAYER_HPP
