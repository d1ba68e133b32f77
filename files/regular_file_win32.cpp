// SPDX-License-Identifier: MIT
#include <windows.h>
// After windows.h:
#include <io.h>

#include "files/regular_file.hpp"

namespace kuvela {

std::FILE* OpenRegularFile(const std::string& path, OpenRefusal& why, std::uintmax_t max_bytes) {
  // Opening a pipe or a device by name does not block here; what it is
  // shows only once it is open.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = OpenRefusal::kCannotOpen;
    return nullptr;
  }
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
  LARGE_INTEGER size{};
  why = OpenRefusal::kNone;
  if (h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
    why = OpenRefusal::kNotRegular;
  } else if (static_cast<std::uintmax_t>(size.QuadPart) > max_bytes) {
    why = OpenRefusal::kTooLarge;
  }
  if (why == OpenRefusal::kNone) return f;
  std::fclose(f);
  return nullptr;
}

}  // namespace kuvela
