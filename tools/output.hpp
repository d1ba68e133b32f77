// SPDX-License-Identifier: MIT
// Standard output of kuvela-tool. Every command writes through here, for two
// reasons: a write that fails keeps its reason until the end, when the tool
// reports it (a later flush or close would only say that something failed),
// and a Windows console gets its text as UTF-16, the only form in which it
// shows Japanese whatever its code page.
#ifndef KUVELA_TOOLS_OUTPUT_HPP
#define KUVELA_TOOLS_OUTPUT_HPP

#include <string_view>

namespace kuvela::tool {

// Text for people, as TextForPeople makes it: to a Windows console as
// UTF-16, anywhere else as the bytes it is.
void Print(std::string_view text);
// Bytes as they are, to a console too (the file's own CP932 under --cp932).
void PrintBytes(std::string_view bytes);
// Formatted ASCII.
void PrintF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Flushes standard output; false when a write has failed, now or before.
bool FlushOutput();
// The errno of the first write to standard output that failed, 0 if none
// did (or the failure left no reason).
int OutputError();
// Flushes and closes standard output; on a failure "kuvela-tool: write
// error: REASON" on standard error and false.
bool FinishOutput();

}  // namespace kuvela::tool

#endif  // KUVELA_TOOLS_OUTPUT_HPP
