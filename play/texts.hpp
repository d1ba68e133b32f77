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
#include "play/message_box.hpp"
#include "play/view.hpp"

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

// The questions and the load reports in the game's message boxes.
inline constexpr const char* kResetQuestion = "データを初期化しますか？"_cp932;
inline constexpr const char* kSaveQuestion = "データをセーブしますか？"_cp932;
inline constexpr const char* kProblemFileMissingText = "問題ファイルが見つかりません"_cp932;
inline constexpr const char* kDataFileBadText = "データファイルが異常です"_cp932;

// A problem's title (Label1) and its list entry: "第" + number + "問:" +
// mark, then the author with " 作" after the name, unless it is unknown.
inline constexpr const char* kNumberBefore = "第"_cp932;
inline constexpr const char* kNumberAfter = "問:"_cp932;
inline constexpr const char* kUnknownAuthor = "作者不明"_cp932;
inline constexpr const char* kAfterAuthor = " 作"_cp932;

// What the character says beside its picture (Label2) after the opening
// prompt: once White has answered, and each verdict.
inline constexpr const char* kNextPrompt = "次はどこかな？"_cp932;
inline constexpr const char* kWhiteFiveText = "白五連です"_cp932;
inline constexpr const char* kSolvedText = "正解です"_cp932;
inline constexpr const char* kStonesExceededText = "珠数オーバーです"_cp932;
inline constexpr const char* kDoubleThreeText = "三々禁です"_cp932;
inline constexpr const char* kDoubleFourText = "四々禁です"_cp932;
inline constexpr const char* kOverlineText = "長連禁です"_cp932;
inline constexpr const char* kCharacterLines[] = {
    kNextPrompt,      kWhiteFiveText,  kSolvedText,  kStonesExceededText,
    kDoubleThreeText, kDoubleFourText, kOverlineText};

// What a screen reader hears of the board: a point as its column, its row
// and what stands there ("8列7行 黒"), a panel as the side and its stones
// left ("白 残り3個"), and the board itself.
inline constexpr const char* kBoardName = "盤面"_cp932;
inline constexpr const char* kColumnName = "列"_cp932;
inline constexpr const char* kRowName = "行"_cp932;
inline constexpr const char* kBlackName = "黒"_cp932;
inline constexpr const char* kWhiteName = "白"_cp932;
inline constexpr const char* kEmptyName = "空き"_cp932;
inline constexpr const char* kRemainingBefore = "残り"_cp932;
inline constexpr const char* kRemainingAfter = "個"_cp932;

}  // namespace texts

// The menu as every front end builds it, in order: an entry opens a
// drop-down (`opens`) or runs `command`, at `depth` 0 on the menu bar, 1 in
// the game menu and 2 in its sound submenu. Texts are CP932 with their
// mnemonics.
struct MenuEntry {
  const char* name;
  const char* text;
  int depth;
  bool opens;
  MenuCommand command;
  bool checkable;
};
inline constexpr MenuEntry kMenu[] = {
    {"game", texts::kMenuGame, 0, true, {}, false},
    {"sentaku", texts::kMenuSelect, 1, false, MenuCommand::sentaku, false},
    {"oto", texts::kMenuSound, 1, true, {}, false},
    {"son", texts::kMenuSoundOn, 2, false, MenuCommand::son, true},
    {"soff", texts::kMenuSoundOff, 2, false, MenuCommand::soff, true},
    {"R1", texts::kMenuReset, 1, false, MenuCommand::R1, false},
    {"owari", texts::kMenuQuit, 1, false, MenuCommand::owari, false},
    {"herupu", texts::kMenuHelp, 0, false, MenuCommand::herupu, false},
};

// The buttons' captions (CP932); null for a control that is no button.
const char* ButtonCaption(Control c);

// The label of a message box's button by the answer it gives, as a
// Japanese desktop labels them whatever the locale.
const char* BoxButtonLabel(BoxAnswer answer);

// The proportional Japanese Gothic to draw the window's texts in: the first
// face `installed` knows of "ＭＳ Ｐゴシック" (under its Japanese or its
// English name), "Yu Gothic UI" (every Windows 10 and 11, whatever its
// language), "Meiryo UI" (Windows 7 and 8.x) and IPA P Gothic (Linux, and
// Wine on it); "ＭＳ Ｐゴシック" when it knows none, so the font mapper still
// looks for a Japanese face. Names are CP932.
std::string GothicFace(const std::function<bool(const std::string& face)>& installed);

}  // namespace kuvela

#endif  // KUVELA_PLAY_TEXTS_HPP
