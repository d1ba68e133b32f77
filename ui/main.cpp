// SPDX-License-Identifier: MIT
// kuvela-game: opens its files in the working directory (the launcher
// `kuvela` prepares and enters the play folder).
#include "ui/app.hpp"

int main(int, char** argv) {
  // The command line is ignored, Qt's own options included.
  int argc = 1;
  return kuvela::RunKuvela(argc, argv);
}
