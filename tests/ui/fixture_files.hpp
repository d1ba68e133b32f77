// Real files for the window tests: a temporary folder and a small problem
// collection with its progress file.
#ifndef KUVELA_TESTS_UI_FIXTURE_FILES_HPP
#define KUVELA_TESTS_UI_FIXTURE_FILES_HPP

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kuvela::testing {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/kuvela-ui-XXXXXX";
    if (mkdtemp(tmpl)) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteLines(const std::filesystem::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p, std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `count` problems, each with the author "A" and the stones
//   row 8:  . . . . . . O X X . . . . . .
//   row 9:  . . . . . . . X . . . . . . .
inline void WriteCollection(const std::filesystem::path& dir, int count) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) {
    lines.push_back("No." + std::to_string(k) + "[A]");
    lines.push_back("note" + std::to_string(k));
    lines.push_back("hint" + std::to_string(k));
    for (int y = 1; y <= 15; ++y) {
      std::string row;
      for (int x = 1; x <= 15; ++x) {
        const char* cell = "000";
        if (y == 8 && x == 7) cell = "002";
        if ((y == 8 && (x == 8 || x == 9)) || (y == 9 && x == 8)) cell = "001";
        row += cell;
      }
      lines.push_back(row);
    }
  }
  WriteLines(dir / "kuvela31.PZL", lines);
}

// Sound on, nothing solved.
inline void WriteProgress(const std::filesystem::path& dir, int count) {
  std::vector<std::string> lines(static_cast<size_t>(count) + 1, "--------");
  WriteLines(dir / "kuvela31.DAT", lines);
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_UI_FIXTURE_FILES_HPP
