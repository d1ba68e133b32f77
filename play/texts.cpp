// SPDX-License-Identifier: MIT
#include "play/texts.hpp"

#include "play/message_box.hpp"

namespace kuvela {

// Pure lookups that build a window's fixed parts: captions by control, a message box's buttons by
// its flags, and a font face by the caller's own probe. BoxButtonsFor yields answer codes, which
// BoxButtonLabel then turns into CP932 labels.
const char* ButtonCaption(Control c) {
  switch (c) {
    case Control::Button1:
      return texts::kButtonPrevious;
    case Control::Button2:
      return texts::kButtonNext;
    case Control::Button3:
      return texts::kButtonRetry;
    case Control::Button4:
      return texts::kButtonQuit;
    case Control::Button5:
      return texts::kButtonHint;
    default:
      return nullptr;
  }
}

BoxButtons BoxButtonsFor(unsigned flags) {
  BoxButtons b;
  switch (flags & 0xF) {
    case MB_YESNOCANCEL:
      b = {{IDYES, IDNO, IDCANCEL}, 3, 0, IDCANCEL};
      break;
    // Closing a Yes/No box answers IDCANCEL, which neither of its buttons gives, so a caller must
    // expect a third answer.
    case MB_YESNO:
      b = {{IDYES, IDNO}, 2, 0, IDCANCEL};
      break;
    default:
      b = {{IDOK}, 1, 0, IDOK};
      break;
  }
  // A lone OK keeps index 0, as index 1 would lie past its count.
  if ((flags & 0xF00) == MB_DEFBUTTON2 && b.count > 1) b.defaultIndex = 1;
  return b;
}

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
  // Order is preference: probing stops at the first installed face.
  for (const std::string& face : faces)
    if (installed(face)) return face;
  return faces[0];
}

}  // namespace kuvela
