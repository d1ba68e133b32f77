// SPDX-License-Identifier: MIT
#include "files/cp932_text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/cp932_literal.hpp"
#include "cp932_cases.hpp"

namespace kuvela {
namespace {

using testing::Utf8;

TEST(Cp932ToUtf8, ConvertsAndReplacesEachBadByteOnce) {
  for (const testing::Cp932Case& c : testing::kCp932Cases)
    EXPECT_EQ(Cp932ToUtf8(c.cp932), Utf8(c.utf8)) << c.what;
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
