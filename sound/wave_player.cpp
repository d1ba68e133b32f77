// SPDX-License-Identifier: MIT
#include "sound/wave_player.hpp"

#include <pulse/pulseaudio.h>
#include <sndfile.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/sound_libraries.hpp"

namespace kuvela {

namespace {

// Times are microseconds of the monotonic clock.
using Micros = long long;

Micros Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Micros>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

// A local server answers within milliseconds; two seconds covers a loaded
// desktop without letting a dead or frozen one hold the board for long.
constexpr Micros kConnectBound = 2'000'000;
// Allowed beyond the clip's own length for writing and draining it.
constexpr Micros kDrainSlack = 2'000'000;
// The latency asked of the server beside other streams, from the write to
// the sound. The call returns once the clip has been heard, so this bounds
// how long a stone's sound holds the board beyond its own length there.
constexpr Micros kTargetLatency = 30'000;

struct Pcm {
  std::vector<std::int16_t> samples;  // interleaved
  int rate = 0;
  int channels = 0;

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  Micros length() const { return static_cast<Micros>(frames()) * 1'000'000 / rate; }
};

// Any format libsndfile reads, converted to 16-bit. Samples are read as
// floats, which libsndfile scales to [-1, 1] for every format; reading a
// float file as shorts would give silence. More than two channels are mixed
// down to mono, so every clip has a channel map the server knows.
bool Decode(const std::string& path, Pcm& pcm) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return false;
  const bool usable = info.channels >= 1 && info.samplerate > 0 &&
                      static_cast<std::uint32_t>(info.samplerate) <= PA_RATE_MAX;
  constexpr sf_count_t kChunk = 4096;
  std::vector<float> chunk(static_cast<std::size_t>(usable ? kChunk * info.channels : 0));
  pcm.rate = info.samplerate;
  pcm.channels = info.channels <= 2 ? info.channels : 1;
  auto put = [&pcm](double v) {
    pcm.samples.push_back(
        static_cast<std::int16_t>(std::clamp(std::lround(v * 32768.0), -32768L, 32767L)));
  };
  // Read in chunks rather than trusting the header's frame count, which a
  // damaged file may give as anything.
  while (usable) {
    const sf_count_t got = sf_readf_float(f, chunk.data(), kChunk);
    if (got <= 0) break;
    for (sf_count_t i = 0; i < got; ++i) {
      const float* frame = chunk.data() + i * info.channels;
      if (info.channels <= 2) {
        for (int c = 0; c < info.channels; ++c) put(frame[c]);
        continue;
      }
      double sum = 0;
      for (int c = 0; c < info.channels; ++c) sum += frame[c];
      put(sum / info.channels);
    }
  }
  sf_close(f);
  return usable && !pcm.samples.empty();
}

// What plays in place of a file that cannot be read: 60 ms of a soft 880 Hz
// beep with 5 ms ramps at both ends.
Pcm DefaultBeep() {
  constexpr int kRate = 44100;
  constexpr int kFrames = kRate * 60 / 1000;
  constexpr int kRamp = kRate * 5 / 1000;
  constexpr double kTwoPi = 6.283185307179586;
  Pcm pcm;
  pcm.rate = kRate;
  pcm.channels = 1;
  for (int i = 0; i < kFrames; ++i) {
    const double ramp =
        std::min({1.0, static_cast<double>(i) / kRamp, static_cast<double>(kFrames - i) / kRamp});
    pcm.samples.push_back(
        static_cast<std::int16_t>(std::lround(8000 * ramp * std::sin(kTwoPi * 880 * i / kRate))));
  }
  return pcm;
}

// One connection to the server and one playback stream on it, torn down in
// reverse order on every way out.
class Connection {
 public:
  Connection() : loop_(pa_mainloop_new()) {
    if (loop_ != nullptr) context_ = pa_context_new(pa_mainloop_get_api(loop_), "Kuvela");
  }
  ~Connection() {
    CloseStream();
    if (context_ != nullptr) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
    if (loop_ != nullptr) pa_mainloop_free(loop_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Never autospawns a server: with none running this fails at once.
  bool Connect(Micros deadline) {
    if (context_ == nullptr ||
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      return false;
    return AwaitState([this] { return pa_context_get_state(context_); }, PA_CONTEXT_READY,
                      [](pa_context_state_t st) { return PA_CONTEXT_IS_GOOD(st); }, deadline);
  }

  // Takes in what the server sent while nobody listened (a server that
  // went away shows here) without waiting; false unless the connection, and
  // the stream if one is open, can still be used.
  bool StillGood() {
    for (int round = 0; round < 16; ++round) {
      if (pa_mainloop_prepare(loop_, 0) < 0 || pa_mainloop_poll(loop_) < 0) return false;
      const int handled = pa_mainloop_dispatch(loop_);
      if (handled < 0) return false;
      if (handled == 0) break;
    }
    return pa_context_get_state(context_) == PA_CONTEXT_READY &&
           (stream_ == nullptr || pa_stream_get_state(stream_) == PA_STREAM_READY);
  }

  // True when an open stream takes the clip's samples as they are.
  bool StreamFits(const Pcm& pcm) {
    if (stream_ == nullptr) return false;
    const pa_sample_spec* format = pa_stream_get_sample_spec(stream_);
    return format->rate == static_cast<std::uint32_t>(pcm.rate) && format->channels == pcm.channels;
  }

  void CloseStream() {
    if (stream_ == nullptr) return;
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }

  // With `alone`, no other stream plays: the sink, idle, may have rendered
  // up to two seconds ahead, and only a stream that leaves its latency to
  // the server lets the sink take all of that back for the clip (a short
  // latency would also cut how far the sink may rewind). Beside other
  // streams the sink runs at their latency, and the stream asks for a short
  // one of its own.
  bool OpenStream(const Pcm& pcm, bool alone, Micros deadline) {
    const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(pcm.rate),
                                static_cast<std::uint8_t>(pcm.channels)};
    // The "event" role lets the desktop treat it as a short UI sound (its own
    // volume slider, no ducking of music).
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "event");
    stream_ = pa_stream_new_with_proplist(context_, "stone", &format, nullptr, props);
    pa_proplist_free(props);
    if (stream_ == nullptr) return false;
    short_ = !alone;
    const pa_buffer_attr attr = Buffering(short_, format);
    const auto flags = short_ ? PA_STREAM_ADJUST_LATENCY : PA_STREAM_NOFLAGS;
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
      return false;
    return AwaitState([this] { return pa_stream_get_state(stream_); }, PA_STREAM_READY,
                      [](pa_stream_state_t st) { return PA_STREAM_IS_GOOD(st); }, deadline);
  }

  // True when a stream other than this one plays into some sink.
  bool OthersPlaying(Micros deadline) {
    struct Count {
      std::uint32_t own;
      int others = 0;
      bool done = false;
    } count{stream_ != nullptr ? pa_stream_get_index(stream_) : PA_INVALID_INDEX};
    pa_operation* op = pa_context_get_sink_input_info_list(
        context_,
        [](pa_context*, const pa_sink_input_info* i, int eol, void* data) {
          auto* c = static_cast<Count*>(data);
          if (eol != 0) {
            c->done = true;
            return;
          }
          c->others += i->index != c->own && i->corked == 0;
        },
        &count);
    if (op == nullptr) return false;
    while (!count.done && pa_operation_get_state(op) == PA_OPERATION_RUNNING && Iterate(deadline)) {
    }
    if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_operation_cancel(op);
    pa_operation_unref(op);
    return count.others > 0;
  }

  // Once another stream plays, the sink runs at that stream's latency, and
  // a long one of this stream would only delay the drain: the stream asks
  // for a short one from then on. Never the other way: a stream with a
  // short latency keeps the sink from rendering far ahead.
  bool ShortenWhenOthersPlay(Micros deadline) {
    if (short_ || !OthersPlaying(deadline)) return true;
    short_ = true;
    const pa_buffer_attr attr = Buffering(true, *pa_stream_get_sample_spec(stream_));
    int done = -1;
    pa_operation* op = pa_stream_set_buffer_attr(
        stream_, &attr,
        [](pa_stream*, int success, void* flag) { *static_cast<int*>(flag) = success; }, &done);
    if (op == nullptr) return false;
    while (done < 0 && pa_operation_get_state(op) == PA_OPERATION_RUNNING && Iterate(deadline)) {
    }
    if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_operation_cancel(op);
    pa_operation_unref(op);
    return done == 1;
  }

  // Writes the whole clip, then waits until the server reports that the
  // last sample has been played.
  bool PlayOut(const Pcm& pcm, Micros deadline) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(pcm.samples.data());
    const std::size_t total = pcm.samples.size() * sizeof(std::int16_t);
    // The server takes the clip at once, beyond the latency asked for, as
    // far as its buffer holds: fed at the short latency, 30 ms at a time, a
    // player held up for longer on a busy machine lets the stream run dry and
    // the sound stutters. The last sample still sounds a latency after the
    // clip's length, as it would have fed in step.
    const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream_);
    const std::size_t ahead = attr != nullptr ? attr->maxlength : 0;
    std::size_t done = 0;
    Micros started = 0;
    while (done < total) {
      if (pa_stream_get_state(stream_) != PA_STREAM_READY) return false;
      std::size_t room = pa_stream_writable_size(stream_);
      if (room == static_cast<std::size_t>(-1)) return false;
      if (done < ahead) room = std::max(room, ahead - done);
      if (room == 0) {
        if (!Iterate(deadline)) return false;
        continue;
      }
      // Whole frames only: the server refuses a write that splits one.
      const std::size_t frame = pa_frame_size(pa_stream_get_sample_spec(stream_));
      std::size_t n = std::min(room, total - done);
      n -= n % frame;
      if (n == 0) n = frame;
      if (pa_stream_write(stream_, data + done, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
      if (done == 0) started = Now();
      done += n;
    }
    // A clip shorter than the server's prebuffering would otherwise wait for
    // the drain to start; the trigger also makes the sink rewind for it.
    if (pa_operation* op = pa_stream_trigger(stream_, nullptr, nullptr); op != nullptr)
      pa_operation_unref(op);
    int drained = -1;
    pa_operation* op = pa_stream_drain(
        stream_, [](pa_stream*, int success, void* flag) { *static_cast<int*>(flag) = success; },
        &drained);
    if (op == nullptr) return false;
    while (drained < 0 && pa_operation_get_state(op) == PA_OPERATION_RUNNING && Iterate(deadline)) {
    }
    if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_operation_cancel(op);
    pa_operation_unref(op);
    if (drained != 1) return false;
    // The server reports the clip drained once its sink has taken the last
    // sample, which a sink a few milliseconds ahead of the sound does before
    // it is heard: the call never ends before the clip could have.
    for (Micros left = started + pcm.length() - Now(); left > 0;
         left = started + pcm.length() - Now()) {
      const timespec pause{static_cast<time_t>(left / 1'000'000),
                           static_cast<long>(left % 1'000'000 * 1000)};
      nanosleep(&pause, nullptr);
    }
    return true;
  }

 private:
  // Runs the main loop until the state that `get` reads is `ready`; false
  // once `good` rejects the state (the server refused or went away) or the
  // deadline passes.
  template <typename Get, typename State, typename Good>
  bool AwaitState(Get get, State ready, Good good, Micros deadline) {
    for (;;) {
      const State st = get();
      if (st == ready) return true;
      if (!good(st) || !Iterate(deadline)) return false;
    }
  }

  // One round of the main loop, never sleeping past the deadline; false once
  // the deadline has passed or the loop fails.
  bool Iterate(Micros deadline) {
    const Micros left = deadline - Now();
    if (left <= 0) return false;
    const int timeout = static_cast<int>(std::min<long long>(left, 1'000'000));
    return pa_mainloop_prepare(loop_, timeout) >= 0 && pa_mainloop_poll(loop_) >= 0 &&
           pa_mainloop_dispatch(loop_) >= 0;
  }

  pa_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  // The buffering asked of the server: the latency of kTargetLatency, or
  // the server's own choice.
  static pa_buffer_attr Buffering(bool shortLatency, const pa_sample_spec& format) {
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = shortLatency
                       ? static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatency, &format))
                       : static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    return attr;
  }

  pa_stream* stream_ = nullptr;
  bool short_ = false;
};

// The connection and its stream stay open from the first sound to the end
// of the run. Connected, even silent between sounds, the stream lets the
// sink rewind for its next clip, or (with its short latency) keeps the
// sink's buffer short; a stream that joins a sink anew finds it may have
// rendered up to two seconds ahead and can rewind only as far as the
// latency it asks for, and the clip would play after that silence.
//
// Nothing services the connection between sounds: the server's few
// messages wait in the socket until the next sound reads them. So no thread
// runs beside the program's own, and the exit has nothing to stop; the
// connection is never freed, the process's end closes it.
Connection* live = nullptr;

void Drop() {
  delete live;
  live = nullptr;
}

bool Play(const Pcm& pcm) {
  if (live != nullptr && !live->StillGood()) Drop();
  const auto connectBy = Now() + kConnectBound;
  if (live == nullptr) {
    live = new Connection;
    if (!live->Connect(connectBy)) {
      Drop();
      return false;
    }
  }
  if (!live->StreamFits(pcm)) {
    live->CloseStream();
    if (!live->OpenStream(pcm, !live->OthersPlaying(connectBy), connectBy)) {
      Drop();
      return false;
    }
  }
  if (!live->ShortenWhenOthersPlay(connectBy) ||
      !live->PlayOut(pcm, Now() + pcm.length() + kDrainSlack)) {
    Drop();
    return false;
  }
  return true;
}

}  // namespace

PlayResult PlayWaveSync(const std::string& path) {
  if (!SoundLibrariesLoaded()) return PlayResult::NoServer;
  Pcm pcm;
  if (Decode(path, pcm)) return Play(pcm) ? PlayResult::Played : PlayResult::NoServer;
  return Play(DefaultBeep()) ? PlayResult::DefaultPlayed : PlayResult::NoServer;
}

}  // namespace kuvela
