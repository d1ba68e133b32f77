// SPDX-License-Identifier: MIT
// The program's texts are CP932 bytes: it compares and cuts them byte by
// byte, and writes them to files that other programs read as CP932. The
// sources spell them in UTF-8, and "正解済み"_cp932 turns such a literal into
// its CP932 bytes while compiling (here the 8 bytes 90 B3 89 F0 8D CF 82 DD),
// as a NUL-terminated constant in static storage, so any C++20 compiler
// builds the program with the same bytes.
//
// A character that CP932 cannot encode, or a literal that is not UTF-8 (a
// \x escape that spells a CP932 byte, say), stops the compilation: a text
// must never lose a character to a '?' unnoticed. Code outside namespace
// kuvela takes the operator with `using kuvela::operator""_cp932;`.
//
// The cost while compiling is small: the table adds about 25 ms to a source
// that includes it, and a text of a dozen characters about 0.3 ms with
// GCC 12 (1.5 ms with clang 14).
#ifndef KUVELA_CORE_CP932_LITERAL_HPP
#define KUVELA_CORE_CP932_LITERAL_HPP

#include <cstddef>
#include <cstdint>

namespace kuvela {
namespace cp932_literal {

// Made from glibc's iconv by assets/gen/make_cp932_table.cpp, so that the
// bytes are those GCC's own conversion to CP932 gave.
inline constexpr std::uint32_t kTable[] = {
#include "core/cp932_table.inc"
};

// Never defined: the conversion calls them only for a literal it refuses,
// and a call of a function that is not constexpr ends the constant
// evaluation with a message that names it.
void LiteralIsNotUtf8();
void CharacterHasNoCp932Form();

// The CP932 code of a code point above U+007F (one byte, or lead byte * 256
// + trail byte), or 0 when it has none.
constexpr std::uint32_t Cp932Code(char32_t c) {
  std::size_t lo = 0, hi = sizeof kTable / sizeof kTable[0];
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const char32_t at = kTable[mid] >> 16;
    if (at == c) return kTable[mid] & 0xFFFF;
    if (at < c) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return 0;
}

// The literal as written, in a form that can be a template argument.
template <std::size_t N>
struct Utf8 {
  char bytes[N] = {};

  consteval Utf8(const char (&utf8)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = utf8[i];
  }
};

template <std::size_t N>
struct Bytes {
  char bytes[N] = {};
};

// The literal's CP932 bytes, then NULs to the end; CP932 never needs more
// bytes than UTF-8 for the same text.
template <std::size_t N>
consteval Bytes<N> Convert(const Utf8<N>& text) {
  const char* const utf8 = text.bytes;
  Bytes<N> cp932;
  std::size_t out = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    const unsigned lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      cp932.bytes[out++] = utf8[i++];
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length >= N) LiteralIsNotUtf8();
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) LiteralIsNotUtf8();
      c = c << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
      LiteralIsNotUtf8();
    const std::uint32_t code = Cp932Code(c);
    if (code == 0) CharacterHasNoCp932Form();
    if (code > 0xFF) cp932.bytes[out++] = static_cast<char>(code >> 8);
    cp932.bytes[out++] = static_cast<char>(code & 0xFF);
    i += length;
  }
  return cp932;
}

// One object per distinct text, shared by every use of it in the program.
template <Utf8 S>
inline constexpr Bytes<sizeof S.bytes> kBytes = Convert(S);

}  // namespace cp932_literal

template <cp932_literal::Utf8 S>
consteval const char* operator""_cp932() {
  return cp932_literal::kBytes<S>.bytes;
}

// The solved mark's first half, the bytes every progress file holds.
static_assert([] {
  const char* const p = "正解"_cp932;
  const unsigned char want[] = {0x90, 0xB3, 0x89, 0xF0, 0};
  for (int i = 0; i < 5; ++i)
    if (static_cast<unsigned char>(p[i]) != want[i]) return false;
  return true;
}());

}  // namespace kuvela

#endif  // KUVELA_CORE_CP932_LITERAL_HPP
