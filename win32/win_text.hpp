// SPDX-License-Identifier: MIT
// The window's name for the program's one CP932 converter
// (files/cp932_text.hpp), so a label shows a damaged file's bytes as the
// Linux window does, whatever the system's ANSI code page is.
#ifndef KUVELA_WIN32_WIN_TEXT_HPP
#define KUVELA_WIN32_WIN_TEXT_HPP

#include <string>
#include <string_view>

namespace kuvela {

// A byte that does not start a CP932 character becomes one U+FFFD and the
// rest still converts; nothing is dropped and nothing fails.
std::wstring FromCp932(std::string_view bytes);

}  // namespace kuvela

#endif  // KUVELA_WIN32_WIN_TEXT_HPP
