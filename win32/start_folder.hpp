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

namespace kuvela {

// False when the game must not start; a message box has said why.
bool PrepareStartFolder();

}  // namespace kuvela

#endif  // KUVELA_WIN32_START_FOLDER_HPP
