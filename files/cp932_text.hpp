// SPDX-License-Identifier: MIT
// The program's texts are CP932 bytes (the problem files, the progress file
// and the literals of the non-window code); this is the one place where they
// become text for a screen or a terminal. Each platform has its own
// implementation file (glibc iconv on POSIX); callers see only these
// functions.
#ifndef KUVELA_FILES_CP932_TEXT_HPP
#define KUVELA_FILES_CP932_TEXT_HPP

#include <string>
#include <string_view>

namespace kuvela {

// CP932 bytes as UTF-8. A byte that does not start a valid CP932 character
// (a stray trail byte, 0xFF, a lead byte cut off at the end) becomes one
// U+FFFD and conversion goes on with the next byte, so a damaged file still
// shows all its good characters.
std::string Cp932ToUtf8(std::string_view cp932);

// CP932 bytes in the character encoding of the locale the environment names
// (LC_ALL, LC_CTYPE, LANG; whether or not the process has called setlocale),
// for printing to a terminal: EUC-JP under ja_JP.eucJP, Cp932ToUtf8's result
// under a UTF-8 locale. Elsewhere a character the encoding cannot show
// becomes '?', and so does a byte that is not CP932.
std::string Cp932ToLocale(std::string_view cp932);

#ifdef _WIN32
// CP932 bytes as the UTF-16 of the wide-character API, for the window: the
// same characters as Cp932ToUtf8, a bad byte included as U+FFFD.
std::wstring Cp932ToWide(std::string_view cp932);
#endif

}  // namespace kuvela

#endif  // KUVELA_FILES_CP932_TEXT_HPP
