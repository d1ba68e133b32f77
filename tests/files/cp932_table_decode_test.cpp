// SPDX-License-Identifier: MIT
// The table converter (the browser build's) against the platform's own: on
// Linux the two must agree on every one- and two-byte sequence and on
// seeded longer noise, which holds the committed table to glibc's iconv
// entry by entry, its rejections included.
#include "files/cp932_table_decode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "files/cp932_text.hpp"

namespace kuvela {
namespace {

std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(Cp932ToUtf8ByTable, ConvertsAndReplacesEachBadByteOnce) {
  const struct Case {
    const char* what;
    std::string cp932;
    std::u8string utf8;
  } cases[] = {
      {"ASCII, backslash and tilde as they are", "a\\~\x7F", u8"a\\~\x7F"},
      {"half-width kana", "\xB1\xDD", u8"ｱﾝ"},
      {"a kanji whose trail byte is a backslash", "\x95\x5C", u8"表"},
      {"the first and the last trail byte", "\x81\x40\x81\xFC", u8"\u3000\u25EF"},
      {"an NEC row 13 sign and an IBM extension", "\x87\x40\xFA\x40", u8"①ⅰ"},
      {"the user-defined area", "\xF0\x40\xF9\xFC", u8"\uE000\uE757"},
      {"bytes that start nothing", "\x80\xA0\xFD\xFE\xFF", u8"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a lead byte before a byte no trail is: both read afresh", "\x82\x39", u8"\uFFFD9"},
      {"a lead byte before a byte past the trails", "\x81\xFD\x82\xA0", u8"\uFFFD\uFFFDあ"},
      {"a trail in range that makes no character", "\x85\x40", u8"\uFFFD@"},
      {"a lead byte cut off at the end", "ab\x9F", u8"ab\uFFFD"},
      {"an embedded NUL", std::string("a\0b", 3), std::u8string(u8"a\0b", 3)},
      {"nothing", "", u8""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8ByTable(c.cp932), Utf8(c.utf8)) << c.what;
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Windows's converter is held to Linux's by scripts/windows-test.sh, the
// browser's is this one.
TEST(Cp932ToUtf8ByTable, ReadsEveryShortSequenceAsIconvDoes) {
  int differences = 0;
  const auto check = [&](const std::string& in) {
    if (Cp932ToUtf8ByTable(in) == Cp932ToUtf8(in)) return;
    if (++differences <= 10) {
      std::string hex;
      for (unsigned char b : in)
        hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789ABCDEF"[b & 15];
      ADD_FAILURE() << "the converters differ on " << hex;
    }
  };
  for (int first = 0; first < 256; ++first) {
    check(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second)
      check(std::string{static_cast<char>(first), static_cast<char>(second)});
  }
  // Longer noise, mostly of lead and trail bytes, so that pairs meet
  // rejections and cut-offs at every offset.
  std::uint32_t state = 31;
  for (int n = 0; n < 20000; ++n) {
    std::string in;
    const int length = 3 + n % 14;
    for (int i = 0; i < length; ++i) {
      state = state * 1664525u + 1013904223u;
      const unsigned byte = state >> 24;
      in += static_cast<char>(byte % 4 == 0 ? byte / 4 + 0x40 : byte);
    }
    check(in);
  }
  EXPECT_EQ(differences, 0);
}
#endif

}  // namespace
}  // namespace kuvela
