// SPDX-License-Identifier: MIT
// The PulseAudio client library and libsndfile are opened at the first
// sound instead of being linked into the program: with what they pull in
// they are a dozen libraries to map and relocate, and a megabyte resident,
// before the window can show, in a program that may never play a sound.
// sound_libraries.cpp defines the functions of theirs that the wave player
// calls, each forwarding to the library's own once it is open.
#ifndef KUVELA_SOUND_SOUND_LIBRARIES_HPP
#define KUVELA_SOUND_SOUND_LIBRARIES_HPP

namespace kuvela {

// Opens both libraries on the first call. False when either cannot be
// opened: then no function of theirs may be called.
bool SoundLibrariesLoaded();

}  // namespace kuvela

#endif  // KUVELA_SOUND_SOUND_LIBRARIES_HPP
