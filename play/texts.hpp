// SPDX-License-Identifier: MIT
// The window's own texts (CP932 bytes, like every text of the program) and
// the tables every front end builds its window from: the menu, the buttons'
// captions, the message boxes' button labels and the order of the Japanese
// faces to look for.
#ifndef KUVELA_PLAY_TEXTS_HPP
#define KUVELA_PLAY_TEXTS_HPP

#include <functional>
#include <string>

namespace kuvela {

inline constexpr const char* kAppTitle = "KuvelaVer3.1";
inline constexpr const char* kHelpFileName = "Kuvela31.html";

namespace texts {

extern const char kGothicFamily[];  // "ＭＳ Ｐゴシック"
extern const char kMenuGame[];
extern const char kMenuSelect[];
extern const char kMenuSound[];
extern const char kMenuSoundOn[];
extern const char kMenuSoundOff[];
extern const char kMenuReset[];
extern const char kMenuQuit[];
extern const char kMenuHelp[];
extern const char kButtonPrevious[];
extern const char kButtonNext[];
extern const char kButtonRetry[];
extern const char kButtonQuit[];
extern const char kButtonHint[];
extern const char kAlreadyRunning[];
extern const char kHelpMissing[];
extern const char kHelpTitle[];

}  // namespace texts

// The label of a message box's button by the answer it gives (IDOK,
// IDYES, IDNO, IDCANCEL), as a Japanese desktop labels them whatever the
// locale; null for another answer.
const char* BoxButtonLabel(int answer);

// The proportional Japanese Gothic to draw the window's texts in: the first
// face `installed` knows of "ＭＳ Ｐゴシック" (under its Japanese or its
// English name), "Yu Gothic UI" (every Windows 10 and 11, whatever its
// language), "Meiryo UI" (Windows 7 and 8.x) and IPA P Gothic (Linux, and
// Wine on it); "ＭＳ Ｐゴシック" when it knows none, so the font mapper still
// looks for a Japanese face. Names are CP932.
std::string GothicFace(const std::function<bool(const std::string& face)>& installed);

}  // namespace kuvela

#endif  // KUVELA_PLAY_TEXTS_HPP
