// Positions shared by the puzzle tests.
#ifndef KUVELA_TESTS_PUZZLE_FIXTURES_HPP
#define KUVELA_TESTS_PUZZLE_FIXTURES_HPP

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/collection.hpp"

namespace kuvela::puzzle::testing {

// B (11,5) is a four on the up-right diagonal, White must take (14,2); then
// (9,5) is a four in row 5 with a three on the diagonal through (8,6) and
// (6,8); (7,7) makes the straight four.
inline const std::vector<std::string> kFourThenFourThree = {
    ". . . . . . . . . . . . . . X", ". . . . . . . . . . . . . . .",
    ". . . . 9 . . . . . . . X . .", ". . . . . . . 9 . . . X . . .",
    ". . . . . . 9 X . . . X 9 . .", ". . . . . . . X . 9 . . . . .",
    ". . . . . . . . . . . . . . .", ". . . . . X . . . . . . . . .",
    ". . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . ."};

inline Problem FixtureProblem(int n = 1) {
  Problem p;
  p.heading = "No." + std::to_string(n) + "[test]";
  p.note = "note";
  p.hint = "hint";
  p.cells = CellsFromDiagram(kFourThenFourThree);
  return p;
}

// A fresh folder under the system's temporary directory, removed with the
// object.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/kuvela-puzzle-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace kuvela::puzzle::testing

#endif  // KUVELA_TESTS_PUZZLE_FIXTURES_HPP
