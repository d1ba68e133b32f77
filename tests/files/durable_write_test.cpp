// SPDX-License-Identifier: MIT
// The durable write that may create its file (WriteWholeFileInOneStep),
// on the platform's real file system: a file it makes is a file like any
// other, which the program can read back and write again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/durable_replace.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;

TEST(DurableWrite, ANewFileGetsWhatFopenGivesAndTakesTheNextWrite) {
  testing::TempFolder temp;
  const fs::path made = temp.path() / "kuvela-set";
  ASSERT_EQ(WriteWholeFileInOneStep(made.string(), "mid\n"), 0);
  EXPECT_EQ(testing::ReadBytes(made), "mid\n");
  ASSERT_EQ(WriteWholeFileInOneStep(made.string(), "basic\n"), 0);
  EXPECT_EQ(testing::ReadBytes(made), "basic\n");

  const fs::path opened = temp.path() / "opened";
  std::FILE* f = std::fopen(opened.string().c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(fs::status(made).permissions(), fs::status(opened).permissions());
}

}  // namespace
}  // namespace kuvela
