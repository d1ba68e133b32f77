// Judge cases written as diagrams: rows of ". . B W" (blanks between the
// points are for the reader and are dropped); rows and columns left out are
// empty.
#ifndef KUVELA_TESTS_TOOLS_JUDGE_CASE_TEXT_HPP
#define KUVELA_TESTS_TOOLS_JUDGE_CASE_TEXT_HPP

#include <string>
#include <vector>

namespace kuvela::testing {

inline std::string CaseText(const std::vector<std::string>& rows, const std::string& move_line) {
  std::string text;
  for (std::size_t y = 0; y < 15; ++y) {
    std::string row;
    if (y < rows.size()) {
      for (char c : rows[y]) {
        if (c != ' ') row += c;
      }
    }
    row.resize(15, '.');
    text += row + "\n";
  }
  return text + move_line + "\n";
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_TOOLS_JUDGE_CASE_TEXT_HPP
