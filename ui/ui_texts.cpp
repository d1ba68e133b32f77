// SPDX-License-Identifier: MIT
#include "ui/ui_texts.hpp"

namespace kuvela::texts {

const char kGothicFamily[] = "ＭＳ Ｐゴシック";
const char kMenuGame[] = "ゲーム(&G)";
const char kMenuSelect[] = "問題選択(&M)";
const char kMenuSound[] = "サウンド(&S)";
const char kMenuSoundOn[] = "ON(&N)";
const char kMenuSoundOff[] = "OFF(&F)";
const char kMenuReset[] = "データ初期化(&C)";
const char kMenuQuit[] = "終了(&Q)";
const char kMenuHelp[] = "ヘルプ(&H)";
const char kButtonPrevious[] = "＜前へ";
const char kButtonNext[] = "次へ＞";
const char kButtonRetry[] = "やり直し";
const char kButtonQuit[] = "終了";
const char kButtonHint[] = "ヒント";
const char kAlreadyRunning[] = "Kuvelaはすでに起動されています";
const char kHelpMissing[] = "ヘルプファイルが見つかりません";
const char kHelpTitle[] = "KuvelaVer3.1 ヘルプ";
const char kBoxOk[] = "OK";
const char kBoxYes[] = "はい(&Y)";
const char kBoxNo[] = "いいえ(&N)";
const char kBoxCancel[] = "キャンセル";

}  // namespace kuvela::texts
