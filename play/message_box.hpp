// SPDX-License-Identifier: MIT
// The window's message boxes by kind: the buttons a box offers, which of
// them is the default and its icon, with the answer a box gives back, and
// the caption the play logic gives its boxes. Each front end shows a kind
// as its platform's box; only the Win32 one knows MessageBoxW's flags.
#ifndef KUVELA_PLAY_MESSAGE_BOX_HPP
#define KUVELA_PLAY_MESSAGE_BOX_HPP

namespace kuvela {

// The button a box was closed with.
enum class BoxAnswer { ok, yes, no, cancel };

// The buttons of a box, left to right: OK; Yes and No; Yes, No and Cancel.
enum class BoxButtonSet { ok, yesNo, yesNoCancel };

enum class BoxIcon { none, question, error };

struct BoxKind {
  BoxButtonSet buttons = BoxButtonSet::ok;
  int defaultButton = 0;  // from the left
  BoxIcon icon = BoxIcon::none;
};

// Every report of a failed load or save: OK alone, no icon.
inline constexpr BoxKind kReportBox{};
// Whether to save before quitting: Yes (the default), No and Cancel.
inline constexpr BoxKind kSaveQuestionBox{BoxButtonSet::yesNoCancel, 0, BoxIcon::question};
// Whether to clear the progress: Yes and No, No the default.
inline constexpr BoxKind kResetQuestionBox{BoxButtonSet::yesNo, 1, BoxIcon::question};

// A kind's buttons as the answers they give, left to right, which of them
// is the default, and the answer of a box closed without a button (Esc,
// its close box).
struct BoxButtons {
  BoxAnswer answers[3] = {};
  int count = 0;
  int defaultIndex = 0;
  BoxAnswer dismissed = BoxAnswer::ok;
};
constexpr BoxButtons BoxButtonsOf(const BoxKind& kind) {
  BoxButtons b;
  switch (kind.buttons) {
    case BoxButtonSet::yesNoCancel:
      b = {{BoxAnswer::yes, BoxAnswer::no, BoxAnswer::cancel}, 3, 0, BoxAnswer::cancel};
      break;
    case BoxButtonSet::yesNo:
      b = {{BoxAnswer::yes, BoxAnswer::no}, 2, 0, BoxAnswer::cancel};
      break;
    case BoxButtonSet::ok:
      b = {{BoxAnswer::ok}, 1, 0, BoxAnswer::ok};
      break;
  }
  if (kind.defaultButton > 0 && kind.defaultButton < b.count) b.defaultIndex = kind.defaultButton;
  return b;
}

inline constexpr const char* kMessageCaption = "Kuvela";

}  // namespace kuvela

#endif  // KUVELA_PLAY_MESSAGE_BOX_HPP
