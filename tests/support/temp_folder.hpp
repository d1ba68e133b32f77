// SPDX-License-Identifier: MIT
// Real files for tests: a fresh folder under the system's temporary folder,
// removed with all it holds when the object goes.
#ifndef KUVELA_TESTS_SUPPORT_TEMP_FOLDER_HPP
#define KUVELA_TESTS_SUPPORT_TEMP_FOLDER_HPP

#include <filesystem>
#include <string>
#include <vector>

namespace kuvela::testing {

class TempFolder {
 public:
  // The folder is named after `prefix`, and only its owner may use it, as
  // mkdtemp makes it. Throws when it cannot be made.
  explicit TempFolder(const std::string& prefix = "kuvela-test");
  // Restores the owner's permissions first, so that a test may take them
  // away from anything inside.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A temporary folder that is the working directory while the object lives,
// for code that uses fixed file names in the working directory.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& prefix = "kuvela-test");
  ~WorkingFolder();

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::filesystem::path previous_;
};

// Names of the folder's entries, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& where = ".");

// Byte-exact file access.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);
// Each line followed by CR LF, as the program's files have them.
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_TEMP_FOLDER_HPP
