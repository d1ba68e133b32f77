// SPDX-License-Identifier: MIT
#include "files/whole_file.hpp"

#include <cstdio>

namespace kuvela {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, OpenRefusal* why,
                   std::uintmax_t max_bytes) {
  OpenRefusal refusal = OpenRefusal::kNone;
  std::FILE* f = OpenRegularFile(path.string(), refusal, max_bytes);
  if (why) *why = refusal;
  if (!f) return false;
  bytes.clear();
  char buffer[65536];
  std::size_t n;
  // A file that grows while it is read is held to the limit all the same.
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (bytes.size() + n > max_bytes) {
      ok = false;
      if (why) *why = OpenRefusal::kTooLarge;
      break;
    }
    bytes.append(buffer, n);
  }
  ok = ok && !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

}  // namespace kuvela
