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

// Its cases of every kind of text are the platform converter's
// (cp932_text_test.cpp).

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
