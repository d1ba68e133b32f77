// SPDX-License-Identifier: MIT
#include "play/texts.hpp"

#include "play/message_box.hpp"

namespace kuvela {

// Maps controls and box answers to their CP932 captions and picks the window's font face; the
// fixed lookups give null for a value without a text.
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

const char* BoxButtonLabel(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::ok:
      return "OK";
    case BoxAnswer::yes:
      return "はい(&Y)"_cp932;
    case BoxAnswer::no:
      return "いいえ(&N)"_cp932;
    case BoxAnswer::cancel:
      return "キャンセル"_cp932;
  }
  return nullptr;
}

std::string GothicFace(const std::function<bool(const std::string& face)>& installed) {
  // The order is the preference, and the first entry doubles as the fallback, so a face added in
  // front of it would change what is returned when none is installed.
  const std::string faces[] = {texts::kGothicFamily, "MS PGothic", "Yu Gothic UI", "Meiryo UI",
                               "IPAPGothic"};
  for (const std::string& face : faces)
    if (installed(face)) return face;
  return faces[0];
}

}  // namespace kuvela
