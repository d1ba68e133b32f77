#include "ui/text.hpp"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace kuvela {
namespace {

// One converter for the whole run: the window layer runs on one thread.
iconv_t Converter() {
  static const iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

}  // namespace

QString FromCp932(std::string_view bytes) {
  const iconv_t cd = Converter();
  if (cd == reinterpret_cast<iconv_t>(-1))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  iconv(cd, nullptr, nullptr, nullptr, nullptr);

  std::string utf8;
  char buffer[256];
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
    utf8.append(buffer, static_cast<size_t>(out - buffer));
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or a truncated lead byte at the end (EINVAL): one byte becomes
    // one replacement character.
    utf8 += "\xEF\xBF\xBD";
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace kuvela
