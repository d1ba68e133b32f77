// SPDX-License-Identifier: MIT
// The installed game's play folder brought up to date before the window
// opens, by the same preparation the Linux launcher makes: the bundle is
// what the installer put beside kuvela.exe, the play folder the working
// folder the Start menu entry gives (%APPDATA%\Kuvela). Started in any other
// folder (the zip's own, where the program lies), there is nothing to do.
#ifndef KUVELA_WIN32_START_FOLDER_HPP
#define KUVELA_WIN32_START_FOLDER_HPP

namespace kuvela {

// False when the game must not start; a message box has said why.
bool PrepareStartFolder();

}  // namespace kuvela

#endif  // KUVELA_WIN32_START_FOLDER_HPP
