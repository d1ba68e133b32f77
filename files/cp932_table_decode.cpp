// SPDX-License-Identifier: MIT
#include "files/cp932_table_decode.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kuvela {
namespace {

constexpr std::uint16_t kTable[] = {
#include "files/cp932_utf8_table.inc"
};

// The table's layout (see its generator): the single bytes first, then the
// trail bytes of each lead byte.
constexpr std::uint16_t kRejected = 0x0000;
constexpr std::uint16_t kLead = 0x0001;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kLastTrail = 0xFC;
constexpr std::size_t kSingles = 128;
constexpr std::size_t kTrails = kLastTrail - kFirstTrail + 1;

// For each byte from 0x80, where its trail bytes' entries start (for a lead
// byte; 0 for any other).
constexpr std::array<std::size_t, kSingles> kLeadRows = [] {
  std::array<std::size_t, kSingles> rows{};
  std::size_t next = kSingles;
  for (std::size_t i = 0; i < kSingles; ++i) {
    if (kTable[i] == kLead) {
      rows[i] = next;
      next += kTrails;
    }
  }
  return rows;
}();

constexpr std::size_t LeadCount() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < kSingles; ++i) n += kTable[i] == kLead ? 1 : 0;
  return n;
}
static_assert(std::size(kTable) == kSingles + LeadCount() * kTrails,
              "cp932_utf8_table.inc: one row of trail bytes for each lead byte");

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Cp932ToUtf8ByTable(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size() + cp932.size() / 2);
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t c = kTable[b - 0x80];
    std::size_t length = 1;
    if (c == kLead) {
      c = kRejected;
      if (i + 1 < cp932.size()) {
        const auto trail = static_cast<unsigned char>(cp932[i + 1]);
        if (trail >= kFirstTrail && trail <= kLastTrail) {
          c = kTable[kLeadRows[b - 0x80] + (trail - kFirstTrail)];
          length = 2;
        }
      }
    }
    if (c == kRejected) {
      c = 0xFFFD;
      length = 1;  // the next byte starts afresh
    }
    AppendUtf8(out, c);
    i += length;
  }
  return out;
}

}  // namespace kuvela
