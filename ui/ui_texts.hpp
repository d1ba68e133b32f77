// SPDX-License-Identifier: MIT
// The window's own Japanese texts, as CP932 bytes like every other text of
// the program; the Qt side shows them through FromCp932, the Win32 side
// through its own conversion. Both windows share this one list.
#ifndef KUVELA_UI_UI_TEXTS_HPP
#define KUVELA_UI_UI_TEXTS_HPP

namespace kuvela::texts {

extern const char* const kGothicFamily;  // "ＭＳ Ｐゴシック"
extern const char* const kMenuGame;
extern const char* const kMenuSelect;
extern const char* const kMenuSound;
extern const char* const kMenuSoundOn;
extern const char* const kMenuSoundOff;
extern const char* const kMenuReset;
extern const char* const kMenuQuit;
extern const char* const kMenuHelp;
extern const char* const kButtonPrevious;
extern const char* const kButtonNext;
extern const char* const kButtonRetry;
extern const char* const kButtonQuit;
extern const char* const kButtonHint;
extern const char* const kAlreadyRunning;
extern const char* const kHelpMissing;
extern const char* const kHelpTitle;
// Message box buttons, as a Japanese desktop labels them.
extern const char* const kBoxOk;
extern const char* const kBoxYes;
extern const char* const kBoxNo;
extern const char* const kBoxCancel;

}  // namespace kuvela::texts

#endif  // KUVELA_UI_UI_TEXTS_HPP
