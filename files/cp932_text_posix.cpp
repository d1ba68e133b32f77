// SPDX-License-Identifier: MIT
// The CP932 converter on glibc: iconv for the conversion, the environment's
// locale for the terminal's encoding.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>

#include "files/cp932_text.hpp"

namespace kuvela {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

// The bytes of the character that starts `in`: one for CP932, where a
// rejected byte is passed over on its own; a lead byte and its continuation
// bytes for UTF-8.
using UnitLength = std::size_t (*)(std::string_view in);

std::size_t OneByte(std::string_view) { return 1; }

std::size_t Utf8Character(std::string_view in) {
  std::size_t n = 1;
  while (n < in.size() && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Converts all of `in`; each character the conversion rejects (not valid in
// `from`, cut off at the end, or without a form in `to`) is passed over and
// `replacement` written in its place. Without the conversion (an iconv
// without these codesets) ASCII passes and every other byte is replaced.
std::string Convert(const char* to, const char* from, std::string_view in, UnitLength unit,
                    std::string_view replacement) {
  std::string out;
  // One descriptor per call: the converter may be used from any thread, and
  // glibc caches the conversion modules, so opening costs little.
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t i = 0; i < in.size();) {
      if (static_cast<unsigned char>(in[i]) < 0x80) {
        out += in[i++];
      } else {
        out += replacement;
        i += unit(in.substr(i));
      }
    }
    return out;
  }
  char buffer[256];
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut off at the end.
    const std::size_t skip = unit(std::string_view(src, srcLeft));
    out += replacement;
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

// The codeset name of the environment's locale, "UTF-8", "EUC-JP", ...; the
// C locale's ASCII when the environment names no usable locale.
std::string LocaleCodeset() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return "ANSI_X3.4-1968";
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, OneByte, kReplacementUtf8);
}

std::string Cp932ToLocale(std::string_view cp932) {
  const std::string codeset = LocaleCodeset();
  const std::string utf8 = Cp932ToUtf8(cp932);
  if (codeset == "UTF-8") return utf8;
  return Convert(codeset.c_str(), "UTF-8", utf8, Utf8Character, "?");
}

}  // namespace kuvela
