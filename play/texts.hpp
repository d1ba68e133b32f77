// SPDX-License-Identifier: MIT
// The window's own texts (CP932 bytes, like every text of the program) and
// what every front end builds its window from besides the layout: the
// message boxes' button labels and the order of the Japanese faces to look
// for.
#ifndef KUVELA_PLAY_TEXTS_HPP
#define KUVELA_PLAY_TEXTS_HPP

#include <functional>
#include <string>

#include "core/cp932_literal.hpp"

namespace kuvela {

inline constexpr const char* kAppTitle = "KuvelaVer3.1";
inline constexpr const char* kHelpFileName = "Kuvela31.html";

namespace texts {

inline constexpr const char* kGothicFamily = "ＭＳ Ｐゴシック"_cp932;
inline constexpr const char* kMenuGame = "ゲーム(&G)"_cp932;
inline constexpr const char* kMenuSelect = "問題選択(&M)"_cp932;
inline constexpr const char* kMenuSound = "サウンド(&S)"_cp932;
inline constexpr const char* kMenuSoundOn = "ON(&N)";
inline constexpr const char* kMenuSoundOff = "OFF(&F)";
inline constexpr const char* kMenuReset = "データ初期化(&C)"_cp932;
inline constexpr const char* kMenuQuit = "終了(&Q)"_cp932;
inline constexpr const char* kMenuHelp = "ヘルプ(&H)"_cp932;
inline constexpr const char* kButtonPrevious = "＜前へ"_cp932;
inline constexpr const char* kButtonNext = "次へ＞"_cp932;
inline constexpr const char* kButtonRetry = "やり直し"_cp932;
inline constexpr const char* kButtonQuit = "終了"_cp932;
inline constexpr const char* kButtonHint = "ヒント"_cp932;
inline constexpr const char* kAlreadyRunning = "Kuvelaはすでに起動されています"_cp932;
inline constexpr const char* kHelpMissing = "ヘルプファイルが見つかりません"_cp932;
inline constexpr const char* kHelpTitle = "KuvelaVer3.1 ヘルプ"_cp932;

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
