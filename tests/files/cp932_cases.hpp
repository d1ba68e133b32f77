// SPDX-License-Identifier: MIT
// CP932 texts and the UTF-8 each converter of the program makes of them:
// the characters of every kind, and each bad byte replaced once.
#ifndef KUVELA_TESTS_FILES_CP932_CASES_HPP
#define KUVELA_TESTS_FILES_CP932_CASES_HPP

#include <string>
#include <string_view>
#include <vector>

#include "core/cp932_literal.hpp"

namespace kuvela::testing {

struct Cp932Case {
  const char* what;
  std::string cp932;
  std::u8string utf8;
};

// The expected texts are written as u8 literals: narrow literals of this
// build are CP932.
inline std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

inline const std::vector<Cp932Case> kCp932Cases = {
    {"the program's own literal", "正解済み"_cp932, u8"正解済み"},
    {"kana inside ASCII", "No.1[\x83\x5D\x83\x8D]", u8"No.1[ゾロ]"},
    {"ASCII, backslash and tilde as they are", "a\\~\x7F", u8"a\\~\x7F"},
    {"half-width kana", "\xB1\xDD", u8"ｱﾝ"},
    {"a kanji whose trail byte is a backslash", "\x95\x5C", u8"表"},
    {"the first and the last trail byte", "\x81\x40\x81\xFC", u8"\u3000\u25EF"},
    {"an NEC row 13 sign and an IBM extension", "\x87\x40\xFA\x40", u8"①ⅰ"},
    {"the user-defined area", "\xF0\x40\xF9\xFC", u8"\uE000\uE757"},
    {"a byte no CP932 character starts with",
     "A\xFF"
     "B",
     u8"A\uFFFDB"},
    {"bytes that start nothing", "\x80\xA0\xFD\xFE\xFF", u8"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"an unassigned byte goes, the next character stays", "\x80\x82\xA0", u8"\uFFFDあ"},
    {"a lead byte before a byte no trail is: both read afresh", "\x82\x39", u8"\uFFFD9"},
    {"a lead byte before a byte past the trails", "\x81\xFD\x82\xA0", u8"\uFFFD\uFFFDあ"},
    {"a trail in range that makes no character", "\x85\x40", u8"\uFFFD@"},
    {"a lead byte cut off at the end", "ab\x9F", u8"ab\uFFFD"},
    {"a lead byte alone at the end", "\x82", u8"\uFFFD"},
    {"an embedded NUL", std::string("a\0b", 3), std::u8string(u8"a\0b", 3)},
    {"nothing", "", u8""},
};

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_FILES_CP932_CASES_HPP
