// Helpers for the file tests: a fresh working directory per test, byte-exact
// file access, a FileHost that records what the file routines ask of the
// window, and problem records drawn as board diagrams.
#ifndef KUVELA_TESTS_FILES_FILES_TEST_SUPPORT_HPP
#define KUVELA_TESTS_FILES_FILES_TEST_SUPPORT_HPP

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_host.hpp"
#include "support/child_process.hpp"

namespace kuvela::testing {

struct ProcessEnded : std::runtime_error {
  ProcessEnded() : std::runtime_error("process ended") {}
};

// Log lines: "sound on", "sound off", "message <caption>|<flags>|<text>",
// "exit".
class RecordingHost : public FileHost {
 public:
  bool sound = true;  // the window's ON item starts checked
  std::vector<std::string> log;

  bool SoundOn() const override { return sound; }
  void SetSoundOn(bool on) override {
    sound = on;
    log.push_back(on ? "sound on" : "sound off");
  }
  int MessageBox(const std::string& text, const std::string& caption,
                 unsigned flags) override {
    log.push_back("message " + caption + "|" + std::to_string(flags) + "|" + text);
    return IDOK;
  }
  [[noreturn]] void EndProcess() override {
    log.push_back("exit");
    throw ProcessEnded();
  }
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every test runs in a fresh empty directory, since the loader uses fixed
// names in the working directory.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kuvela-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Readable by everyone, for the tests that drop root in a child.
    std::filesystem::permissions(dir_, std::filesystem::perms(0755));
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_, ec)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  // Names of the directory's entries, sorted.
  std::vector<std::string> Entries(const std::filesystem::path& where = ".") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_;
  std::filesystem::path old_cwd_;
};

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
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < r.output.size(); ++i) {
    if (r.output[i] == '\n') {
      lines.push_back(r.output.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

// A board row written as a diagram, one character per column: '.' 000,
// 'B' 001, 'W' 002, 'A' 009 (a problem's white stone); columns left out at
// the right are empty. Gives the 45-byte row token.
inline std::string RowToken(const std::string& diagram) {
  std::string row;
  for (char c : diagram) {
    if (c == ' ') continue;
    row += c == 'B' ? "001" : c == 'W' ? "002" : c == 'A' ? "009" : "000";
  }
  row.resize(45, '0');
  return row;
}

inline const std::string kEmptyRow(45, '0');

// One record, one token per line, CR LF line ends.
inline std::string Record(const std::string& heading, const std::string& note,
                          const std::string& hint, const std::vector<std::string>& rows) {
  std::string text = heading + "\r\n" + note + "\r\n" + hint + "\r\n";
  for (int y = 0; y < 15; ++y) {
    text += (y < static_cast<int>(rows.size()) ? rows[y] : kEmptyRow) + "\r\n";
  }
  return text;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_FILES_FILES_TEST_SUPPORT_HPP
