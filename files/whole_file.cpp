// SPDX-License-Identifier: MIT
#include "files/whole_file.hpp"

#include <cstdio>

namespace kuvela {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

}  // namespace kuvela
