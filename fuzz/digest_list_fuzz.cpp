// SPDX-License-Identifier: MIT
// ReadDigestList on arbitrary bytes, checked against a plain model of
// sha256sum's lines: a digest (64 lowercase hexadecimal digits) at the head
// of a line, whatever follows it; '#' lines and every other line skipped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/play_folder.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

bool IsDigestHead(const std::string& line) {
  if (line.size() < 64) return false;
  for (std::size_t i = 0; i < 64; ++i) {
    const char c = line[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kuvela::fuzz::MemoryFile file;
  const std::string& path = file.Hold(data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> expected;
  std::string line;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i == size || bytes[i] == '\n') {
      if (IsDigestHead(line)) expected.push_back(line.substr(0, 64));
      line.clear();
    } else {
      line += bytes[i];
    }
  }
  const std::vector<std::string> read = kuvela::ReadDigestList(path);
  KUVELA_FUZZ_CHECK(read == expected);
  return 0;
}
