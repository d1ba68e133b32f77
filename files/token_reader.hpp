// SPDX-License-Identifier: MIT
// The token reader shared by the problem and progress files: formatted "%s"
// input in text mode, as the files were first written for.
//
// Text mode here means: every CR byte is dropped before anything else looks
// at the bytes (so "ab<CR>cd" is the one token "abcd"), and the first 0x1A
// byte ends the content for good. A token is a maximal run of bytes other
// than blank, tab, LF, VT, FF and CR; a NUL byte is an ordinary token byte.
//
// The file is read in fixed-size chunks and a token is collected only up to
// its limit + 1 bytes, so memory stays bounded whatever the input holds.
#ifndef KUVELA_FILES_TOKEN_READER_HPP
#define KUVELA_FILES_TOKEN_READER_HPP

#include <cstddef>
#include <cstdio>
#include <string>

namespace kuvela {

class TokenReader {
 public:
  enum class Result {
    kToken,    // a token of at most `limit` bytes is in `token`
    kTooLong,  // the token was longer than `limit`; `token` holds limit + 1 bytes
    kEnd,      // no further token: only whitespace (or nothing) before the end
    kError,    // the stream reported a read error
  };

  // Does not take ownership; the caller closes the stream.
  explicit TokenReader(std::FILE* stream) : stream_(stream) {}

  // Reads the next token. Reading stops at the byte that makes a token too
  // long: both files are bad from there on, and a source that never ends
  // (a link to /dev/zero, a FIFO) must not keep the loader reading.
  Result Next(std::string& token, std::size_t limit);

 private:
  // The next content byte, or -1 at the end of the content (0x1A, end of
  // file or a read error; error_ tells them apart).
  int Get();
  std::FILE* stream_;
  unsigned char buf_[8192];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool done_ = false;
  bool error_ = false;
};

// Whitespace as "%s" input sees it in the C locale.
constexpr bool IsTokenSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace kuvela

#endif  // KUVELA_FILES_TOKEN_READER_HPP
