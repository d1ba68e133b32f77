// SPDX-License-Identifier: MIT
// Prints Cp932ToUtf8 of every one-byte and every two-byte sequence, one
// result a line, so that the converters of two platforms can be compared
// byte for byte (scripts/windows-test.sh). U+FFFD marks what a converter
// rejects, so the table shows the rejections too.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <string>

#include "files/cp932_text.hpp"

int main() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // no CR before each LF
#endif
  std::string out;
  for (int first = 0; first < 256; ++first) {
    const char one[1] = {static_cast<char>(first)};
    out += kuvela::Cp932ToUtf8(std::string_view(one, 1));
    out += '\n';
  }
  for (int first = 0x80; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char two[2] = {static_cast<char>(first), static_cast<char>(second)};
      out += kuvela::Cp932ToUtf8(std::string_view(two, 2));
      out += '\n';
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
