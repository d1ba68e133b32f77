// SPDX-License-Identifier: MIT
// The window's own Japanese texts, as CP932 bytes like every other text of
// the program; the Qt side shows them through FromCp932. They live in a
// source of their own because a source that includes Qt cannot be compiled
// with the CP932 execution character set (<chrono> holds a "µs" literal
// that CP932 cannot encode).
#ifndef KUVELA_UI_UI_TEXTS_HPP
#define KUVELA_UI_UI_TEXTS_HPP

namespace kuvela::texts {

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
// Message box buttons, as a Japanese desktop labels them.
extern const char kBoxOk[];
extern const char kBoxYes[];
extern const char kBoxNo[];
extern const char kBoxCancel[];

}  // namespace kuvela::texts

#endif  // KUVELA_UI_UI_TEXTS_HPP
