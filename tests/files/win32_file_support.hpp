// SPDX-License-Identifier: MIT
// What the Windows file tests do to files beyond the standard library: the
// attributes Explorer's properties set, and a file held open by another
// program. Kept apart from the tests so that <windows.h>, whose macros
// rename whatever meets them, stays out of the shared headers' way.
#ifndef KUVELA_TESTS_FILES_WIN32_FILE_SUPPORT_HPP
#define KUVELA_TESTS_FILES_WIN32_FILE_SUPPORT_HPP

#include <string>

namespace kuvela::testing {

struct FileFlags {
  bool read_only = false;
  bool hidden = false;
};

void SetFileFlags(const std::string& path, FileFlags flags);
FileFlags GetFileFlags(const std::string& path);

// The file open for reading as an editor or a virus scanner has it: others
// may read and write, but not delete or replace it, until the object goes.
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool ok() const;

 private:
  void* handle_;
};

// A program started with one argument, to be ended by TerminateProcess, as
// Task Manager's End task or a power cut ends it: no code of its own runs.
class ChildProgram {
 public:
  ChildProgram(const std::string& program, const std::string& argument);
  ~ChildProgram();  // ends the program if it still runs
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;
  bool ok() const;
  // true when the program was still running and has now ended.
  bool Kill();

 private:
  void* process_;
};

// Busy-waits, finer than Sleep's milliseconds.
void SpinMicroseconds(long microseconds);

}  // namespace kuvela::testing

#endif  // KUVELA_TESTS_FILES_WIN32_FILE_SUPPORT_HPP
