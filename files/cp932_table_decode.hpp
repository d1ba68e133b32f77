// SPDX-License-Identifier: MIT
// CP932 to UTF-8 without iconv, through a table compiled in
// (files/cp932_utf8_table.inc, made from glibc's iconv by
// assets/gen/make_cp932_utf8_table.cpp). It is the converter of the browser
// build, whose C library has no CP932; every build compiles it, so that the
// Linux tests hold it to the iconv converter on every one- and two-byte
// sequence.
#ifndef KUVELA_FILES_CP932_TABLE_DECODE_HPP
#define KUVELA_FILES_CP932_TABLE_DECODE_HPP

#include <string>
#include <string_view>

namespace kuvela {

// As Cp932ToUtf8 (files/cp932_text.hpp) of the Linux build, byte for byte:
// a byte that does not start a valid CP932 character (a stray trail byte,
// 0x80, 0xA0, 0xFD to 0xFF, a lead byte with a trail that makes no
// character, a lead byte cut off at the end) becomes one U+FFFD and the
// conversion goes on with the next byte.
std::string Cp932ToUtf8ByTable(std::string_view cp932);

}  // namespace kuvela

#endif  // KUVELA_FILES_CP932_TABLE_DECODE_HPP
