// The launcher `kuvela`, from the build tree and installed: it seeds the
// per-user play folder without ever overwriting a progress file, and starts
// the program inside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "fixture_files.hpp"
#include "process.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::ReadAll;
using testing::TempDir;

// The collection the launcher seeds from: the bundled one, or the sample
// until it exists.
fs::path SeedFolder() {
  const fs::path assets = KUVELA_ASSETS_DIR;
  return fs::exists(assets / "kuvela31.PZL") ? assets : assets / "sample";
}

// Waits until the launcher has become kuvela-game running in `folder`.
bool RunsIn(pid_t pid, const fs::path& folder) {
  const std::string proc = "/proc/" + std::to_string(pid);
  for (int i = 0; i < 200; ++i) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink(proc + "/exe", ec);
    const fs::path cwd = fs::read_symlink(proc + "/cwd", ec);
    if (exe.filename() == "kuvela-game" && cwd == folder) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// Runs `launcher` with a fresh data home; `prepare` may put files into the
// play folder first. Ends the program by a close request.
void RunLauncher(const std::string& launcher, const std::string& from,
                 const std::function<void(const fs::path&)>& prepare,
                 const std::function<void(const fs::path&)>& check) {
  TempDir home, runtime;
  const fs::path play = home.path() / "data" / "kuvela";
  fs::create_directories(play);
  prepare(play);
  Child game({launcher}, from,
             {{"HOME", home.str()},
              {"XDG_DATA_HOME", (home.path() / "data").string()},
              {"XDG_RUNTIME_DIR", runtime.str()},
              {"QT_QPA_PLATFORM", "offscreen"},
              {"PULSE_SERVER", "unix:/nonexistent"}});
  ASSERT_TRUE(RunsIn(game.pid(), play));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the first paint loads
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
  check(play);
}

TEST(Launcher, SeedsAnEmptyPlayFolder) {
  RunLauncher(
      KUVELA_LAUNCHER, "/", [](const fs::path&) {},
      [](const fs::path& play) {
        EXPECT_EQ(ReadAll(play / "kuvela31.PZL"), ReadAll(SeedFolder() / "kuvela31.PZL"));
        EXPECT_EQ(ReadAll(play / "kuvela31.DAT"), ReadAll(SeedFolder() / "kuvela31.DAT"));
        EXPECT_EQ(ReadAll(play / "kuvela31.wav"),
                  ReadAll(fs::path(KUVELA_ASSETS_DIR) / "kuvela31.wav"));
      });
}

TEST(Launcher, NeverOverwritesTheUsersProgress) {
  const std::string mine = "00000000\r\n\x90\xB3\x89\xF0\x8D\xCF\x82\xDD\r\n";
  RunLauncher(
      KUVELA_LAUNCHER, "/",
      [&](const fs::path& play) {
        testing::WriteCollection(play, 1);
        std::ofstream(play / "kuvela31.DAT", std::ios::binary) << mine;
      },
      [&](const fs::path& play) {
        EXPECT_EQ(ReadAll(play / "kuvela31.DAT"), mine);
        // The user's own collection stays too.
        EXPECT_NE(ReadAll(play / "kuvela31.PZL"), ReadAll(SeedFolder() / "kuvela31.PZL"));
      });
}

TEST(Launcher, InstalledTreeRunsFromARelativePath) {
  TempDir prefix;
  Child install({KUVELA_CMAKE, "--install", KUVELA_BUILD_DIR, "--prefix", prefix.str()}, "/", {});
  ASSERT_EQ(install.Wait(120000), 0);
  const fs::path p = prefix.path();
  for (const char* f : {"bin/kuvela", "bin/kuvela-game", "bin/kuvela-tool",
                        "share/applications/io.github.kuvela.Kuvela.desktop",
                        "share/metainfo/io.github.kuvela.Kuvela.metainfo.xml",
                        "share/kuvela/wait_a.bmp", "share/kuvela/Kuvela31.html",
                        "share/icons/hicolor/scalable/apps/io.github.kuvela.Kuvela.svg",
                        "share/icons/hicolor/16x16/apps/io.github.kuvela.Kuvela.png",
                        "share/icons/hicolor/256x256/apps/io.github.kuvela.Kuvela.png"})
    EXPECT_TRUE(fs::exists(p / f)) << f;
  EXPECT_NE(ReadAll(p / "share/applications/io.github.kuvela.Kuvela.desktop").find("Exec=kuvela\n"),
            std::string::npos);

  RunLauncher(
      "./bin/kuvela", prefix.str(), [](const fs::path&) {},
      [](const fs::path& play) {
        EXPECT_EQ(ReadAll(play / "kuvela31.PZL"), ReadAll(SeedFolder() / "kuvela31.PZL"));
        EXPECT_TRUE(fs::exists(play / "kuvela31.DAT"));
      });

  // A link in a folder of its own, as in ~/bin: the files are found from
  // the launcher's real place.
  TempDir links;
  fs::create_symlink(p / "bin/kuvela", links.path() / "kuvela");
  RunLauncher((links.path() / "kuvela").string(), "/", [](const fs::path&) {},
              [](const fs::path& play) {
                EXPECT_EQ(ReadAll(play / "kuvela31.PZL"), ReadAll(SeedFolder() / "kuvela31.PZL"));
              });
}

}  // namespace
}  // namespace kuvela
