// SPDX-License-Identifier: MIT
#include "files/cp932_text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/cp932_literal.hpp"

namespace kuvela {
namespace {

// The expected texts are written as u8 literals: narrow literals of this
// build are CP932.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(Cp932ToUtf8, ConvertsAndReplacesEachBadByteOnce) {
  const struct Case {
    const char* what;
    std::string cp932;
    std::u8string utf8;
  } cases[] = {
      {"the program's own literal", "正解済み"_cp932, u8"正解済み"},
      {"kana inside ASCII", "No.1[\x83\x5D\x83\x8D]", u8"No.1[ゾロ]"},
      {"a byte no CP932 character starts with",
       "A\xFF"
       "B",
       u8"A\uFFFDB"},
      {"an unassigned byte goes, the next character stays", "\x80\x82\xA0", u8"\uFFFDあ"},
      {"a lead byte cut off at the end", "\x82", u8"\uFFFD"},
      {"an embedded NUL", std::string("a\0b", 3), std::u8string(u8"a\0b", 3)},
      {"nothing", "", u8""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), Utf8(c.utf8)) << c.what;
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
