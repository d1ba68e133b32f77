// SPDX-License-Identifier: MIT
// The compile-time conversion of UTF-8 literals to CP932: the bytes of
// every kind of character the program's texts and files hold, the table it
// looks them up in, and the storage the texts live in.
#include "core/cp932_literal.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/hex_bytes.hpp"

namespace kuvela {
namespace {

using testing::HexBytes;

// A constant like the program's own: usable where a constant is needed.
inline constexpr const char* kSolved = "正解済み"_cp932;
static_assert(kSolved[0] == '\x90' && kSolved[7] == '\xDD' && kSolved[8] == '\0');

TEST(Cp932Literal, GivesTheBytesOfEveryKindOfCharacter) {
  struct Case {
    const char* what;
    const char* cp932;
    const char* hex;
  };
  // The expected bytes are what glibc's iconv gives for the same text.
  const Case cases[] = {
      {"ASCII, backslash and tilde kept", "Ab1 \\~\x7F\r\n"_cp932, "416231205C7E7F0D0A"},
      {"half-width katakana, one byte each", "ｱｶﾞ"_cp932, "B1B6DE"},
      {"hiragana, katakana, kanji", "ひらカナ漢字"_cp932, "82D082E7834A83698ABF8E9A"},
      {"full-width forms and signs", "（＜前へ）★☆・"_cp932, "81698183914F82D6816A819A81998145"},
      {"ideographic space", "　"_cp932, "8140"},
      {"NEC special characters", "①㈱"_cp932, "8740878A"},
      {"IBM extensions", "ⅰ纊髙"_cp932, "FA40FA5CFBFC"},
      {"the wave dash and the full-width tilde, both 81 60", "〜～"_cp932, "81608160"},
      {"the yen sign as iconv has it, 5C", "¥"_cp932, "5C"},
      {"the overline as iconv has it, 7E", "‾"_cp932, "7E"},
      {"mixed", "No.1[出題者A]"_cp932, "4E6F2E315B8F6F91E88ED2415D"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexBytes(c.cp932), c.hex) << c.what;
}

TEST(Cp932Literal, KeepsEachTextInOneTerminatedObject) {
  const char* const a = "正解済み"_cp932;
  EXPECT_EQ(a, kSolved) << "the same text is one object";
  EXPECT_EQ(std::strlen(a), 8u);
  EXPECT_EQ(std::string(""_cp932), "");
  EXPECT_EQ(std::string("ab"
                        "正解"_cp932),
            std::string("ab\x90\xB3\x89\xF0"))
      << "the suffix applies to the whole of a concatenated literal";
}

TEST(Cp932Literal, TableIsAscendingAndHoldsOnlyCp932Codes) {
  const auto& table = cp932_literal::kTable;
  ASSERT_GT(sizeof table / sizeof table[0], 7000u);
  std::uint32_t previous = 0x7F;
  for (const std::uint32_t entry : table) {
    const std::uint32_t code_point = entry >> 16, code = entry & 0xFFFF;
    EXPECT_GT(code_point, previous);
    previous = code_point;
    const unsigned lead = code >> 8, trail = code & 0xFF;
    const bool single = lead == 0 && (trail < 0x80 || (trail >= 0xA1 && trail <= 0xDF));
    const bool pair = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) &&
                      trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
    EXPECT_TRUE(single || pair) << std::hex << code_point << " " << code;
  }
}

}  // namespace
}  // namespace kuvela
