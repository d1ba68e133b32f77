// SPDX-License-Identifier: MIT
// Compiled, not run: with KUVELA_REFUSED set to one of the cases below the
// conversion must stop the compiler, naming why (tests/core/CMakeLists.txt
// checks the message); with none, the good text compiles.
#include "core/cp932_literal.hpp"

namespace kuvela {

#if !defined(KUVELA_REFUSED)
const char* const kText = "正解済み"_cp932;
#elif KUVELA_REFUSED == 1  // no CP932 form: the micro sign
const char* const kText = "10µs"_cp932;
#elif KUVELA_REFUSED == 2  // no CP932 form: beyond the BMP
const char* const kText = "😀"_cp932;
#elif KUVELA_REFUSED == 3  // CP932 bytes spelled as escapes
const char* const kText = "三\x81\x40四"_cp932;
#elif KUVELA_REFUSED == 4  // an overlong NUL
const char* const kText = "a\xC0\x80"_cp932;
#elif KUVELA_REFUSED == 5  // a surrogate
const char* const kText = "\xED\xA0\x80"_cp932;
#elif KUVELA_REFUSED == 6  // cut off in the middle of a character
const char* const kText = "\xE6\xAD"_cp932;
#endif

}  // namespace kuvela
