// SPDX-License-Identifier: MIT
// The CP932 converter of the browser build (emscripten): its C library's
// iconv has no CP932, so the table that glibc's iconv made does the work.
// The page and Node both take UTF-8, so the terminal's text is UTF-8 too.
#include "files/cp932_table_decode.hpp"
#include "files/cp932_text.hpp"

namespace kuvela {

std::string Cp932ToUtf8(std::string_view cp932) { return Cp932ToUtf8ByTable(cp932); }

std::string Cp932ToLocale(std::string_view cp932) { return Cp932ToUtf8ByTable(cp932); }

}  // namespace kuvela
