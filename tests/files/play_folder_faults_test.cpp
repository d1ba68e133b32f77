// SPDX-License-Identifier: MIT
// The play folder where the system itself gets in the way: what should be a
// file is a FIFO, a device, a folder or a link to nothing, another user owns
// it, the disk is full. Each is refused at once, naming the file and the
// cause, and an upgrade the disk stops part way leaves the pair it found.
// POSIX only: FIFOs, users, mount namespaces.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/play_folder.hpp"
#include "files/sha256.hpp"
#include "files_test_support.hpp"
#include "play_folder_support.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;

using namespace testing::play_folder;

// A bundle of its own beside the play folder: `collection` and a first
// progress file, with the editions before it.
Bundle MakeBundle(const fs::path& folder, const std::string& collection,
                  const std::vector<std::string>& earlier = {}) {
  fs::create_directories(folder);
  WriteBytes(folder / "kuvela31.PZL", collection);
  WriteBytes(folder / "kuvela31.DAT", kOn);
  WriteBytes(folder / "kuvela31.wav", "RIFF");
  Bundle bundle;
  bundle.folder = folder.string();
  bundle.sound = (folder / "kuvela31.wav").string();
  for (const std::string& c : earlier) bundle.earlier.push_back(Sha256Hex(c));
  return bundle;
}

// The report as lines: problem code, English, Japanese (one line), file,
// damaged.
std::vector<std::string> Said(const PlayFolderReport& r) {
  std::string japanese = JapaneseWords(r);
  for (char& c : japanese)
    if (c == '\n') c = '|';
  return {std::to_string(static_cast<int>(r.problem)), r.error, japanese, r.file, r.damaged};
}

using FilesFaultTest = testing::TempDirTest;

// Where a file of the folder should be: a FIFO (which would hold the first
// read for ever), a device, a folder. Each is refused at once with its name,
// from a child with a watchdog, so that a hang shows as a failure; the rest
// of the folder stays as it was.
TEST_F(FilesFaultTest, NoFileWhereAFileShouldBeIsRefusedAtOnce) {
  const std::string collection = Problem(1) + Problem(2);
  const fs::path play = folder_->path() / "play";
  struct Kind {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* is;
  };
  const Kind kinds[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "a device"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
  };
  for (const char* name : {"kuvela31.DAT", "kuvela31.DAT.bak", "kuvela31.PZL.bak",
                           "kuvela31.upgrade", "kuvela31.PZL", "kuvela31.wav"}) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(name) + " " + kind.what);
      fs::remove_all(play);
      fs::remove_all("bundle");
      const Bundle bundle = MakeBundle("bundle", collection, {Problem(1)});
      fs::create_directories(play);
      WriteBytes(play / "kuvela31.PZL", Problem(1));
      WriteBytes(play / "kuvela31.DAT", kOff + kDone);
      fs::remove(play / name);
      kind.make(play / name);
      const std::vector<std::string> before = testing::FolderEntries(play);
      const testing::ChildResult r = testing::RunInChild(
          [&] {
            std::string out;
            for (const std::string& line : Said(PreparePlayFolder(play.string(), bundle)))
              out += line + "\n";
            return out;
          },
          10);
      ASSERT_TRUE(r.exited) << "ended by signal " << r.code << " (a hang ends by the watchdog)";
      const std::vector<std::string> said = testing::Lines(r.output);
      ASSERT_EQ(said.size(), 5u) << r.output;
      EXPECT_EQ(said[0], std::to_string(static_cast<int>(PlayFolderProblem::kNotAFile)));
      EXPECT_EQ(said[1], (play / name).string() + " is " + kind.is + ", not a file");
      EXPECT_EQ(said[2], "ファイルではありません|" + (play / name).string());
      EXPECT_EQ(said[3], (play / name).string());
      EXPECT_EQ(testing::FolderEntries(play), before);
    }
  }
}

// A link to nothing is named as the link, with where it points; a file of
// another user's that cannot be read is named with the cause.
TEST_F(FilesFaultTest, ALinkToNothingAndAnotherUsersFileAreNamed) {
  const std::string collection = Problem(1) + Problem(2);
  const Bundle bundle = MakeBundle("bundle", collection);
  const fs::path play = folder_->path() / "play";
  fs::create_directories(play);
  WriteBytes(play / "kuvela31.PZL", collection);
  fs::create_symlink("/nonexistent/kuvela31.DAT", play / "kuvela31.DAT");
  std::vector<std::string> said = Said(PreparePlayFolder(play.string(), bundle));
  EXPECT_EQ(said[0], std::to_string(static_cast<int>(PlayFolderProblem::kDanglingLink)));
  EXPECT_EQ(said[1], (play / "kuvela31.DAT").string() +
                         " is a link to /nonexistent/kuvela31.DAT, which is not there");
  EXPECT_EQ(said[2], "リンク先がありません|" + (play / "kuvela31.DAT").string());
  EXPECT_TRUE(fs::is_symlink(play / "kuvela31.DAT"));

  // Another user's progress file, readable by its owner alone; for a test
  // run as root the owner is "daemon" and the start runs as "nobody".
  fs::remove(play / "kuvela31.DAT");
  WriteBytes(play / "kuvela31.DAT", kOff + kDone + kOpen);
  if (geteuid() == 0) {
    ASSERT_EQ(chown((play / "kuvela31.DAT").c_str(), 1, 1), 0);
  }
  ASSERT_EQ(chmod((play / "kuvela31.DAT").c_str(), geteuid() == 0 ? 0600 : 0), 0);
  said = testing::InChild([&] { return Said(PreparePlayFolder(play.string(), bundle)); }, true);
  ASSERT_EQ(said.size(), 5u);
  EXPECT_EQ(said[0], std::to_string(static_cast<int>(PlayFolderProblem::kUnreadable)));
  EXPECT_EQ(said[1], "cannot read " + (play / "kuvela31.DAT").string() + ": Permission denied");
  EXPECT_EQ(said[2], "ファイルが読めません|" + (play / "kuvela31.DAT").string());
}

// A read-only progress file that a start must complete: the game's words,
// the file, and in English the file and the cause.
TEST_F(FilesFaultTest, AReadOnlyProgressFileIsNamedWithTheCause) {
  const std::string collection = Problem(1) + Problem(2) + Problem(3);
  const Bundle bundle = MakeBundle("bundle", collection);
  const fs::path play = folder_->path() / "play";
  fs::create_directories(play);
  WriteBytes(play / "kuvela31.PZL", collection);
  WriteBytes(play / "kuvela31.DAT", kOff + kDone);  // two marks short
  ASSERT_EQ(chmod((play / "kuvela31.DAT").c_str(), 0444), 0);
  if (geteuid() == 0) {
    for (const fs::path& p : {play, play / "kuvela31.PZL", play / "kuvela31.DAT"})
      ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
  }
  const std::vector<std::string> said =
      testing::InChild([&] { return Said(PreparePlayFolder(play.string(), bundle)); }, true);
  ASSERT_EQ(said.size(), 5u);
  EXPECT_EQ(said[0], std::to_string(static_cast<int>(PlayFolderProblem::kProgressFailed)));
  EXPECT_EQ(said[1], "cannot write the progress file " + (play / "kuvela31.DAT").string() +
                         ": it or its folder is read-only");
  EXPECT_EQ(said[2], "ファイルが書き込めません|" + (play / "kuvela31.DAT").string());
  EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), kOff + kDone);
}

// In a child of its own mount namespace: a tmpfs of `size` at `disk`, filled
// but for `free_pages` pages, then `body`'s lines; "skip ..." where mounts
// are not allowed.
std::string OnAFullDisk(const fs::path& disk, const char* size, long free_pages,
                        const std::function<std::string()>& setup,
                        const std::function<std::string()>& body) {
  const testing::ChildResult r = testing::RunInChild([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("skip unshare: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("skip mount private: ") + std::strerror(errno);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, size) != 0)
      return std::string("skip mount tmpfs: ") + std::strerror(errno);
    const std::string ready = setup();
    if (!ready.empty()) return ready;
    const std::string filler = (disk / "filler").string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'f');
    off_t written = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) written += n;
    if (::ftruncate(fd, written - free_pages * 4096) != 0) return "cannot free pages";
    ::close(fd);
    return body();
  });
  if (!r.exited) return "ended by signal " + std::to_string(r.code);
  return r.output;
}

// The first start on a full disk: the collection (or the play folder) is
// named with "the disk is full", never a temporary file, and nothing is
// left behind.
TEST_F(FilesFaultTest, AFirstStartOnAFullDiskNamesTheCollectionAndSaysSo) {
  const fs::path disk = folder_->path() / "disk";
  fs::create_directory(disk);
  const Bundle bundle = MakeBundle("bundle", Problem(1) + Problem(2));
  const fs::path play = disk / "kuvela";
  const std::string out = OnAFullDisk(
      disk, "size=64k", 0, [] { return std::string(); },
      [&] {
        std::string lines;
        for (const std::string& line : Said(PreparePlayFolder(play.string(), bundle)))
          lines += line + "\n";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(play, ec))
          lines += "left " + entry.path().filename().string() + "\n";
        return lines;
      });
  if (out.rfind("skip ", 0) == 0) GTEST_SKIP() << out;
  const std::vector<std::string> said = testing::Lines(out);
  ASSERT_GE(said.size(), 5u) << out;
  EXPECT_EQ(said[0], std::to_string(static_cast<int>(PlayFolderProblem::kDiskFull)));
  const std::string collection = (play / "kuvela31.PZL").string();
  if (said[3] == play.string()) {
    EXPECT_EQ(said[1], "cannot make the play folder " + play.string() + ": the disk is full");
  } else {
    EXPECT_EQ(said[1], "cannot write " + collection + ": the disk is full");
    EXPECT_EQ(said[2], "ディスクがいっぱいです|" + collection);
    EXPECT_EQ(said[3], collection);
  }
  EXPECT_EQ(said.size(), 5u) << "files left behind: " << out;
}

// An upgrade that the disk stops part way puts the old pair back before it
// returns: after a failure while the new collection is written (the new
// marks already in place) the game finds the old collection with its own
// marks and no journal; one that cannot even make its backups changes
// nothing.
TEST_F(FilesFaultTest, AnUpgradeTheDiskStopsPartWayPutsTheOldPairBack) {
  const std::string earlier = Problem(1) + Problem(2) + Problem(3);
  // The new edition: the same problems in another order, and forty more,
  // so that it takes more room than the rest of the upgrade.
  std::string current = Problem(3, "b") + Problem(1, "b") + Problem(2, "b");
  for (int n = 0; n < 40; ++n) current += Problem(4 + n % 12, "c");
  const std::string marks = kOff + kDone + kOpen + kOpen;
  const fs::path disk = folder_->path() / "disk";
  fs::create_directory(disk);
  const Bundle bundle = MakeBundle("bundle", current, {earlier});
  const fs::path play = disk / "kuvela";
  struct Case {
    const char* what;
    long free_pages;
    std::string file;  // the one named
  };
  const Case cases[] = {
      {"the new collection does not fit", 5, (play / "kuvela31.PZL").string()},
      {"no room for the backups", 0, (play / "kuvela31.PZL.bak").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = OnAFullDisk(
        disk, "size=256k", c.free_pages,
        [&] {
          fs::create_directories(play);
          WriteBytes(play / "kuvela31.PZL", earlier);
          WriteBytes(play / "kuvela31.DAT", marks);
          WriteBytes(play / "kuvela31.wav", "RIFF");
          return std::string();
        },
        [&] {
          std::string lines;
          for (const std::string& line : Said(PreparePlayFolder(play.string(), bundle)))
            lines += line + "\n";
          lines += std::string(ReadBytes(play / "kuvela31.PZL") == earlier ? "old" : "new") +
                   " collection\n";
          lines +=
              "progress " +
              std::string(ReadBytes(play / "kuvela31.DAT") == marks ? "as it was" : "changed") +
              "\n";
          for (const auto& entry : fs::directory_iterator(play)) {
            const std::string name = entry.path().filename().string();
            if (name != "kuvela31.PZL" && name != "kuvela31.DAT" && name != "kuvela31.wav" &&
                name != "kuvela31.PZL.bak" && name != "kuvela31.DAT.bak")
              lines += "left " + name + "\n";
          }
          return lines;
        });
    if (out.rfind("skip ", 0) == 0) GTEST_SKIP() << out;
    const std::vector<std::string> said = testing::Lines(out);
    ASSERT_GE(said.size(), 7u) << out;
    EXPECT_EQ(said[0], std::to_string(static_cast<int>(PlayFolderProblem::kDiskFull))) << out;
    EXPECT_EQ(said[1], "cannot write " + c.file + ": the disk is full");
    EXPECT_EQ(said[3], c.file);
    EXPECT_EQ(said[5], "old collection");
    EXPECT_EQ(said[6], "progress as it was");
    EXPECT_EQ(said.size(), 7u) << "no journal, no temporary file: " << out;
  }
}

}  // namespace
}  // namespace kuvela
