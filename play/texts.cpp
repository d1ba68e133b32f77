// SPDX-License-Identifier: MIT
#include "play/texts.hpp"

#include "files/file_host.hpp"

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

}  // namespace kuvela::texts

namespace kuvela {

const char* BoxButtonLabel(int answer) {
  switch (answer) {
    case IDOK:
      return "OK";
    case IDYES:
      return "はい(&Y)";
    case IDNO:
      return "いいえ(&N)";
    case IDCANCEL:
      return "キャンセル";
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
