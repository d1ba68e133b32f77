// SPDX-License-Identifier: MIT
// Where the single-instance lock lives and when it is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/single_copy.hpp"
#include "fixture_files.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(InstanceLock, FolderIsPrivateAndNeverASymlink) {
  TempFolder base;  // 0700 and ours, as TempFolder makes it
  const std::string fallback = base.str() + "/kuvela-fallback";

  EXPECT_EQ(ChooseLockFolder(base.str().c_str(), fallback), base.str());
  EXPECT_FALSE(fs::exists(fallback)) << "the runtime folder needs no fallback";

  // No runtime folder, a relative one, or one open to others: the fallback,
  // created private.
  for (const char* runtime : {static_cast<const char*>(nullptr), "relative/dir", "/tmp"}) {
    fs::remove_all(fallback);
    EXPECT_EQ(ChooseLockFolder(runtime, fallback), fallback) << (runtime ? runtime : "unset");
    struct stat st {};
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }

  // A fallback planted as a symlink (even to a private folder of ours), or
  // open to others, is refused: the program then runs without the guard.
  fs::remove_all(fallback);
  fs::create_directory_symlink(base.path(), fallback);
  EXPECT_EQ(ChooseLockFolder(nullptr, fallback), "");
  EXPECT_EQ(AcquireLockIn(ChooseLockFolder(nullptr, fallback), "Kuvela30"),
            LockResult::Unavailable);
  fs::remove(fallback);
  fs::create_directory(fallback);
  chmod(fallback.c_str(), 0755);
  EXPECT_EQ(ChooseLockFolder(nullptr, fallback), "");
  if (getuid() == 0) {
    // Owned by somebody else.
    chmod(fallback.c_str(), 0700);
    ASSERT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
    EXPECT_EQ(ChooseLockFolder(nullptr, fallback), "");
  }
}

TEST(InstanceLock, SecondHolderIsRefusedAndAPlantedSymlinkIsNotFollowed) {
  TempFolder folder;
  EXPECT_EQ(AcquireLockIn(folder.str(), "Kuvela30"), LockResult::Acquired);
  // A second open of the same lock file, as a second copy would make.
  EXPECT_EQ(AcquireLockIn(folder.str(), "Kuvela30"), LockResult::HeldElsewhere);

  const fs::path target = folder.path() / "target";
  fs::create_symlink(target, folder.path() / "Other.lock");
  EXPECT_EQ(AcquireLockIn(folder.str(), "Other"), LockResult::Unavailable);
  EXPECT_FALSE(fs::exists(target));
}

TEST(InstanceLock, PlayFolderIsHeldOnceByWhateverPathAndLeavesNoFile) {
  TempFolder folder, elsewhere;
  EXPECT_EQ(AcquireFolderLock(folder.str()), LockResult::Acquired);
  EXPECT_EQ(AcquireFolderLock(folder.str() + "/."), LockResult::HeldElsewhere);
  const fs::path link = elsewhere.path() / "play";
  fs::create_directory_symlink(folder.path(), link);
  EXPECT_EQ(AcquireFolderLock(link.string()), LockResult::HeldElsewhere);
  EXPECT_TRUE(fs::is_empty(folder.path()));

  EXPECT_EQ(AcquireFolderLock((elsewhere.path() / "missing").string()), LockResult::Unavailable);
  testing::WriteLines(elsewhere.path() / "file", {"x"});
  EXPECT_EQ(AcquireFolderLock((elsewhere.path() / "file").string()), LockResult::Unavailable);
}

}  // namespace
}  // namespace kuvela
