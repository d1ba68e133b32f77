// SPDX-License-Identifier: MIT
// Helpers for the file tests: a fresh working directory per test and a
// child that may drop root; the rest is the test kit's.
#ifndef KUVELA_TESTS_FILES_FILES_TEST_SUPPORT_HPP
#define KUVELA_TESTS_FILES_FILES_TEST_SUPPORT_HPP

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include "support/child_process.hpp"
#endif
#include "support/problem_record.hpp"
#include "support/temp_folder.hpp"

namespace kuvela::testing {

// Every test runs in a fresh empty directory, since the loader uses fixed
// names in the working directory.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<WorkingFolder>("kuvela-files");
    // Readable by everyone, for the tests that drop root in a child.
    std::filesystem::permissions(folder_->path(), std::filesystem::perms(0755));
  }
  void TearDown() override { folder_.reset(); }

  // Names of the directory's entries, sorted.
  std::vector<std::string> Entries(const std::filesystem::path& where = ".") const {
    return FolderEntries(where);
  }

  std::unique_ptr<WorkingFolder> folder_;
};

// POSIX only: fork and setuid.
#ifndef _WIN32
// Runs `body` in a forked child and hands back the lines it returned, so a
// test can change what only a whole process can change (user, file size
// limit) without touching the test runner. With drop_root, a root child
// becomes "nobody" first, so that file permissions bind it as they bind a
// user.
inline std::vector<std::string> InChild(const std::function<std::vector<std::string>()>& body,
                                        bool drop_root) {
  const ChildResult r = RunInChild([&] {
    if (drop_root && ::geteuid() == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    }
    std::string out;
    for (const auto& line : body()) out += line + "\n";
    return out;
  });
  if (!r.exited || r.code != 0 || r.output.rfind("exception: ", 0) == 0) {
    throw std::runtime_error("child failed (" + std::to_string(r.code) + "): " + r.output);
  }
  return Lines(r.output);
}
#endif

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_FILES_FILES_TEST_SUPPORT_HPP
