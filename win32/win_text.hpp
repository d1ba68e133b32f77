// The one place where the program's CP932 texts become the UTF-16 of the
// wide-character API. Code page 932 is named explicitly, so the texts come
// out right whatever the system's ANSI code page is (a Western or a Chinese
// Windows included).
#ifndef KUVELA_WIN32_WIN_TEXT_HPP
#define KUVELA_WIN32_WIN_TEXT_HPP

#include <string>
#include <string_view>

namespace kuvela {

// A byte sequence that is not CP932 gives the code page's default
// character in its place; nothing is dropped and nothing fails.
std::wstring FromCp932(std::string_view bytes);

}  // namespace kuvela

#endif  // KUVELA_WIN32_WIN_TEXT_HPP
