// SPDX-License-Identifier: MIT
#include "files/cp932_text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/cp932_literal.hpp"
#include "files/cp932_table_decode.hpp"

namespace kuvela {
namespace {

// The expected texts are written as u8 literals: narrow literals of this
// build are CP932.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// The platform's converter and the table's (the browser build's) alike.
TEST(Cp932ToUtf8, BothConvertersReplaceEachBadByteOnce) {
  const struct Case {
    const char* what;
    std::string cp932;
    std::u8string utf8;
  } cases[] = {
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
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(c.cp932), Utf8(c.utf8)) << c.what;
    EXPECT_EQ(Cp932ToUtf8ByTable(c.cp932), Utf8(c.utf8)) << c.what << ", by the table";
  }
}

TEST(Cp932ToUtf8, KeepsGoingThroughNoiseLongerThanItsBuffer) {
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 73) & 0xFF);
  const std::string utf8 = Cp932ToUtf8(noise);
  EXPECT_GT(utf8.size(), noise.size());
  // Long valid text crosses the converter's buffer without loss.
  std::string cp932, expected;
  for (int i = 0; i < 1000; ++i) {
    cp932 += "正解"_cp932;
    expected += Utf8(u8"正解");
  }
  EXPECT_EQ(Cp932ToUtf8(cp932), expected);
}

// POSIX only: the locale comes from the environment there; a Windows
// console has an output code page instead, and the browser build's text is
// always UTF-8.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Sets LC_ALL for one test and puts the old value back.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", name, 1);
  }
  ~ScopedLocale() {
    if (old_)
      setenv("LC_ALL", old_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(Cp932ToLocale, FollowsTheEnvironmentsLocale) {
  {
    const ScopedLocale utf8("C.UTF-8");
    EXPECT_EQ(Cp932ToLocale("No.1 \x90\xB3\x89\xF0\xFF"), Utf8(u8"No.1 正解\uFFFD"));
  }
  {
    // ASCII has no form for Japanese: one '?' per character, as for the bad byte.
    const ScopedLocale c("C");
    EXPECT_EQ(Cp932ToLocale("No.1 \x90\xB3\x89\xF0\xFF"), "No.1 ???");
  }
}
#endif

#ifdef __EMSCRIPTEN__
// The page and Node take UTF-8 whatever the environment says.
TEST(Cp932ToLocale, IsUtf8InTheBrowserBuild) {
  EXPECT_EQ(Cp932ToLocale("No.1 \x90\xB3\x89\xF0\xFF"), Utf8(u8"No.1 正解\uFFFD"));
}
#endif

}  // namespace
}  // namespace kuvela
