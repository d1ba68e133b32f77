// SPDX-License-Identifier: MIT
// Under LeakSanitizer: fontconfig keeps its caches, and the X platform's
// D-Bus connection a buffer, until the process ends, and the program ends
// from inside a handler, so those blocks are never freed. Only the system library's allocations are
// suppressed; a leak of our own still fails the run. Link this file into each program and test that
// shows a window.
#if defined(__SANITIZE_ADDRESS__)
#define KUVELA_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUVELA_LSAN 1
#endif
#endif

#ifdef KUVELA_LSAN
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif
