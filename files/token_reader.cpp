// SPDX-License-Identifier: MIT
#include "files/token_reader.hpp"

namespace kuvela {

namespace {
// Next builds tokens from the bytes Get hands it one at a time; Get alone refills buf_ and
// filters, so a token may span two chunks unnoticed.
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kEndOfText = 0x1A;
}  // namespace

int TokenReader::Get() {
  for (;;) {
    // done_ stays set, so bytes left in buf_ after 0x1A are never delivered.
    if (done_) return -1;
    if (pos_ == len_) {
      len_ = std::fread(buf_, 1, sizeof buf_, stream_);
      pos_ = 0;
      if (len_ == 0) {
        error_ = std::ferror(stream_) != 0;
        done_ = true;
        return -1;
      }
    }
    const unsigned char c = buf_[pos_++];
    if (c == kCr) continue;
    if (c == kEndOfText) {
      done_ = true;
      return -1;
    }
    // c is unsigned, so byte 0xFF returns 255, distinct from -1.
    return c;
  }
}

TokenReader::Result TokenReader::Next(std::string& token, std::size_t limit) {
  token.clear();
  int c = Get();
  while (c >= 0 && IsTokenSpace(static_cast<unsigned char>(c))) c = Get();
  if (c < 0) return error_ ? Result::kError : Result::kEnd;
  while (c >= 0 && !IsTokenSpace(static_cast<unsigned char>(c))) {
    token.push_back(static_cast<char>(c));
    // With limit 11 the twelfth byte returns here, and another Next would resume right after it.
    if (token.size() > limit) return Result::kTooLong;
    c = Get();
  }
  // A read error in the middle of a token leaves the token unreliable.
  if (error_) return Result::kError;
  return token.size() > limit ? Result::kTooLong : Result::kToken;
}

}  // namespace kuvela
