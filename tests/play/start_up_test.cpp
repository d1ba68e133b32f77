// SPDX-License-Identifier: MIT
// What a start decides the same way on every front end: the window's
// caption for each set, and which set a play folder belongs to.
#include "play/start_up.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/hex_bytes.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::HexBytes;

// The basic set keeps the caption the program has always had; every other
// set's window says which set it is ("KuvelaVer3.1 中級"), in CP932.
TEST(StartUp, EachSetsWindowIsNamedAfterTheSet) {
  const struct {
    const char* set;
    const char* hex;
  } cases[] = {
      {"intro", "4B7576656C61566572332E312093FC96E5"},
      {"basic", "4B7576656C61566572332E31"},
      {"mid", "4B7576656C61566572332E312092868B89"},
      {"hard", "4B7576656C61566572332E31208FE38B89"},
      {"expert", "4B7576656C61566572332E3120974C9269"},
      {"master", "4B7576656C61566572332E312096BC906C"},
  };
  ASSERT_EQ(std::size(cases), kBundledSets.size());
  for (const auto& c : cases) {
    const BundledSet* set = FindBundledSet(c.set);
    ASSERT_NE(set, nullptr) << c.set;
    EXPECT_EQ(HexBytes(WindowCaption(*set).c_str()), c.hex) << c.set;
  }
}

// The default set's play folder is the top one; each other set's is its
// folder inside it, found again by any name of the same folder.
TEST(StartUp, APlayFolderNamesItsSet) {
  testing::TempFolder temp;
  const fs::path base = temp.path() / "kuvela";
  for (const BundledSet& set : kBundledSets) fs::create_directories(SetPlayFolder(base, set));
  fs::create_directories(temp.path() / "elsewhere");
  fs::create_symlink(base / "mid", temp.path() / "link");

  EXPECT_EQ(SetPlayFolder(base, kDefaultSet), base);
  EXPECT_EQ(SetPlayFolder(base, *FindBundledSet("hard")), base / "hard");
  const struct {
    fs::path here;
    const char* strict;  // the set found, "" for none
  } cases[] = {
      {base, "basic"},
      {base / "intro", "intro"},
      {base / "mid" / ".", "mid"},
      {temp.path() / "link", "mid"},
      {base / "master", "master"},
      {temp.path() / "elsewhere", ""},
      {base / "missing", ""},
  };
  for (const auto& c : cases) {
    const BundledSet* strict = SetOfPlayFolder(c.here, base, true);
    EXPECT_EQ(strict ? std::string(strict->name) : "", c.strict) << c.here;
    const BundledSet* loose = SetOfPlayFolder(c.here, base, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->name, *c.strict ? c.strict : "basic") << c.here;
  }
  // No base (no home folder): every folder is the default set's, or none.
  EXPECT_EQ(SetOfPlayFolder(base / "mid", "", true), nullptr);
}

}  // namespace
}  // namespace kuvela
