// SPDX-License-Identifier: MIT
// What the file routines need from the window: the sound setting (the check
// marks of the sound menu's ON and OFF items), a message box, and the end of
// the process. The window implements it; tests use a recording fake.
#ifndef KUVELA_FILES_FILE_HOST_HPP
#define KUVELA_FILES_FILE_HOST_HPP

#include <string>

namespace kuvela {

// Message box flags and answers, as the window's message box understands
// them.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr const char* kMessageCaption = "Kuvela";

class FileHost {
 public:
  virtual ~FileHost() = default;

  // Sound is on while the ON item carries its check mark.
  virtual bool SoundOn() const = 0;
  // on: ON checked and OFF unchecked; off: the reverse.
  virtual void SetSoundOn(bool on) = 0;

  // An application-modal box; text and caption are CP932. Returns the
  // button pressed (IDOK, IDYES, ...).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;

  // Ends the process at once with exit status 0: no further event, no
  // saving. Never returns (a test double throws).
  [[noreturn]] virtual void EndProcess() = 0;
};

}  // namespace kuvela

#endif  // KUVELA_FILES_FILE_HOST_HPP
