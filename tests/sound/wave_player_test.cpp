// SPDX-License-Identifier: MIT
#include "sound/wave_player.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <vector>

#include "sound/pulse_server.hpp"
#include "support/temp_folder.hpp"

namespace kuvela {
namespace {

using kuvela::testing::TempFolder;
using test::PulseServer;
using test::SinkRecorder;
using Clock = std::chrono::steady_clock;

const std::string kStoneSound = std::string(KUVELA_SOURCE_DIR) + "/assets/kuvela31.wav";

std::vector<std::int16_t> ReadMono16(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return {};
  std::vector<std::int16_t> s(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_short(f, s.data(), info.frames);
  sf_close(f);
  return s;
}

// Writes `seconds` of a 440 Hz tone in the given format, every channel alike.
void WriteTone(const std::string& path, int format, int rate, int channels, double seconds) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  const int frames = static_cast<int>(seconds * rate);
  std::vector<float> buf;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      buf.push_back(
          0.4f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / static_cast<float>(rate)));
  sf_writef_float(f, buf.data(), frames);
  sf_close(f);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Samples of the recording louder than a faint hiss.
std::size_t Audible(const std::vector<std::int16_t>& rec) {
  std::size_t n = 0;
  for (std::int16_t v : rec) n += std::abs(v) > 200;
  return n;
}

// The sink runs at the clip's own format, so the clip must appear in the
// monitor sample for sample: align on the first sound and compare it all.
void ExpectInTheRecording(const std::vector<std::int16_t>& clip,
                          const std::vector<std::int16_t>& rec) {
  auto firstLoud = [](const std::vector<std::int16_t>& v) {
    std::size_t i = 0;
    while (i < v.size() && std::abs(v[i]) < 1000) ++i;
    return i;
  };
  const std::size_t inClip = firstLoud(clip), inRec = firstLoud(rec);
  ASSERT_LT(inRec, rec.size()) << "nothing audible reached the sink";
  ASSERT_GE(inRec, inClip);
  const std::size_t start = inRec - inClip;
  ASSERT_GE(rec.size(), start + clip.size()) << "the end of the clip is missing";
  int worst = 0;
  for (std::size_t i = 0; i < clip.size(); ++i)
    worst = std::max(worst, std::abs(rec[start + i] - clip[i]));
  EXPECT_LE(worst, 1);
}

class WavePlayer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start()) << server_.error(); }

  // Plays `path` while recording the sink; returns the result, fills the
  // recording and how long the call took.
  PlayResult PlayRecorded(const std::string& path, std::vector<std::int16_t>& rec, double& took) {
    SinkRecorder recorder;
    EXPECT_TRUE(recorder.Start());
    const auto t0 = Clock::now();
    const PlayResult r = PlayWaveSync(path);
    took = Seconds(Clock::now() - t0);
    // The sink has taken the last sample: a recording 0.3 s past the return
    // holds it, whatever the sink's and the monitor's latency.
    EXPECT_TRUE(recorder.Reach(Seconds(Clock::now() - t0) + 0.3));
    rec = recorder.Stop();
    return r;
  }

  PulseServer server_;
};

// Alone on the sink and with another client playing into it (silence, so
// the mix is the clip itself): the whole clip reaches the sink and the call
// returns only after it.
TEST_F(WavePlayer, StoneSoundReachesTheSinkWholeAndTheCallOutlastsIt) {
  const std::vector<std::int16_t> clip = ReadMono16(kStoneSound);
  ASSERT_GT(clip.size(), 44100u * 80 / 1000);
  const double clipSeconds = static_cast<double>(clip.size()) / 44100;

  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "another client playing" : "alone on the sink");
    test::OtherClient other(0);
    if (busy) {
      ASSERT_TRUE(other.Start());
    }
    std::vector<std::int16_t> rec;
    double took = 0;
    ASSERT_EQ(PlayRecorded(kStoneSound, rec, took), PlayResult::Played);
    EXPECT_GE(took, clipSeconds);
    EXPECT_LT(took, clipSeconds + 2.5);

    ExpectInTheRecording(clip, rec);
  }
}

// A player held up on a busy machine, here stopped for 60 ms of every 200 ms
// while it plays a one-second tone: the tone still reaches the sink whole,
// with no gap where the stream ran dry.
TEST_F(WavePlayer, APlayerHeldUpMidClipLeavesNoGap) {
  TempFolder tmp;
  const std::string path = tmp.str() + "/tone.wav";
  WriteTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 1.0);
  const std::vector<std::int16_t> tone = ReadMono16(path);
  SinkRecorder recorder;
  ASSERT_TRUE(recorder.Start());
  // The player is a program of its own, so that stopping it leaves the
  // recorder running.
  const auto t0 = Clock::now();
  const pid_t player = fork();
  ASSERT_GE(player, 0);
  if (player == 0) {
    execl(KUVELA_PLAY_WAVE, KUVELA_PLAY_WAVE, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  while (waitpid(player, &status, WNOHANG) == 0) {
    if (Clock::now() - t0 > std::chrono::seconds(30)) kill(player, SIGKILL);
    usleep(140'000);
    kill(player, SIGSTOP);
    usleep(60'000);
    kill(player, SIGCONT);
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(recorder.Reach(Seconds(Clock::now() - t0) + 0.3));
  ExpectInTheRecording(tone, recorder.Stop());
}

TEST_F(WavePlayer, UnreadableFilePlaysTheDefaultBeep) {
  TempFolder tmp;
  const std::string garbage = tmp.str() + "/garbage.wav";
  std::ofstream(garbage) << "RIFF this is not a wave file at all";
  const std::string empty = tmp.str() + "/empty.wav";
  std::ofstream{empty};
  for (const std::string& path : {tmp.str() + "/missing.wav", garbage, empty, tmp.str()}) {
    SCOPED_TRACE(path);
    std::vector<std::int16_t> rec;
    double took = 0;
    EXPECT_EQ(PlayRecorded(path, rec, took), PlayResult::DefaultPlayed);
    EXPECT_GE(took, 0.060);
    EXPECT_LT(took, 2.5);
    // About 60 ms of tone: the ramps keep a little of it under the threshold.
    EXPECT_GT(Audible(rec), 44100u * 45 / 1000);
    EXPECT_LT(Audible(rec), 44100u * 65 / 1000);
  }
}

TEST_F(WavePlayer, OtherFormatsAreConvertedAndPlayedToTheEnd) {
  TempFolder tmp;
  struct Case {
    const char* name;
    int format;
    int rate;
    int channels;
  };
  const Case cases[] = {
      {"float stereo 48 kHz", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2},
      {"FLAC mono 22050 Hz", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1},
      {"24-bit, three channels", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp.str() + "/tone";
    WriteTone(path, c.format, c.rate, c.channels, 0.25);
    std::vector<std::int16_t> rec;
    double took = 0;
    EXPECT_EQ(PlayRecorded(path, rec, took), PlayResult::Played);
    // A resampled stream is reported drained a few milliseconds early: the
    // server counts the resampler's delay as played.
    EXPECT_GE(took, 0.24);
    EXPECT_GT(Audible(rec), 44100u * 200 / 1000);
    EXPECT_LT(Audible(rec), 44100u * 260 / 1000);
  }
}

// A server frozen in the middle of a clip: the call gives up about two
// seconds after the clip would have ended instead of hanging.
TEST_F(WavePlayer, FrozenServerDoesNotHoldTheCallForever) {
  TempFolder tmp;
  const std::string path = tmp.str() + "/long.wav";
  WriteTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 1.0);
  const auto t0 = Clock::now();
  auto play = std::async(std::launch::async, [&] { return PlayWaveSync(path); });
  usleep(300'000);
  kill(server_.pid(), SIGSTOP);
  const bool returned = play.wait_for(std::chrono::seconds(6)) == std::future_status::ready;
  kill(server_.pid(), SIGCONT);
  ASSERT_TRUE(returned);
  EXPECT_EQ(play.get(), PlayResult::NoServer);
  EXPECT_LT(Seconds(Clock::now() - t0), 1.0 + 2.0 + 1.0);
}

// Without a server nothing may wait: these run with PULSE_SERVER pointing at
// a socket nobody serves, or one that accepts and never answers.
class WavePlayerWithoutServer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", tmp_.str().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", tmp_.str().c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + tmp_.str() + "/native").c_str(), 1);
  }
  TempFolder tmp_;
};

TEST_F(WavePlayerWithoutServer, ReturnsNoServerAtOnce) {
  for (const std::string& path : {kStoneSound, tmp_.str() + "/missing.wav"}) {
    SCOPED_TRACE(path);
    const auto t0 = Clock::now();
    EXPECT_EQ(PlayWaveSync(path), PlayResult::NoServer);
    EXPECT_LT(Seconds(Clock::now() - t0), 0.5);
  }
}

// The connection outlives a sound: when its server goes away between two
// sounds, the next returns at once, and the one after that plays on the
// server that came meanwhile.
TEST_F(WavePlayerWithoutServer, AServerGoneBetweenSoundsIsLeftForTheNextOne) {
  {
    PulseServer first;
    ASSERT_TRUE(first.Start()) << first.error();
    EXPECT_EQ(PlayWaveSync(kStoneSound), PlayResult::Played);
  }
  const auto t0 = Clock::now();
  EXPECT_EQ(PlayWaveSync(kStoneSound), PlayResult::NoServer);
  EXPECT_LT(Seconds(Clock::now() - t0), 0.5);

  PulseServer second;
  ASSERT_TRUE(second.Start()) << second.error();
  SinkRecorder recorder;
  ASSERT_TRUE(recorder.Start());
  const auto t1 = Clock::now();
  EXPECT_EQ(PlayWaveSync(kStoneSound), PlayResult::Played);
  EXPECT_TRUE(recorder.Reach(Seconds(Clock::now() - t1) + 0.3));
  EXPECT_GT(Audible(recorder.Stop()), 44100u * 50 / 1000);
}

TEST_F(WavePlayerWithoutServer, SilentListenerGivesNoServerWithinTheConnectBound) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, (tmp_.str() + "/native").c_str(), sizeof(addr.sun_path) - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  const auto t0 = Clock::now();
  EXPECT_EQ(PlayWaveSync(kStoneSound), PlayResult::NoServer);
  const double took = Seconds(Clock::now() - t0);
  close(fd);
  EXPECT_LT(took, 3.0);
}

}  // namespace
}  // namespace kuvela
