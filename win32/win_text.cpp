#include "win32/win_text.hpp"

#include "win32/win_api.hpp"

namespace kuvela {

namespace {
constexpr UINT kCp932 = 932;
}

std::wstring FromCp932(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int in = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(kCp932, 0, bytes.data(), in, nullptr, 0);
  if (n <= 0) return std::wstring(bytes.begin(), bytes.end());
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(kCp932, 0, bytes.data(), in, out.data(), n);
  return out;
}

}  // namespace kuvela
