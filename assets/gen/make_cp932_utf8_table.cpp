// SPDX-License-Identifier: MIT
// Writes the CP932 to Unicode table of the converter that needs no iconv
// (files/cp932_table_decode.cpp, the browser build's converter). glibc's
// iconv decides every entry, the converter of the Linux build, so both
// builds show every file alike, its damaged bytes included. Run by hand;
// the output is committed as files/cp932_utf8_table.inc.
//
//   make_cp932_utf8_table OUT.inc
//
// The table is 128 entries for the bytes 0x80 to 0xFF on their own (the
// code point, kRejected or kLead), then, for each lead byte in ascending
// order, one entry for each trail byte from 0x40 to 0xFC (the code point of
// the pair, or kRejected). The generator stops when glibc does anything the
// table cannot say: ASCII not passed unchanged, a character beyond the
// Basic Multilingual Plane or more than one for a sequence, a pair with a
// trail outside 0x40 to 0xFC, a lead byte that is also a character.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kRejected = 0x0000;
constexpr std::uint16_t kLead = 0x0001;
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;

enum class Outcome { Converted, Rejected, CutOff };

struct Result {
  Outcome outcome;
  std::u32string text;  // the characters, when converted
};

// The one code point at the start of `utf8`, or U+FFFFFFFF for anything
// but exactly one well-formed character.
char32_t OnlyCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0xFFFFFFFF;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  char32_t c = 0;
  std::size_t n = 0;
  if (b(0) < 0x80) {
    c = b(0);
    n = 1;
  } else if ((b(0) & 0xE0) == 0xC0) {
    c = b(0) & 0x1F;
    n = 2;
  } else if ((b(0) & 0xF0) == 0xE0) {
    c = b(0) & 0x0F;
    n = 3;
  } else if ((b(0) & 0xF8) == 0xF0) {
    c = b(0) & 0x07;
    n = 4;
  } else {
    return 0xFFFFFFFF;
  }
  if (utf8.size() != n) return 0xFFFFFFFF;
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0xFFFFFFFF;
    c = c << 6 | (b(i) & 0x3F);
  }
  return c;
}

// What iconv makes of exactly the bytes `in`: one character that takes all
// of them, a rejection at the first byte, or a sequence cut off at the end.
// Anything else (a part taken, several characters) is reported as
// Converted with an impossible code point, which the caller refuses.
Result Decode(iconv_t cd, const std::string& in) {
  std::string copy = in;
  char out[16];
  char* in_p = copy.data();
  std::size_t in_left = copy.size();
  char* out_p = out;
  std::size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const std::size_t rc = iconv(cd, &in_p, &in_left, &out_p, &out_left);
  if (rc == static_cast<std::size_t>(-1)) {
    if (in_left != in.size() || out_p != out) return {Outcome::Converted, {0xFFFFFFFF}};
    if (errno == EILSEQ) return {Outcome::Rejected, {}};
    if (errno == EINVAL) return {Outcome::CutOff, {}};
    return {Outcome::Converted, {0xFFFFFFFF}};
  }
  if (in_left != 0) return {Outcome::Converted, {0xFFFFFFFF}};
  return {Outcome::Converted,
          {OnlyCodePoint(std::string(out, static_cast<std::size_t>(out_p - out)))}};
}

bool FitsAnEntry(char32_t c) { return c > kLead && c <= 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF); }

int Fail(const char* what, int b1, int b2) {
  std::fprintf(stderr, "make_cp932_utf8_table: %s: %02X %02X\n", what, b1, b2);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_cp932_utf8_table OUT.inc\n");
    return 2;
  }
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::perror("make_cp932_utf8_table: iconv_open CP932");
    return 1;
  }
  // The converter passes ASCII through without a look-up.
  for (int b = 0; b < 0x80; ++b) {
    const Result r = Decode(cd, std::string(1, static_cast<char>(b)));
    if (r.outcome != Outcome::Converted || r.text != std::u32string(1, static_cast<char32_t>(b)))
      return Fail("an ASCII byte is not its own character", b, -1);
  }
  std::vector<std::uint16_t> entries;
  std::vector<int> leads;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const Result r = Decode(cd, std::string(1, static_cast<char>(b)));
    if (r.outcome == Outcome::Rejected) {
      entries.push_back(kRejected);
    } else if (r.outcome == Outcome::CutOff) {
      entries.push_back(kLead);
      leads.push_back(b);
    } else if (r.text.size() == 1 && FitsAnEntry(r.text[0])) {
      entries.push_back(static_cast<std::uint16_t>(r.text[0]));
    } else {
      return Fail("a single byte does not fit an entry", b, -1);
    }
  }
  for (int lead : leads) {
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const Result r = Decode(cd, std::string{static_cast<char>(lead), static_cast<char>(trail)});
      const bool inRange = trail >= kFirstTrail && trail <= kLastTrail;
      if (r.outcome == Outcome::Rejected) {
        if (inRange) entries.push_back(kRejected);
        continue;
      }
      if (r.outcome != Outcome::Converted || !inRange || r.text.size() != 1 ||
          !FitsAnEntry(r.text[0]))
        return Fail("a pair does not fit an entry", lead, trail);
      entries.push_back(static_cast<std::uint16_t>(r.text[0]));
    }
  }
  iconv_close(cd);

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated by assets/gen/make_cp932_utf8_table.cpp from glibc iconv (CP932\n"
         "// to UTF-8); do not edit. The bytes 0x80 to 0xFF on their own (code point,\n"
         "// 0x0000 rejected, 0x0001 lead byte), then for each lead byte, ascending,\n"
         "// the trail bytes 0x40 to 0xFC (code point, 0x0000 rejected).\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    char item[16];
    std::snprintf(item, sizeof item, "0x%04X,", static_cast<unsigned>(entries[i]));
    out << (i % 12 == 0 ? "" : " ") << item
        << (i % 12 == 11 || i + 1 == entries.size() ? "\n" : "");
  }
  return out ? 0 : 1;
}
