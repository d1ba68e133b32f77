// SPDX-License-Identifier: MIT
#include "play/texts.hpp"

#include "play/message_box.hpp"

namespace kuvela {

const char* BoxButtonLabel(int answer) {
  switch (answer) {
    case IDOK:
      return "OK";
    case IDYES:
      return "はい(&Y)"_cp932;
    case IDNO:
      return "いいえ(&N)"_cp932;
    case IDCANCEL:
      return "キャンセル"_cp932;
    default:
      return nullptr;
  }
}

std::string GothicFace(const std::function<bool(const std::string& face)>& installed) {
  const std::string faces[] = {texts::kGothicFamily, "MS PGothic", "Yu Gothic UI", "Meiryo UI",
                               "IPAPGothic"};
  for (const std::string& face : faces)
    if (installed(face)) return face;
  return faces[0];
}

}  // namespace kuvela
