// SPDX-License-Identifier: MIT
// The CP932 converter on Windows: code page 932 named explicitly, so the
// texts come out the same whatever the system's ANSI code page is, and the
// console's output code page for the terminal's encoding.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "files/cp932_text.hpp"

namespace kuvela {
namespace {

constexpr UINT kCp932 = 932;

std::string FromWide(const std::wstring& wide, UINT codepage) {
  if (wide.empty()) return {};
  const int wide_size = static_cast<int>(wide.size());
  // UTF-8 reaches every character; other code pages show '?' where they
  // cannot.
  const char kDefault[] = "?";
  const bool utf8 = codepage == CP_UTF8;
  const int size = ::WideCharToMultiByte(codepage, 0, wide.data(), wide_size, nullptr, 0,
                                         utf8 ? nullptr : kDefault, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(codepage, 0, wide.data(), wide_size, out.data(), size,
                        utf8 ? nullptr : kDefault, nullptr);
  return out;
}

}  // namespace

// Code page 932 also maps 0x80, 0xA0 and 0xFD to 0xFF to single characters
// of its own; they are no JIS characters, and glibc's CP932 rejects them, so
// they are rejected here too, and both platforms show a file alike.
std::wstring Cp932ToWide(std::string_view cp932) {
  std::wstring out;
  out.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size();) {
    const unsigned char b = static_cast<unsigned char>(cp932[i]);
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    const bool kana = b >= 0xA1 && b <= 0xDF;
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const int length = kana ? 1 : (lead && i + 1 < cp932.size() ? 2 : 0);
    wchar_t wide[2];
    const int n = length == 0 ? 0
                              : ::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS,
                                                      cp932.data() + i, length, wide, 2);
    if (n == 1) {
      out += wide[0];
      i += static_cast<std::size_t>(length);
    } else {
      out += L'\xFFFD';
      ++i;
    }
  }
  return out;
}

std::string Cp932ToUtf8(std::string_view cp932) { return FromWide(Cp932ToWide(cp932), CP_UTF8); }

// A console shows text in its output code page; without a console (output
// to a file or a pipe) the ANSI code page is what a reader would assume.
std::string Cp932ToLocale(std::string_view cp932) {
  UINT codepage = ::GetConsoleOutputCP();
  if (codepage == 0) codepage = ::GetACP();
  const std::wstring wide = Cp932ToWide(cp932);
  if (codepage != CP_UTF8) {
    // U+FFFD has no form in a code page such as 932 or 1252: a bad byte
    // shows as '?' there, as a character the code page lacks does.
    std::wstring shown = wide;
    for (wchar_t& c : shown) {
      if (c == L'\xFFFD') c = L'?';
    }
    return FromWide(shown, codepage);
  }
  return FromWide(wide, codepage);
}

}  // namespace kuvela
