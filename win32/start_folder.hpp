// SPDX-License-Identifier: MIT
// The installed game's play folder brought up to date before the window
// opens, by the same preparation the Linux launcher makes. Each bundled set
// has a Start menu entry whose working folder is its play folder:
// %APPDATA%\Kuvela for the first set, %APPDATA%\Kuvela\NAME for the others
// (files/bundled_sets.hpp). The bundle is what the installer put beside
// kuvela.exe, the first set there and every other one in sets\NAME, each
// with the digests of its own editions. Started in any other folder (the
// zip's own, where the program lies), there is nothing to do.
#ifndef KUVELA_WIN32_START_FOLDER_HPP
#define KUVELA_WIN32_START_FOLDER_HPP

#include "play/start_up.hpp"

namespace kuvela {

// The start in the working folder (play/start_up): the single-copy guards,
// then, where the working folder is an installed set's play folder, that
// folder brought up to date. `played` is then the set the game plays.
StartResult StartHere(const BundledSet*& played);

}  // namespace kuvela

#endif  // KUVELA_WIN32_START_FOLDER_HPP
