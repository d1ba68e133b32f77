// SPDX-License-Identifier: MIT
#include "ui/text.hpp"

#include <string>

#include "files/cp932_text.hpp"

namespace kuvela {

QString FromCp932(std::string_view bytes) {
  const std::string utf8 = Cp932ToUtf8(bytes);
  // The length is passed explicitly, so a zero byte within the text does not end it.
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace kuvela
