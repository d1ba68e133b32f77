// SPDX-License-Identifier: MIT
// Synchronous playback of a wave file through the desktop's sound server
// (PulseAudio, or PipeWire's PulseAudio service). Link kuvela_sound.
#ifndef KUVELA_SOUND_WAVE_PLAYER_HPP
#define KUVELA_SOUND_WAVE_PLAYER_HPP

#include <string>

namespace kuvela {

enum class PlayResult {
  Played,         // the whole file reached the server and has been heard
  DefaultPlayed,  // the file could not be read; a short default sound played
  NoServer,       // no sound server: nothing played, returned at once; also
                  // when the server failed or froze in the middle of the sound
};

// Returns only when the sound has ended (or could not start). Bounded: never
// waits much longer than the sound itself lasts: at most 2 s to reach the
// server, and 2 s beyond the sound's length to play it out.
//
// Any format libsndfile reads is accepted and converted to 16-bit samples.
// A server is never started on demand. The call blocks the thread it runs on,
// and the program plays only from its one thread, so a sound never plays over
// another one still playing: the next call starts after this one returned.
PlayResult PlayWaveSync(const std::string& path);

}  // namespace kuvela

#endif  // KUVELA_SOUND_WAVE_PLAYER_HPP
