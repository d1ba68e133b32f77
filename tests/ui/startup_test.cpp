// SPDX-License-Identifier: MIT
// The real start-up in child processes (headless): the load reports, the exit
// status and the single-instance guard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "fixture_files.hpp"
#include "support/child_process.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::Headless;
using testing::TempFolder;

const std::string kDriver = KUVELA_UI_DRIVER;

// What a folder holds, byte for byte, with the modification times.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    stat(e.path().c_str(), &st);
    out[e.path().filename().string()] = testing::ReadBytes(e.path()) + "@" +
                                        std::to_string(st.st_mtim.tv_sec) + "." +
                                        std::to_string(st.st_mtim.tv_nsec);
  }
  return out;
}

struct LoadCase {
  const char* name;
  std::function<void(const fs::path&)> prepare;
  const char* report;
};

class LoadReport : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadReport, ShownThenTheProgramEndsWithStatusZero) {
  TempFolder runtime, play;
  GetParam().prepare(play.path());
  const auto before = Snapshot(play.path());
  Child game({kDriver, "--answer=ok"}, play.str(), Headless(runtime));
  EXPECT_EQ(game.WaitForLine("box "), std::string("box Kuvela|") + GetParam().report);
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(Snapshot(play.path()), before) << "a failed load touches no file";
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadReport,
    ::testing::Values(
        LoadCase{"NoProblemFile", [](const fs::path&) {}, "問題ファイルが見つかりません"},
        LoadCase{"NoProgressFile", [](const fs::path& d) { testing::WriteCollection(d, 2); },
                 "データファイルが異常です"},
        LoadCase{"EmptyProblemFile",
                 [](const fs::path& d) {
                   testing::WriteBytes(d / "kuvela31.PZL", "");
                   testing::WriteProgress(d, 2);
                 },
                 "データファイルが異常です"},
        LoadCase{"ShortProgressFile",
                 [](const fs::path& d) {
                   testing::WriteCollection(d, 2);
                   testing::WriteLines(d / "kuvela31.DAT", {"--------", "--------"});
                 },
                 "データファイルが異常です"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SingleInstance, SecondCopyIsRefusedWhileTheFirstRunsAndAcceptedAfter) {
  TempFolder runtime, first, second;
  for (const TempFolder* d : {&first, &second}) {
    testing::WriteCollection(d->path(), 2);
    testing::WriteProgress(d->path(), 2);
  }
  Child one({kDriver, "--answer=none"}, first.str(), Headless(runtime));
  ASSERT_EQ(one.WaitForLine("started"), "started");

  const auto before = Snapshot(second.path());
  {
    Child two({kDriver, "--answer=ok"}, second.str(), Headless(runtime));
    // Captioned as its window would be, not by the program's file name.
    EXPECT_EQ(two.WaitForLine("box "), "box KuvelaVer3.1|Kuvelaはすでに起動されています");
    EXPECT_EQ(two.Wait(), 0);
    for (const auto& line : two.lines()) EXPECT_NE(line, "started");
  }
  EXPECT_EQ(Snapshot(second.path()), before);
  EXPECT_EQ(kill(one.pid(), 0), 0) << "the first copy runs on";

  // However the first copy ends, the guard goes with it.
  kill(one.pid(), SIGKILL);
  one.Wait();
  {
    Child three({kDriver, "--answer=none"}, second.str(), Headless(runtime));
    EXPECT_EQ(three.WaitForLine("started"), "started");
    // A termination signal is a close request: nothing changed, so the
    // program ends with status 0 and writes nothing.
    kill(three.pid(), SIGTERM);
    EXPECT_EQ(three.Wait(), 0);
    for (const auto& line : three.lines()) EXPECT_EQ(line.rfind("box ", 0), std::string::npos);
  }
  EXPECT_EQ(Snapshot(second.path()), before);
}

// A set's window, and the box that turns a second start of it away, are
// named after the set, found by the play folder the game starts in; the
// basic set's, and a folder of no set, keep the program's own caption.
TEST(SetCaption, TheWindowAndTheRefusalNameTheSet) {
  TempFolder runtime, data, elsewhere;
  const struct {
    fs::path folder;
    const char* caption;
  } cases[] = {
      {data.path() / "kuvela", "KuvelaVer3.1"},
      {data.path() / "kuvela" / "mid", "KuvelaVer3.1 中級"},
      {data.path() / "kuvela" / "master", "KuvelaVer3.1 名人"},
      {elsewhere.path(), "KuvelaVer3.1"},
  };
  for (const auto& c : cases) {
    fs::create_directories(c.folder);
    testing::WriteCollection(c.folder, 2);
    testing::WriteProgress(c.folder, 2);
    auto env = Headless(runtime);
    env["XDG_DATA_HOME"] = data.str();
    Child one({kDriver, "--answer=none"}, c.folder.string(), env);
    EXPECT_EQ(one.WaitForLine("title "), std::string("title ") + c.caption) << c.folder;
    ASSERT_EQ(one.WaitForLine("started"), "started");
    Child two({kDriver, "--answer=ok"}, c.folder.string(), env);
    EXPECT_EQ(two.WaitForLine("box "),
              std::string("box ") + c.caption + "|Kuvelaはすでに起動されています");
    EXPECT_EQ(two.Wait(), 0);
    kill(one.pid(), SIGTERM);
    EXPECT_EQ(one.Wait(), 0);
  }
}

// A FIFO in the place of either file is refused like a damaged file, at
// once: the game used to block in its first paint, deaf to SIGTERM.
TEST(FifoFile, InEitherFilesPlaceIsRefusedAsDamaged) {
  for (const char* name : {"kuvela31.PZL", "kuvela31.DAT"}) {
    TempFolder runtime, play;
    testing::WriteCollection(play.path(), 2);
    testing::WriteProgress(play.path(), 2);
    fs::remove(play.path() / name);
    ASSERT_EQ(mkfifo((play.path() / name).c_str(), 0644), 0);
    Child game({kDriver, "--answer=ok"}, play.str(), Headless(runtime));
    EXPECT_EQ(game.WaitForLine("box ", 5000), "box Kuvela|データファイルが異常です") << name;
    EXPECT_EQ(game.Wait(5000), 0) << name;
  }
}

// What a refused copy shows and does: the message with the default title,
// exit status 0, never the window.
void ExpectRefused(Child& copy) {
  const std::string box = copy.WaitForLine("box ");
  EXPECT_EQ(box.substr(box.find('|') + 1), "Kuvelaはすでに起動されています") << box;
  EXPECT_EQ(copy.Wait(), 0);
  for (const auto& line : copy.lines()) EXPECT_NE(line, "started");
}

// Two copies with different runtime folders pass each other's per-user
// guard; on one progress file the second is refused all the same.
TEST(SingleInstance, SecondCopyOnTheSameProgressFileIsRefusedWhateverItsRuntimeFolder) {
  TempFolder runtimeOne, runtimeTwo, play;
  testing::WriteCollection(play.path(), 2);
  testing::WriteProgress(play.path(), 2);
  const auto before = Snapshot(play.path());
  Child one({kDriver, "--answer=none"}, play.str(), Headless(runtimeOne));
  ASSERT_EQ(one.WaitForLine("started"), "started");
  {
    Child two({kDriver, "--answer=ok"}, play.str(), Headless(runtimeTwo));
    ExpectRefused(two);
  }
  EXPECT_EQ(kill(one.pid(), 0), 0) << "the first copy runs on";
  kill(one.pid(), SIGTERM);
  EXPECT_EQ(one.Wait(), 0);
  EXPECT_EQ(Snapshot(play.path()), before) << "no lock file or anything else left beside it";
}

// A play folder the program may not write to: it starts, and a second copy
// on it is still refused. Root writes anywhere, so as root the copies run
// as nobody.
TEST(SingleInstance, ReadOnlyPlayFolderStartsAndIsStillGuarded) {
  TempFolder runtimeOne, runtimeTwo, play;
  testing::WriteCollection(play.path(), 2);
  testing::WriteProgress(play.path(), 2);
  std::vector<std::string> prefix;
  if (getuid() == 0) {
    prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const TempFolder* d : {&runtimeOne, &runtimeTwo})
      ASSERT_EQ(chown(d->str().c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(play.str().c_str(), 0555), 0);
  auto driver = [&](const char* answer) {
    std::vector<std::string> argv = prefix;
    argv.insert(argv.end(), {kDriver, answer});
    return argv;
  };
  Child one(driver("--answer=none"), play.str(), Headless(runtimeOne));
  ASSERT_EQ(one.WaitForLine("started"), "started");
  {
    Child two(driver("--answer=ok"), play.str(), Headless(runtimeTwo));
    ExpectRefused(two);
  }
  kill(one.pid(), SIGTERM);
  EXPECT_EQ(one.Wait(), 0);
  chmod(play.str().c_str(), 0700);
}

// A logout or shutdown reaches the program as a termination signal: a close
// request, which saves the changed sound setting before the program ends.
class CloseBySignal : public ::testing::TestWithParam<int> {};

TEST_P(CloseBySignal, SavesWhenDirtyAndEndsWithStatusZero) {
  TempFolder runtime, play;
  testing::WriteCollection(play.path(), 2);
  testing::WriteProgress(play.path(), 2);
  Child game({kDriver, "--answer=none", "--trigger=soff"}, play.str(), Headless(runtime));
  ASSERT_EQ(game.WaitForLine("triggered"), "triggered soff");
  kill(game.pid(), GetParam());
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(testing::ReadBytes(play.path() / "kuvela31.DAT"),
            "00000000\r\n--------\r\n--------\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseBySignal, ::testing::Values(SIGTERM, SIGHUP));

// Without a display the game says so in plain words and ends with status
// 1, instead of Qt's advice to reinstall and an abort. An empty DISPLAY
// stands for none, whatever the machine running the test has.
TEST(NoDisplay, IsSaidInPlainWordsAndEndsWithStatusOne) {
  TempFolder runtime, play;
  testing::WriteCollection(play.path(), 2);
  testing::WriteProgress(play.path(), 2);
  const auto before = Snapshot(play.path());
  testing::Environment env = Headless(runtime);
  for (const char* platform : {"xcb", "wayland", ""}) {
    env["QT_QPA_PLATFORM"] = platform;
    env["DISPLAY"] = "";
    env["WAYLAND_DISPLAY"] = "";
    const testing::ProgramRun run = testing::RunProgram({KUVELA_GAME}, "", play.path(), env);
    EXPECT_EQ(run.status, 1) << platform << ": " << run.err;
    EXPECT_NE(run.err.find("kuvela-game: no display can be opened"), std::string::npos)
        << platform << ": " << run.err;
    EXPECT_EQ(run.err.find("Reinstalling"), std::string::npos) << platform << ": " << run.err;
  }
  EXPECT_EQ(Snapshot(play.path()), before) << "the files are not touched";
}

}  // namespace
}  // namespace kuvela
