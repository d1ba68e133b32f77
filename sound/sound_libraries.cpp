// SPDX-License-Identifier: MIT
#include "sound/sound_libraries.hpp"

#include <dlfcn.h>
#include <pulse/pulseaudio.h>
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>

namespace kuvela {
namespace {

// Stands in for two shared libraries at link time: callers compile against the usual headers and
// link to the forwarders here, which pass each call on through a pointer looked up by name. The
// first query or forwarded call opens both libraries, and the two handles are then shared by
// everything below. A forwarder looks its target up on its own first call and keeps the pointer in
// a static. SoundLibrariesLoaded() has to be asked first, because a forwarder that finds no
// library ends the program instead of returning an error.
enum class Lib { Pulse, Sndfile };

// Returns null on failure after one line on stderr, and leaves it to the caller to go on without
// sound.
void* Open(const char* soname) {
  // RTLD_NOW binds every function the library needs here, so an incomplete installation shows as a
  // null handle and not as a crash in a later call. RTLD_LOCAL keeps the library's names out of
  // the global scope, where the forwarders below define the same ones.
  void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  // dlerror() describes the latest failure and clears it, so it is read once, before any other dl
  // call.
  if (lib == nullptr) std::fprintf(stderr, "kuvela: no sound: %s\n", dlerror());
  return lib;
}

// Opened once, by the names a link would record (their SONAMEs), and kept
// open for the rest of the run.
void* Library(Lib which) {
  // Both statics are initialised on the first call, whichever library it asks for. A null is kept
  // like a handle: a failed open is not tried again, and its message appears once per run.
  static void* const pulse = Open("libpulse.so.0");
  static void* const sndfile = Open("libsndfile.so.1");
  return which == Lib::Pulse ? pulse : sndfile;
}

// Only reached after SoundLibrariesLoaded() returned true, so a missing
// function is a library of another ABI: nothing sensible can follow.
template <typename F>
F Resolve(Lib which, const char* name) {
  void* lib = Library(which);
  // The lookup goes through the library's own handle, not the global scope, where the name could
  // lead back to the forwarder that is asking. The null test matters for the same reason: glibc
  // takes a null handle as RTLD_DEFAULT, a global search.
  void* f = lib != nullptr ? dlsym(lib, name) : nullptr;
  if (f == nullptr) {
    std::fprintf(stderr, "kuvela: the sound library has no %s\n", name);
    // Returning null would only move the crash into the forwarder, which calls the pointer
    // unchecked.
    std::abort();
  }
  // POSIX guarantees that a function's address survives the trip through void*.
  return reinterpret_cast<F>(f);
}

}  // namespace

bool SoundLibrariesLoaded() {
  return Library(Lib::Pulse) != nullptr && Library(Lib::Sndfile) != nullptr;
}

}  // namespace kuvela

// Each definition must match the library's header, or the compiler reports
// a second C function of the same name.
#define KUVELA_FORWARD(library, ret, name, params, args)                                    \
  extern "C" ret name params {                                                              \
    static const auto real = kuvela::Resolve<decltype(&name)>(kuvela::Lib::library, #name); \
    return real args;                                                                       \
  }

// Parameters and arguments come in parentheses, so their commas stay within one macro argument and
// `real args` expands to a call, here `real ()`. The first word picks the handle to search.
KUVELA_FORWARD(Pulse, pa_mainloop*, pa_mainloop_new, (void), ())
KUVELA_FORWARD(Pulse, void, pa_mainloop_free, (pa_mainloop * m), (m))
KUVELA_FORWARD(Pulse, pa_mainloop_api*, pa_mainloop_get_api, (pa_mainloop * m), (m))
KUVELA_FORWARD(Pulse, int, pa_mainloop_prepare, (pa_mainloop * m, int timeout), (m, timeout))
KUVELA_FORWARD(Pulse, int, pa_mainloop_poll, (pa_mainloop * m), (m))
KUVELA_FORWARD(Pulse, int, pa_mainloop_dispatch, (pa_mainloop * m), (m))
KUVELA_FORWARD(Pulse, pa_context*, pa_context_new, (pa_mainloop_api * api, const char* name),
               (api, name))
KUVELA_FORWARD(Pulse, int, pa_context_connect,
               (pa_context * c, const char* server, pa_context_flags_t flags,
                const pa_spawn_api* api),
               (c, server, flags, api))
KUVELA_FORWARD(Pulse, pa_context_state_t, pa_context_get_state, (const pa_context* c), (c))
KUVELA_FORWARD(Pulse, void, pa_context_disconnect, (pa_context * c), (c))
KUVELA_FORWARD(Pulse, void, pa_context_unref, (pa_context * c), (c))
KUVELA_FORWARD(Pulse, pa_proplist*, pa_proplist_new, (void), ())
KUVELA_FORWARD(Pulse, int, pa_proplist_sets, (pa_proplist * p, const char* key, const char* value),
               (p, key, value))
KUVELA_FORWARD(Pulse, void, pa_proplist_free, (pa_proplist * p), (p))
KUVELA_FORWARD(Pulse, pa_stream*, pa_stream_new_with_proplist,
               (pa_context * c, const char* name, const pa_sample_spec* ss,
                const pa_channel_map* map, pa_proplist* p),
               (c, name, ss, map, p))
KUVELA_FORWARD(Pulse, int, pa_stream_connect_playback,
               (pa_stream * s, const char* dev, const pa_buffer_attr* attr, pa_stream_flags_t flags,
                const pa_cvolume* volume, pa_stream* sync_stream),
               (s, dev, attr, flags, volume, sync_stream))
KUVELA_FORWARD(Pulse, pa_operation*, pa_stream_set_buffer_attr,
               (pa_stream * s, const pa_buffer_attr* attr, pa_stream_success_cb_t cb,
                void* userdata),
               (s, attr, cb, userdata))
KUVELA_FORWARD(Pulse, const pa_buffer_attr*, pa_stream_get_buffer_attr, (pa_stream * s), (s))
KUVELA_FORWARD(Pulse, pa_stream_state_t, pa_stream_get_state, (const pa_stream* s), (s))
KUVELA_FORWARD(Pulse, const pa_sample_spec*, pa_stream_get_sample_spec, (pa_stream * s), (s))
KUVELA_FORWARD(Pulse, size_t, pa_stream_writable_size, (const pa_stream* s), (s))
KUVELA_FORWARD(Pulse, int, pa_stream_write,
               (pa_stream * s, const void* data, size_t nbytes, pa_free_cb_t free_cb,
                int64_t offset, pa_seek_mode_t seek),
               (s, data, nbytes, free_cb, offset, seek))
KUVELA_FORWARD(Pulse, pa_operation*, pa_stream_drain,
               (pa_stream * s, pa_stream_success_cb_t cb, void* userdata), (s, cb, userdata))
KUVELA_FORWARD(Pulse, pa_operation*, pa_stream_trigger,
               (pa_stream * s, pa_stream_success_cb_t cb, void* userdata), (s, cb, userdata))
KUVELA_FORWARD(Pulse, uint32_t, pa_stream_get_index, (const pa_stream* s), (s))
KUVELA_FORWARD(Pulse, pa_operation*, pa_context_get_sink_input_info_list,
               (pa_context * c, pa_sink_input_info_cb_t cb, void* userdata), (c, cb, userdata))
KUVELA_FORWARD(Pulse, int, pa_stream_disconnect, (pa_stream * s), (s))
KUVELA_FORWARD(Pulse, void, pa_stream_unref, (pa_stream * s), (s))
KUVELA_FORWARD(Pulse, pa_operation_state_t, pa_operation_get_state, (const pa_operation* o), (o))
KUVELA_FORWARD(Pulse, void, pa_operation_cancel, (pa_operation * o), (o))
KUVELA_FORWARD(Pulse, void, pa_operation_unref, (pa_operation * o), (o))
KUVELA_FORWARD(Pulse, size_t, pa_frame_size, (const pa_sample_spec* format), (format))
KUVELA_FORWARD(Pulse, size_t, pa_usec_to_bytes, (pa_usec_t t, const pa_sample_spec* format),
               (t, format))
KUVELA_FORWARD(Sndfile, SNDFILE*, sf_open, (const char* path, int mode, SF_INFO* info),
               (path, mode, info))
KUVELA_FORWARD(Sndfile, sf_count_t, sf_readf_float, (SNDFILE * f, float* ptr, sf_count_t frames),
               (f, ptr, frames))
KUVELA_FORWARD(Sndfile, int, sf_close, (SNDFILE * f), (f))
