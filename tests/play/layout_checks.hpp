// SPDX-License-Identifier: MIT
// What the layout tests measure a layout with: boxes that may not overlap,
// and the longest texts each label is laid out for.
#ifndef KUVELA_TESTS_PLAY_LAYOUT_CHECKS_HPP
#define KUVELA_TESTS_PLAY_LAYOUT_CHECKS_HPP

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932_literal.hpp"
#include "core/text_width.hpp"
#include "play/form.hpp"
#include "play/texts.hpp"

namespace kuvela::testing::layout_checks {

struct Box {
  std::string what;
  int left, top, right, bottom;
};

inline bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline std::string Describe(const Box& b) {
  return b.what + " [" + std::to_string(b.left) + "," + std::to_string(b.right) + ") x [" +
         std::to_string(b.top) + "," + std::to_string(b.bottom) + ")";
}

// The widest of the texts in the font of `pixels` pixels.
inline int Widest(const std::vector<std::string>& texts, int pixels) {
  int w = 0;
  for (const std::string& t : texts) w = std::max(w, TextWidthAt(t, pixels));
  return w;
}

// The longest titles the bundled collections give Label1 (problem 109,
// solved, by their one author; unsolved, by none), and what the character
// says in Label2.
// (Named first: clang 14 crashes evaluating the literals inside the
// vector's initializer.)
inline constexpr const char* kSolvedTitle = "第109問:正解済み 自動生成 作"_cp932;
inline constexpr const char* kUnsolvedTitle = "第109問:-------- 作者不明"_cp932;
inline const std::vector<std::string> kTitles = {kSolvedTitle, kUnsolvedTitle};
inline std::vector<std::string> CharacterLines() {
  std::vector<std::string> out = {kPrompt};
  for (const char* line : texts::kCharacterLines) out.push_back(line);
  return out;
}

}  // namespace kuvela::testing::layout_checks

#endif  // KUVELA_TESTS_PLAY_LAYOUT_CHECKS_HPP
