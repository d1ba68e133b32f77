// SPDX-License-Identifier: MIT
// A text's bytes as upper-case hexadecimal, two digits a byte: "正解"_cp932
// is "90B389F0".
#ifndef KUVELA_TESTS_SUPPORT_HEX_BYTES_HPP
#define KUVELA_TESTS_SUPPORT_HEX_BYTES_HPP

#include <cstdio>
#include <string>

namespace kuvela::testing {

inline std::string HexBytes(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(*p));
    out += byte;
  }
  return out;
}

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_SUPPORT_HEX_BYTES_HPP
