// SPDX-License-Identifier: MIT
// A second, deliberately plain reading of the files' token rules, used as
// the oracle of the fuzz targets: drop every CR, stop at the first 0x1A,
// split at blank, tab, LF, VT, FF and CR. It holds the whole input in memory,
// which is fine for fuzz inputs and would not be for the program.
#ifndef KUVELA_FUZZ_TOKENS_MODEL_HPP
#define KUVELA_FUZZ_TOKENS_MODEL_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kuvela::fuzz {

inline std::vector<std::string> ModelTokens(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> tokens;
  std::string current;
  bool in_token = false;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char c = data[i];
    if (c == 0x0D) continue;
    if (c == 0x1A) break;
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f';
    if (space) {
      if (in_token) tokens.push_back(current);
      current.clear();
      in_token = false;
    } else {
      current.push_back(static_cast<char>(c));
      in_token = true;
    }
  }
  if (in_token) tokens.push_back(current);
  return tokens;
}

}  // namespace kuvela::fuzz

#endif  // KUVELA_FUZZ_TOKENS_MODEL_HPP
