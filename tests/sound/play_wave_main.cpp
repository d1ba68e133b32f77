// SPDX-License-Identifier: MIT
// Plays one file through the wave player, as the game does for a stone, in
// a process of its own, so that a test can stop it while it plays: exit
// status 0 when the clip was played.
#include "sound/wave_player.hpp"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return kuvela::PlayWaveSync(argv[1]) == kuvela::PlayResult::Played ? 0 : 1;
}
