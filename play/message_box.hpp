// SPDX-License-Identifier: MIT
// The flags and answers of the window's message box, with the values the
// Win32 front end hands to MessageBoxW unchanged, and the caption the play
// logic gives its boxes.
#ifndef KUVELA_PLAY_MESSAGE_BOX_HPP
#define KUVELA_PLAY_MESSAGE_BOX_HPP

namespace kuvela {

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr const char* kMessageCaption = "Kuvela";

}  // namespace kuvela

#endif  // KUVELA_PLAY_MESSAGE_BOX_HPP
