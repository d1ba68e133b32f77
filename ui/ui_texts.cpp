// SPDX-License-Identifier: MIT
#include "ui/ui_texts.hpp"

#include "core/cp932_literal.hpp"

namespace kuvela::texts {

// The header's extern declarations give these const pointers external linkage; without that
// include each would be private to this file and its users would not link.
const char* const kGothicFamily = "ＭＳ Ｐゴシック"_cp932;
// The ASCII letter after "&" is the entry's key, so it must differ from its neighbours' in the
// same menu.
const char* const kMenuGame = "ゲーム(&G)"_cp932;
const char* const kMenuSelect = "問題選択(&M)"_cp932;
const char* const kMenuSound = "サウンド(&S)"_cp932;
// ASCII letters have the same bytes in CP932, so this literal needs no conversion.
const char* const kMenuSoundOn = "ON(&N)";
const char* const kMenuSoundOff = "OFF(&F)";
const char* const kMenuReset = "データ初期化(&C)"_cp932;
const char* const kMenuQuit = "終了(&Q)"_cp932;
const char* const kMenuHelp = "ヘルプ(&H)"_cp932;
const char* const kButtonPrevious = "＜前へ"_cp932;
const char* const kButtonNext = "次へ＞"_cp932;
const char* const kButtonRetry = "やり直し"_cp932;
const char* const kButtonQuit = "終了"_cp932;
const char* const kButtonHint = "ヒント"_cp932;
const char* const kAlreadyRunning = "Kuvelaはすでに起動されています"_cp932;
const char* const kHelpMissing = "ヘルプファイルが見つかりません"_cp932;
const char* const kHelpTitle = "KuvelaVer3.1 ヘルプ"_cp932;
const char* const kBoxOk = "OK";
const char* const kBoxYes = "はい(&Y)"_cp932;
const char* const kBoxNo = "いいえ(&N)"_cp932;
const char* const kBoxCancel = "キャンセル"_cp932;

}  // namespace kuvela::texts
