// SPDX-License-Identifier: MIT
// Saving the progress file when things go wrong: the process killed at a
// random moment of a save, the disk full, the folder read-only. The old
// content must survive whole, or the new one be there whole; a failure gives
// its message. All through the real SaveProgress.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "core/game_state.hpp"
#include "files/progress_file.hpp"
#include "support/child_process.hpp"

namespace kuvela::testing {
namespace {

// The two states a save alternates between, and the exact bytes of each: a
// full collection, sound on and nothing solved, or sound off and all solved.
struct Progress {
  bool sound;
  bool solved;
};
constexpr Progress kOld{true, false};
constexpr Progress kNew{false, true};

std::string Bytes(Progress p) {
  std::string s = std::string(p.sound ? kSoundOnToken : kSoundOffToken) + "\r\n";
  for (int n = 1; n <= kMaxProblems; ++n)
    s += std::string(p.solved ? MarkSolved : MarkUnsolved) + "\r\n";
  return s;
}

// Saves `p`: "" when it worked, else "ended|" and the message the program
// shows before it ends.
std::string Save(const std::string& path, Progress p) {
  auto gs = std::make_unique<GameState>();
  InitGameState(*gs);
  gs->ProblemCount = kMaxProblems;
  for (int n = 1; n <= kMaxProblems; ++n) gs->Solved[n] = p.solved ? 1 : 0;
  const SaveResult saved = SaveProgress(*gs, p.sound, path);
  if (saved == SaveResult::kSaved) return "";
  return std::string("ended|") + SaveFailureMessage(saved);
}

// Microseconds on the monotonic clock.
long NowMicros() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000L + t.tv_nsec / 1000;
}

void SleepMicros(long us) {
  const timespec t{us / 1000000, (us % 1000000) * 1000};
  ::nanosleep(&t, nullptr);
}

int OtherEntries(const std::filesystem::path& folder, const std::string& keep) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().filename() != keep) ++n;
  }
  return n;
}

TEST(InterruptedSave, KilledAtRandomMomentsLeavesOldOrNewContentWhole) {
  TempFolder folder;
  const std::string path = folder / kProgressFileName;
  const std::string old_bytes = Bytes(kOld);
  const std::string new_bytes = Bytes(kNew);
  WriteBytes(path, old_bytes);

  // The kill moments spread over about three saves, measured here, so that
  // every phase of a save (temp file, writes, fsync, rename) is hit.
  const long t0 = NowMicros();
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Save(path, i % 2 ? kOld : kNew), "");
  const long window_us = std::max<long>(200, 3 * (NowMicros() - t0) / 10);

  std::mt19937 random(20261222);
  constexpr int kTrials = 300;
  int saw_old = 0, saw_new = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    ForkedChild saver([&path] {
      for (int i = 0;; ++i) Save(path, i % 2 ? kOld : kNew);
    });
    SleepMicros(std::uniform_int_distribution<long>(0, window_us)(random));
    saver.Kill();

    const std::string now = ReadBytes(path);
    ASSERT_TRUE(now == old_bytes || now == new_bytes)
        << "trial " << trial << ": " << now.size() << " bytes, neither the old nor the new content";
    (now == old_bytes ? saw_old : saw_new)++;
  }
  // A kill between creating the temporary file and renaming it leaves the
  // temporary file behind; it never stands in the progress file's place.
  const int leftovers = OtherEntries(folder.path(), kProgressFileName);
  ::testing::Test::RecordProperty("trials", kTrials);
  ::testing::Test::RecordProperty("leftover_temp_files", leftovers);
  std::printf("%d kills: %d found the old content, %d the new; %d temp files left; window %ld us\n",
              kTrials, saw_old, saw_new, leftovers, window_us);
  EXPECT_GT(saw_old, 0);
  EXPECT_GT(saw_new, 0);
}

TEST(InterruptedSave, FileSizeLimitReachedMidSaveGivesTheMessageAndKeepsTheOldContent) {
  TempFolder folder;
  const std::string path = folder / kProgressFileName;
  WriteBytes(path, Bytes(kOld));
  // The limit falls inside the new file's 1100 bytes, so a write comes up
  // short, as on a disk that fills during the save.
  const ChildResult r = RunInChild([path] {
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit { 555, 555 };
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
    return Save(path, kNew);
  });
  ASSERT_TRUE(r.exited) << r.code;
  EXPECT_EQ(r.output, std::string("ended|") + kSaveBadMessage);
  EXPECT_EQ(ReadBytes(path), Bytes(kOld));
  EXPECT_EQ(OtherEntries(folder.path(), kProgressFileName), 0);
}

// A private mount namespace for the child, so the mounts below vanish with
// it. "" when it worked, else why not.
std::string PrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mount private: ") + std::strerror(errno);
  return "";
}

TEST(InterruptedSave, FullDiskGivesTheMessageAndKeepsTheOldContent) {
  TempFolder folder;
  const std::string mnt = folder / "disk";
  std::filesystem::create_directory(mnt);
  const ChildResult r = RunInChild([mnt] {
    const std::string why = PrivateMounts();
    if (!why.empty()) return "skip " + why;
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
      return std::string("skip mount tmpfs: ") + std::strerror(errno);
    const std::string path = mnt + "/" + kProgressFileName;
    std::ofstream(path, std::ios::binary) << Bytes(kOld);
    // Fill what is left of the disk.
    const int fd = ::open((mnt + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    const std::string result = Save(path, kNew);
    const bool kept = ReadBytes(path) == Bytes(kOld);
    int others = OtherEntries(mnt, kProgressFileName) - 1;  // the filler
    return result + (kept ? " kept" : " lost") + " " + std::to_string(others);
  });
  ASSERT_TRUE(r.exited) << r.code;
  if (r.output.rfind("skip ", 0) == 0) GTEST_SKIP() << "no tmpfs for a full disk: " << r.output;
  EXPECT_EQ(r.output, std::string("ended|") + kSaveBadMessage + " kept 0");
}

// Saves kNew over `path` in a child that `deny` first leaves unable to write
// there; `deny` gives "" when it did, else why it could not, and the test is
// skipped with that. The save must end with the unwritable-folder message
// and leave the old content.
std::string ExpectUnwritableSave(const std::string& path,
                                 const std::function<std::string()>& deny) {
  const ChildResult r = RunInChild([&] {
    const std::string why = deny();
    return why.empty() ? Save(path, kNew) : "skip " + why;
  });
  EXPECT_TRUE(r.exited) << r.code;
  if (r.output.rfind("skip ", 0) == 0) return r.output.substr(5);
  EXPECT_EQ(r.output, std::string("ended|") + kSaveUnwritableMessage);
  EXPECT_EQ(ReadBytes(path), Bytes(kOld));
  return "";
}

// The folder is read-only and the file itself writable, which is the case an
// atomic save cannot get round: it needs a new file beside the old one.
TEST(InterruptedSave, ReadOnlyFolderAsAUserGivesItsMessage) {
  TempFolder folder;
  const std::filesystem::path sub = folder.path() / "play";
  std::filesystem::create_directory(sub);
  const std::string path = (sub / kProgressFileName).string();
  WriteBytes(path, Bytes(kOld));
  const bool root = ::geteuid() == 0;
  if (root) {
    // Root ignores permission bits, so the save runs as "nobody", who owns
    // the file but may not write in the folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  std::filesystem::permissions(sub, std::filesystem::perms(0555));
  const std::string skip = ExpectUnwritableSave(path, [root] {
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      return std::string("cannot become nobody: ") + std::strerror(errno);
    return std::string();
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(OtherEntries(sub, kProgressFileName), 0);
}

TEST(InterruptedSave, ReadOnlyMountAsRootGivesItsMessage) {
  if (::geteuid() != 0) GTEST_SKIP() << "a read-only bind mount needs root";
  TempFolder folder;
  const std::string sub = folder / "play";
  std::filesystem::create_directory(sub);
  const std::string path = sub + "/" + kProgressFileName;
  WriteBytes(path, Bytes(kOld));
  const std::string skip = ExpectUnwritableSave(path, [sub] {
    const std::string why = PrivateMounts();
    if (!why.empty()) return why;
    if (::mount(sub.c_str(), sub.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, sub.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return std::string("read-only bind mount: ") + std::strerror(errno);
    return std::string();
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
}

}  // namespace
}  // namespace kuvela::testing
