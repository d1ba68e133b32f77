// SPDX-License-Identifier: MIT
// The launcher `kuvela`, from the build tree and installed: it seeds the
// per-user play folder without ever overwriting a progress file, and starts
// the program inside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixture_files.hpp"
#include "support/child_process.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::ReadBytes;
using testing::TempFolder;

// The collection the launcher seeds from: the bundled one, or the sample
// until it exists.
fs::path SeedFolder() {
  const fs::path assets = KUVELA_ASSETS_DIR;
  return fs::exists(assets / "kuvela31.PZL") ? assets : assets / "sample";
}

// The game's environment: a home of its own, its data folder inside, a
// runtime folder, offscreen, and no sound server.
testing::Environment GameEnvironment(const TempFolder& home, const TempFolder& runtime) {
  return {{"HOME", home.str()},
          {"XDG_DATA_HOME", (home.path() / "data").string()},
          {"XDG_RUNTIME_DIR", runtime.str()},
          {"QT_QPA_PLATFORM", "offscreen"},
          {"PULSE_SERVER", "unix:/nonexistent"}};
}

// Polls `done` until it holds or a minute has passed: a loaded machine may
// take long, a fault shows as the minute running out.
bool Eventually(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Waits until the launcher has become kuvela-game running in `folder`.
bool RunsIn(pid_t pid, const fs::path& folder) {
  const std::string proc = "/proc/" + std::to_string(pid);
  return Eventually([&] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink(proc + "/exe", ec);
    const fs::path cwd = fs::read_symlink(proc + "/cwd", ec);
    return exe.filename() == "kuvela-game" && cwd == folder;
  });
}

// Waits until `pid` catches `signal`, by the process's own mask of caught
// signals: sent before the handler is in, the signal would end the game by
// its default action instead of as a close request.
bool Catches(pid_t pid, int signal) {
  const std::string status = "/proc/" + std::to_string(pid) + "/status";
  const unsigned long long bit = 1ULL << (signal - 1);
  return Eventually([&] {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("SigCgt:", 0) == 0)
        return (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
    return false;
  });
}

// Waits until every one of `games` reads its standard input from `gate`:
// all of them wait there for their start.
bool AllWaitAt(const fs::path& gate, const std::vector<std::unique_ptr<Child>>& games) {
  return Eventually([&] {
    for (const auto& game : games) {
      std::error_code ec;
      if (fs::read_symlink("/proc/" + std::to_string(game->pid()) + "/fd/0", ec) != gate)
        return false;
    }
    return true;
  });
}

// The processes holding a flock on `path`, as the system lists them.
std::set<pid_t> LockHolders(const fs::path& path) {
  struct stat st {};
  std::set<pid_t> holders;
  if (stat(path.c_str(), &st) != 0) return holders;
  std::ifstream in("/proc/locks");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, file;
    fields >> number >> kind >> mode >> access >> pid >> file;
    // A waiter's line has "->" before its fields; ours never wait.
    if (kind != "FLOCK") continue;
    const std::size_t colon = file.rfind(':');
    if (colon != std::string::npos && file.substr(colon + 1) == std::to_string(st.st_ino))
      holders.insert(static_cast<pid_t>(std::stol(pid)));
  }
  return holders;
}

// Ended, and not yet waited for.
bool Ended(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  const std::size_t paren = line.rfind(')');
  return paren == std::string::npos || line.compare(paren + 1, 3, " Z ") == 0;
}

// Runs `launcher` with a fresh data home; `prepare` may put files into the
// play folder first. Ends the program by a close request, which a program
// still loading takes like one that has drawn its board.
void RunLauncher(const std::string& launcher, const std::string& from,
                 const std::function<void(const fs::path&)>& prepare,
                 const std::function<void(const fs::path&)>& check) {
  TempFolder home, runtime;
  const fs::path play = home.path() / "data" / "kuvela";
  fs::create_directories(play);
  prepare(play);
  Child game({launcher}, from, GameEnvironment(home, runtime));
  ASSERT_TRUE(RunsIn(game.pid(), play));
  ASSERT_TRUE(Catches(game.pid(), SIGTERM));
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
  check(play);
}

TEST(Launcher, SeedsAnEmptyPlayFolder) {
  RunLauncher(
      KUVELA_LAUNCHER, "/", [](const fs::path&) {},
      [](const fs::path& play) {
        EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"), ReadBytes(SeedFolder() / "kuvela31.PZL"));
        EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), ReadBytes(SeedFolder() / "kuvela31.DAT"));
        EXPECT_EQ(ReadBytes(play / "kuvela31.wav"),
                  ReadBytes(fs::path(KUVELA_ASSETS_DIR) / "kuvela31.wav"));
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
        EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), mine);
        // The user's own collection stays too.
        EXPECT_NE(ReadBytes(play / "kuvela31.PZL"), ReadBytes(SeedFolder() / "kuvela31.PZL"));
      });
}

// The bundled sets, easiest first, as the launcher lists them: the name,
// the set's folder in the bundle and its title.
struct SetRow {
  std::string name, folder, title;
};
const SetRow kSets[] = {
    {"intro", "sets/intro", "入門 (Beginner)"}, {"basic", "", "初級 (Basic)"},
    {"mid", "sets/mid", "中級 (Intermediate)"}, {"hard", "sets/hard", "上級 (Advanced)"},
    {"expert", "sets/expert", "有段 (Expert)"}, {"master", "sets/master", "名人 (Master)"},
};

// A line's fields between tabs.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// `--collections` of the launcher at `launcher`, checked line by line
// against the table, each collection the one in `data` (its real path).
void ExpectTheSetsListed(const std::string& launcher, const fs::path& data) {
  const testing::ProgramRun run =
      testing::RunProgram({launcher, "--collections"}, "", "/", {{"LC_ALL", "C"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = testing::Lines(run.out);
  ASSERT_EQ(lines.size(), std::size(kSets)) << run.out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const SetRow& set = kSets[n];
    SCOPED_TRACE(set.name);
    const std::vector<std::string> fields = Fields(lines[n]);
    ASSERT_EQ(fields.size(), 3u) << lines[n];
    EXPECT_EQ(fields[0], set.name);
    const fs::path file = fields[1];
    EXPECT_TRUE(file.is_absolute()) << file;
    EXPECT_EQ(file, file.lexically_normal());
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_EQ(file, fs::canonical(data / set.folder / "kuvela31.PZL"));
    EXPECT_EQ(fields[2], set.title);
  }
}

// Runs `launcher` (the build tree's unless said) from `from` with `args` in
// `home`, until the game plays in `folder`, and ends it by a close request.
void PlayIn(const TempFolder& home, const TempFolder& runtime, const std::vector<std::string>& args,
            const fs::path& folder, const std::string& launcher = KUVELA_LAUNCHER,
            const std::string& from = "/") {
  std::vector<std::string> argv = {launcher};
  argv.insert(argv.end(), args.begin(), args.end());
  Child game(argv, from, GameEnvironment(home, runtime));
  ASSERT_TRUE(RunsIn(game.pid(), folder)) << (args.empty() ? "kuvela" : args.back());
  ASSERT_TRUE(Catches(game.pid(), SIGTERM));
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
}

TEST(Launcher, InstalledTreeRunsFromARelativePath) {
  TempFolder prefix;
  Child install({KUVELA_CMAKE, "--install", KUVELA_BUILD_DIR, "--prefix", prefix.str()}, "/", {});
  ASSERT_EQ(install.Wait(120000), 0);
  const fs::path p = prefix.path();
  for (const char* f :
       {"bin/kuvela", "bin/kuvela-game", "bin/kuvela-tool",
        "share/applications/io.github.kuvela.Kuvela.desktop",
        "share/metainfo/io.github.kuvela.Kuvela.metainfo.xml", "share/kuvela/wait_a.bmp",
        "share/kuvela/wait_a@2x.bmp", "share/kuvela/wait_a@3x.bmp", "share/kuvela/success@3x.bmp",
        "share/kuvela/icon@2x.bmp", "share/kuvela/Kuvela31.html",
        "share/icons/hicolor/scalable/apps/io.github.kuvela.Kuvela.svg",
        "share/icons/hicolor/16x16/apps/io.github.kuvela.Kuvela.png",
        "share/icons/hicolor/256x256/apps/io.github.kuvela.Kuvela.png", "share/man/man6/kuvela.6",
        "share/man/man6/kuvela-game.6", "share/man/man6/kuvela-tool.6",
        "share/bash-completion/completions/kuvela-tool", "libexec/kuvela/kuvela-start"})
    EXPECT_TRUE(fs::exists(p / f)) << f;
  for (const char* set : {"intro", "mid", "hard", "expert", "master"})
    for (const char* f : {"kuvela31.PZL", "kuvela31.DAT", "bundled-collections.sha256"})
      EXPECT_EQ(ReadBytes(p / "share/kuvela/sets" / set / f),
                ReadBytes(fs::path(KUVELA_ASSETS_DIR) / "sets" / set / f))
          << set << "/" << f;
  ExpectTheSetsListed((p / "bin/kuvela").string(), p / "share/kuvela");
  // A set played from the installed tree, seeded from its installed folder.
  {
    TempFolder home, runtime;
    const fs::path master = home.path() / "data/kuvela/master";
    PlayIn(home, runtime, {"--collection", "master"}, master, "./bin/kuvela", prefix.str());
    EXPECT_EQ(ReadBytes(master / "kuvela31.PZL"),
              ReadBytes(fs::path(KUVELA_ASSETS_DIR) / "sets/master/kuvela31.PZL"));
    EXPECT_EQ(ReadBytes(home.path() / "data/kuvela/kuvela-set"), "master\n");
  }
  EXPECT_NE(
      ReadBytes(p / "share/applications/io.github.kuvela.Kuvela.desktop").find("Exec=kuvela\n"),
      std::string::npos);

  RunLauncher(
      "./bin/kuvela", prefix.str(), [](const fs::path&) {},
      [](const fs::path& play) {
        EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"), ReadBytes(SeedFolder() / "kuvela31.PZL"));
        EXPECT_TRUE(fs::exists(play / "kuvela31.DAT"));
      });

  // A link in a folder of its own, as in ~/bin: the files are found from
  // the launcher's real place.
  TempFolder links;
  fs::create_symlink(p / "bin/kuvela", links.path() / "kuvela");
  RunLauncher((links.path() / "kuvela").string(), "/", [](const fs::path&) {},
              [](const fs::path& play) {
                EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"),
                          ReadBytes(SeedFolder() / "kuvela31.PZL"));
              });
}

// The launcher's own output, standard error included, with `env` running it
// under exactly these changes: -u NAME unsets, then NAME=VALUE sets.
Child LauncherWith(const std::vector<std::string>& env, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
  argv.insert(argv.end(), env.begin(), env.end());
  argv.insert(argv.end(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", KUVELA_LAUNCHER});
  argv.insert(argv.end(), args.begin(), args.end());
  return Child(argv, "/", {});
}

TEST(Launcher, FindsThePlayFolderAsTheXdgRulesSay) {
  const passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  const std::string account = pw->pw_dir;
  struct Case {
    std::vector<std::string> env;
    std::string folder;
  };
  const Case cases[] = {
      {{"-u", "XDG_DATA_HOME", "HOME=/h"}, "/h/.local/share/kuvela"},
      {{"HOME=/h", "XDG_DATA_HOME=/d"}, "/d/kuvela"},
      // A relative or empty XDG_DATA_HOME is to be ignored.
      {{"HOME=/h", "XDG_DATA_HOME=data"}, "/h/.local/share/kuvela"},
      {{"HOME=/h", "XDG_DATA_HOME="}, "/h/.local/share/kuvela"},
      // Without HOME (or with a relative one) the password database knows.
      {{"-u", "HOME", "-u", "XDG_DATA_HOME"}, account + "/.local/share/kuvela"},
      {{"-u", "XDG_DATA_HOME", "HOME="}, account + "/.local/share/kuvela"},
      {{"-u", "HOME", "XDG_DATA_HOME=/d"}, "/d/kuvela"},
      {{"-u", "HOME", "XDG_DATA_HOME=d"}, account + "/.local/share/kuvela"},
  };
  for (const Case& c : cases) {
    Child run = LauncherWith(c.env, {"--play-folder"});
    EXPECT_EQ(run.Wait(), 0);
    std::string shown;
    for (const std::string& e : c.env) shown += e + " ";
    EXPECT_EQ(run.lines(), std::vector<std::string>{c.folder}) << shown;
  }
}

// A data home whose play folder's files would have names too long for the
// system: said so, and nothing is made there.
TEST(Launcher, APlayFolderNameTooLongIsSaidSo) {
  TempFolder home;
  fs::path data = home.path();
  while (data.string().size() + 201 < 4062) data /= std::string(200, 'd');
  data /= std::string(4062 - data.string().size() - 1, 'e');
  ASSERT_EQ(data.string().size(), 4062u);
  fs::create_directories(data);
  Child run = LauncherWith({"XDG_DATA_HOME=" + data.string()}, {});
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_EQ(run.lines(), std::vector<std::string>{"kuvela: the name of the play folder " +
                                                  data.string() + "/kuvela is too long"});
  EXPECT_TRUE(fs::is_empty(data));
}

TEST(Launcher, CommandLine) {
  Child version = LauncherWith({}, {"--version"});
  EXPECT_EQ(version.Wait(), 0);
  EXPECT_EQ(version.lines(), std::vector<std::string>{"kuvela 3.1"});
  Child help = LauncherWith({}, {"--help"});
  EXPECT_EQ(help.Wait(), 0);
  ASSERT_FALSE(help.lines().empty());
  EXPECT_EQ(help.lines()[0].rfind("usage: kuvela ", 0), 0u);
  // Every option is there.
  std::string said;
  for (const std::string& line : help.lines()) said += line + "\n";
  for (const char* option : {"--collection NAME", "--collections", "--play-folder", "--version",
                             "play the set NAME: intro, basic, mid, hard, expert, master\n",
                             "(basic at the first\nstart)", ": basic in\n"})
    EXPECT_NE(said.find(option), std::string::npos) << option;
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case wrong[] = {
      {{"--bogus"}, "kuvela: unknown option '--bogus' (try 'kuvela --help')"},
      {{"--version=2"}, "kuvela: unknown option '--version=2' (try 'kuvela --help')"},
      {{"game.PZL"}, "kuvela: unexpected argument 'game.PZL' (try 'kuvela --help')"},
      // After "--" nothing is an option.
      {{"--", "--help"}, "kuvela: unexpected argument '--help' (try 'kuvela --help')"},
  };
  for (const Case& c : wrong) {
    Child bad = LauncherWith({}, c.args);
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_EQ(bad.lines(), std::vector<std::string>{c.error});
  }
  Child folder = LauncherWith({"HOME=/h", "XDG_DATA_HOME=/d"}, {"--", "--play-folder"});
  EXPECT_EQ(folder.Wait(), 2);
  Child ended = LauncherWith({"XDG_DATA_HOME=/d"}, {"--play-folder", "--"});
  EXPECT_EQ(ended.Wait(), 0);
  EXPECT_EQ(ended.lines(), std::vector<std::string>{"/d/kuvela"});
}

// Text that never reaches its file is a failure with its reason, as the
// tool reports one.
TEST(Launcher, SaysWhyItsHelpCouldNotBeWritten) {
  for (const char* option : {"--help", "--version"}) {
    const testing::ProgramRun run = testing::RunProgram(
        {"/bin/sh", "-c", std::string("\"$0\" ") + option + " >/dev/full", KUVELA_LAUNCHER});
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.err, "kuvela: write error: No space left on device\n") << option;
  }
}

// A play folder that holds the sample, which was seeded before there was a
// bundled collection: the launcher replaces it with the collection and keeps
// the old files beside it.
TEST(Launcher, UpdatesAnEarlierBundledCollection) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  ASSERT_TRUE(fs::exists(assets / "kuvela31.PZL")) << "no bundled collection";
  const std::string sample = ReadBytes(assets / "sample/kuvela31.PZL");
  const std::string progress = ReadBytes(assets / "sample/kuvela31.DAT");
  RunLauncher(
      KUVELA_LAUNCHER, "/",
      [&](const fs::path& play) {
        fs::copy_file(assets / "sample/kuvela31.PZL", play / "kuvela31.PZL");
        fs::copy_file(assets / "sample/kuvela31.DAT", play / "kuvela31.DAT");
      },
      [&](const fs::path& play) {
        EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"), ReadBytes(assets / "kuvela31.PZL"));
        EXPECT_EQ(ReadBytes(play / "kuvela31.PZL.bak"), sample);
        EXPECT_EQ(ReadBytes(play / "kuvela31.DAT.bak"), progress);
        EXPECT_EQ(ReadBytes(play / "kuvela31.DAT").size(), 10u * 110u);
      });
}

// The helper on a play folder as an upgrade cut off at its worst moment
// leaves it: the marks already written for the new collection, the old
// collection still there, the journal and the backups beside them. It puts
// the old pair back and upgrades again, so each mark follows its problem.
TEST(Launcher, TakesUpAnUpgradeCutOffBetweenItsTwoFiles) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  ASSERT_TRUE(fs::exists(assets / "kuvela31.PZL")) << "no bundled collection";
  // The collection of today as the earlier one, and a new edition with its
  // problems in reverse order.
  const std::string earlier = ReadBytes(assets / "kuvela31.PZL");
  std::vector<std::string> records;
  for (std::size_t at = 0; at < earlier.size();) {
    std::size_t end = at;
    for (int line = 0; line < 18; ++line) end = earlier.find("\r\n", end) + 2;
    records.push_back(earlier.substr(at, end - at));
    at = end;
  }
  std::string current;
  for (auto it = records.rbegin(); it != records.rend(); ++it) current += *it;
  const int count = static_cast<int>(records.size());
  const std::string solved = "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD\r\n", open = "--------\r\n";
  const auto progress = [&](std::initializer_list<int> done) {
    std::string bytes = "00000000\r\n";
    for (int n = 1; n <= count; ++n)
      bytes += std::find(done.begin(), done.end(), n) != done.end() ? solved : open;
    return bytes;
  };
  const std::string old_marks = progress({1, 50, count});
  const std::string carried = progress({count, count + 1 - 50, 1});

  TempFolder bundle, home, runtime;
  testing::WriteBytes(bundle.path() / "kuvela31.PZL", current);
  testing::WriteBytes(bundle.path() / "kuvela31.DAT", progress({}));
  fs::copy_file(assets / "bundled-collections.sha256",
                bundle.path() / "bundled-collections.sha256");
  const fs::path play = home.path() / "kuvela";
  fs::create_directories(play);
  testing::WriteBytes(play / "kuvela31.PZL", earlier);
  testing::WriteBytes(play / "kuvela31.DAT", carried);
  testing::WriteBytes(play / "kuvela31.PZL.bak", earlier);
  testing::WriteBytes(play / "kuvela31.DAT.bak", old_marks);
  testing::WriteBytes(play / "kuvela31.upgrade", "");

  const std::string helper = fs::path(KUVELA_LAUNCHER).parent_path() / "kuvela-start";
  Child start({helper, "--data", bundle.str(), "--game", "/bin/true", "--"}, "/",
              {{"XDG_DATA_HOME", home.str()}, {"XDG_RUNTIME_DIR", runtime.str()}});
  EXPECT_EQ(start.Wait(), 0);
  EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"), current);
  EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), carried);
  EXPECT_EQ(ReadBytes(play / "kuvela31.DAT.bak"), old_marks);
  EXPECT_FALSE(fs::exists(play / "kuvela31.upgrade"));
}

// While a copy of the program plays in the folder, the launcher changes
// nothing there: the running copy would save the marks of the collection it
// loaded over the carried ones. The copy started then only says that one
// runs already.
TEST(Launcher, LeavesAFolderInPlayAlone) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  ASSERT_TRUE(fs::exists(assets / "kuvela31.PZL")) << "no bundled collection";
  TempFolder home, runtime;
  const fs::path play = home.path() / "data" / "kuvela";
  fs::create_directories(play);
  fs::copy_file(assets / "sample/kuvela31.PZL", play / "kuvela31.PZL");
  const std::string progress = "--------\r\n--------\r\n";  // short, too
  std::ofstream(play / "kuvela31.DAT", std::ios::binary) << progress;
  // The folder lock the program holds while it runs.
  const int held = open(play.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

  Child game({KUVELA_LAUNCHER}, "/", GameEnvironment(home, runtime));
  EXPECT_TRUE(RunsIn(game.pid(), play));
  kill(game.pid(), SIGKILL);
  game.Wait();
  close(held);
  EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"), ReadBytes(assets / "sample/kuvela31.PZL"));
  EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), progress);
  EXPECT_FALSE(fs::exists(play / "kuvela31.PZL.bak"));
}

// Many first starts at once, as a double click that repeats or a session
// that restores its programs makes them: one new play folder, each copy
// with a runtime folder of its own. Every launcher becomes the game, none
// fails, and one game plays while the others say that one runs already.
// The bundle's first progress file is short, so the first start completes
// it, backup and all, with a sync for each file: seeding takes long enough
// for the copies to meet in it.
TEST(Launcher, ManyFirstStartsAtOnceEndInOneGame) {
  constexpr int kCopies = 12;
  const fs::path programs = fs::path(KUVELA_LAUNCHER).parent_path();
  TempFolder bundle;
  fs::copy_file(SeedFolder() / "kuvela31.PZL", bundle.path() / "kuvela31.PZL");
  fs::copy_file(fs::path(KUVELA_ASSETS_DIR) / "kuvela31.wav", bundle.path() / "kuvela31.wav");
  testing::WriteBytes(bundle.path() / "kuvela31.DAT", "--------\r\n");
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempFolder home;
    const fs::path play = home.path() / "data" / "kuvela";
    std::vector<std::unique_ptr<TempFolder>> runtimes;
    std::vector<std::unique_ptr<Child>> games;
    for (int i = 0; i < kCopies; ++i) runtimes.push_back(std::make_unique<TempFolder>());
    // Each copy waits on a pipe for its start, so that all start together:
    // the pipe's end of file, when the test closes its only writer.
    const fs::path gate = home.path() / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    const int writer = open(gate.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    for (int i = 0; i < kCopies; ++i)
      games.push_back(std::make_unique<Child>(
          std::vector<std::string>{"/bin/sh", "-c", "read go <\"$0\"; exec \"$@\"", gate.string(),
                                   (programs / "kuvela-start").string(), "--data", bundle.str(),
                                   "--game", (programs / "kuvela-game").string(), "--"},
          "/", GameEnvironment(home, *runtimes[static_cast<std::size_t>(i)])));
    EXPECT_TRUE(AllWaitAt(gate, games));
    close(writer);
    // Settled: each copy ended, or is the game past its per-user guard,
    // which it takes before the folder's; and one game holds the folder.
    std::set<pid_t> holders;
    const bool settled = Eventually([&] {
      for (int i = 0; i < kCopies; ++i) {
        const pid_t pid = games[static_cast<std::size_t>(i)]->pid();
        if (Ended(pid)) continue;
        std::error_code ec;
        if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename() !=
            "kuvela-game")
          return false;
        if (LockHolders(runtimes[static_cast<std::size_t>(i)]->path() / "Kuvela30.lock")
                .count(pid) == 0)
          return false;
      }
      holders = LockHolders(play);
      return !holders.empty();
    });
    EXPECT_TRUE(settled);
    int ended = 0;
    for (const auto& game : games) ended += Ended(game->pid()) ? 1 : 0;
    EXPECT_EQ(ended, 0) << "launchers that failed";
    ASSERT_EQ(holders.size(), 1u);
    const pid_t winner = *holders.begin();
    for (const auto& game : games) {
      if (game->pid() == winner) {
        ASSERT_TRUE(Catches(winner, SIGTERM));
        kill(winner, SIGTERM);
        EXPECT_EQ(game->Wait(), 0);
      } else {
        kill(game->pid(), SIGKILL);
        game->Wait();
      }
    }
    EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"), ReadBytes(SeedFolder() / "kuvela31.PZL"));
    // The bundle's first progress file completed: the sound on, no problem
    // solved, as the seed has it.
    EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), ReadBytes(SeedFolder() / "kuvela31.DAT"));
    EXPECT_EQ(ReadBytes(play / "kuvela31.DAT.bak"), "--------\r\n");
    EXPECT_EQ(testing::FolderEntries(play),
              (std::vector<std::string>{"kuvela31.DAT", "kuvela31.DAT.bak", "kuvela31.PZL",
                                        "kuvela31.wav"}));
  }
}

// Started from a menu nobody reads standard error: a failure is shown in a
// message box, here on an Xvfb of the test's own, found on the X server. Its
// Japanese words also reach standard error, in the locale's encoding.
TEST(Launcher, FailuresShowAMessageBoxWithoutATerminal) {
  const char* const xvfb = "/usr/bin/Xvfb";
  const char* const xwininfo = "/usr/bin/xwininfo";
  TempFolder runtime, home;
  // -noreset: a server resets when its last client leaves, and turns
  // clients away meanwhile; the window probes below come and go.
  Child server(
      {xvfb, "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"},
      runtime.str(), {});
  const std::string number = server.WaitForLine("");
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  // A home that cannot be written: read-only for a user, and for root, who
  // may write anywhere, a file.
  fs::path unwritable = home.path() / "home";
  if (geteuid() == 0) {
    std::ofstream(unwritable) << "x";
  } else {
    fs::create_directory(unwritable);
    chmod(unwritable.c_str(), 0555);
  }
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string error;
    std::string japanese;
  };
  const Case cases[] = {
      {"a home that cannot be written",
       {},
       "kuvela: cannot make the play folder " + unwritable.string() + "/.local/share/kuvela: ",
       "kuvela: プレイフォルダが作れません " + unwritable.string() + "/.local/share/kuvela"},
      {"a wrong option",
       {"--bogus"},
       "kuvela: unknown option '--bogus'",
       "kuvela: 不明なオプションです: --bogus"},
      {"an unknown set",
       {"--collection", "beginner"},
       "kuvela: no set named 'beginner'; the sets are intro, basic, mid, hard, expert, master",
       "kuvela: そのような問題集はありません: beginner 問題集: intro, basic, mid, hard, expert, "
       "master"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "XDG_DATA_HOME",
                                     "/bin/sh",      "-c", "exec \"$0\" \"$@\" 2>&1",
                                     KUVELA_LAUNCHER};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Child launcher(argv, "/",
                   {{"HOME", unwritable.string()},
                    {"DISPLAY", display},
                    {"QT_QPA_PLATFORM", "xcb"},
                    {"LC_ALL", "C.UTF-8"},
                    {"XDG_RUNTIME_DIR", runtime.str()}});
    EXPECT_EQ(launcher.WaitForLine("kuvela: ").rfind(c.error, 0), 0u);
    EXPECT_EQ(launcher.WaitForLine("kuvela: "), c.japanese);
    std::vector<std::string> windows;
    const bool box = Eventually([&] {
      Child tree({"/bin/sh", "-c", "exec \"$0\" -root -tree 2>&1", xwininfo}, "/",
                 {{"DISPLAY", display}});
      tree.Wait();
      windows = tree.lines();
      for (const std::string& line : windows)
        if (line.find("\"Kuvela\": (") != std::string::npos) return true;
      return false;
    });
    kill(launcher.pid(), SIGTERM);
    const int status = launcher.Wait();
    if (!box) {
      std::string seen;
      for (const std::string& line : windows) seen += "\n  " + line;
      seen += "\nthe launcher, ended with " + std::to_string(status) + ":";
      for (const std::string& line : launcher.lines()) seen += "\n  " + line;
      ADD_FAILURE() << "no message box on the display " << display << "; xwininfo:" << seen;
    }
  }
  // A failure once the guards are taken: the box holds neither of them, so
  // a start meanwhile is not turned away by a copy that will never play.
  {
    SCOPED_TRACE("a bundle without a collection");
    TempFolder bundle, data, own_runtime;
    const fs::path play = data.path() / "kuvela";
    const std::string helper = fs::path(KUVELA_LAUNCHER).parent_path() / "kuvela-start";
    Child start({"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", helper, "--data", bundle.str(),
                 "--game", "/bin/true", "--"},
                "/",
                {{"XDG_DATA_HOME", data.str()},
                 {"DISPLAY", display},
                 {"QT_QPA_PLATFORM", "xcb"},
                 {"LC_ALL", "C.UTF-8"},
                 {"XDG_RUNTIME_DIR", own_runtime.str()}});
    EXPECT_EQ(start.WaitForLine("kuvela: "),
              "kuvela: no problem collection (kuvela31.PZL) in " + bundle.str() + "/sample");
    EXPECT_TRUE(Eventually([&] {
      Child tree({"/bin/sh", "-c", "exec \"$0\" -root -tree 2>&1", xwininfo}, "/",
                 {{"DISPLAY", display}});
      tree.Wait();
      for (const std::string& line : tree.lines())
        if (line.find("\"Kuvela\": (") != std::string::npos) return true;
      return false;
    }));
    EXPECT_EQ(LockHolders(play).count(start.pid()), 0u);
    EXPECT_EQ(LockHolders(own_runtime.path() / "Kuvela30.lock").count(start.pid()), 0u);
    kill(start.pid(), SIGTERM);
    start.Wait();
  }
  kill(server.pid(), SIGTERM);
  server.Wait();
}

TEST(LauncherSets, ListsTheSetsEasiestFirst) {
  ExpectTheSetsListed(KUVELA_LAUNCHER, KUVELA_ASSETS_DIR);
}

// Each set's play folder: the first one for basic, its name inside it for
// the others; `--play-folder` follows `--collection` and, without it, the
// set remembered, whatever the file holds.
TEST(LauncherSets, PlayFolderOfEachSet) {
  struct Case {
    const char* remembered;  // the content of kuvela-set; nullptr: none
    std::vector<std::string> args;
    std::string folder;
  };
  const Case cases[] = {
      {nullptr, {}, "kuvela"},
      {nullptr, {"--collection", "basic"}, "kuvela"},
      {nullptr, {"--collection", "intro"}, "kuvela/intro"},
      {nullptr, {"--collection", "mid"}, "kuvela/mid"},
      {nullptr, {"--collection=hard"}, "kuvela/hard"},
      {nullptr, {"--collection", "expert"}, "kuvela/expert"},
      {nullptr, {"--collection", "master"}, "kuvela/master"},
      {"mid\n", {}, "kuvela/mid"},
      {"master", {}, "kuvela/master"},
      {"expert\r\n", {}, "kuvela/expert"},
      {"intro\n", {}, "kuvela/intro"},
      {"basic\n", {}, "kuvela"},
      // --collection says, not the memory.
      {"mid\n", {"--collection", "hard"}, "kuvela/hard"},
      {"mid\n", {"--collection", "basic"}, "kuvela"},
      // Anything else is the first set.
      {"", {}, "kuvela"},
      {"MID\n", {}, "kuvela"},
      {"mid extra\n", {}, "kuvela"},
      {"sets/mid\n", {}, "kuvela"},
      {"\n", {}, "kuvela"},
  };
  for (const Case& c : cases) {
    TempFolder data;
    fs::create_directories(data.path() / "kuvela");
    if (c.remembered) testing::WriteBytes(data.path() / "kuvela/kuvela-set", c.remembered);
    std::vector<std::string> args = c.args;
    args.push_back("--play-folder");
    Child run = LauncherWith({"XDG_DATA_HOME=" + data.str()}, args);
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(run.lines(), std::vector<std::string>{(data.path() / c.folder).string()})
        << (c.remembered ? c.remembered : "(none)") << " " << (args.size() > 1 ? args[0] : "");
  }
  // A kuvela-set that cannot be read as a file is the first set too.
  TempFolder data;
  fs::create_directories(data.path() / "kuvela/kuvela-set");
  Child run = LauncherWith({"XDG_DATA_HOME=" + data.str()}, {"--play-folder"});
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(run.lines(), std::vector<std::string>{(data.path() / "kuvela").string()});
}

// A name that is no set: said with the names there are, and nothing made.
TEST(LauncherSets, AnUnknownSetIsSaidSo) {
  const std::string names = "intro, basic, mid, hard, expert, master";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--collection", "beginner"}, "kuvela: no set named 'beginner'; the sets are " + names},
      {{"--collection=Mid"}, "kuvela: no set named 'Mid'; the sets are " + names},
      {{"--collection", "sets/mid"}, "kuvela: no set named 'sets/mid'; the sets are " + names},
      {{"--collection="}, "kuvela: no set named ''; the sets are " + names},
      {{"--collection", "nope", "--play-folder"},
       "kuvela: no set named 'nope'; the sets are " + names},
      {{"--collection"}, "kuvela: --collection needs the name of a set: " + names},
  };
  for (const Case& c : cases) {
    TempFolder data;
    Child run = LauncherWith({"XDG_DATA_HOME=" + data.str()}, c.args);
    EXPECT_EQ(run.Wait(), 2) << c.args[0];
    EXPECT_EQ(run.lines(), std::vector<std::string>{c.error});
    EXPECT_TRUE(fs::is_empty(data.path()));
  }
}

// The mark of a solved problem and of an open one, as the game writes them.
const std::string kSolvedMark = "\x90\xB3\x89\xF0\x8D\xCF\x82\xDD\r\n";
const std::string kOpenMark = "--------\r\n";

// The progress file `bytes` with problem `n`'s mark solved.
std::string Solved(std::string bytes, int n) {
  std::size_t at = 0;
  for (int line = 0; line < n; ++line) at = bytes.find("\r\n", at) + 2;
  bytes.replace(at, kOpenMark.size(), kSolvedMark);
  return bytes;
}

// Each set seeds its own folder from its own bundle folder, keeps its own
// progress and is the one `kuvela` alone plays next.
TEST(LauncherSets, EachSetPlaysWithItsOwnProgress) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  TempFolder home, runtime;
  const fs::path base = home.path() / "data" / "kuvela";
  const fs::path mid = base / "mid";

  PlayIn(home, runtime, {"--collection", "mid"}, mid);
  EXPECT_EQ(ReadBytes(mid / "kuvela31.PZL"), ReadBytes(assets / "sets/mid/kuvela31.PZL"));
  EXPECT_EQ(ReadBytes(mid / "kuvela31.DAT"), ReadBytes(assets / "sets/mid/kuvela31.DAT"));
  EXPECT_EQ(ReadBytes(mid / "kuvela31.wav"), ReadBytes(assets / "kuvela31.wav"));
  EXPECT_EQ(ReadBytes(base / "kuvela-set"), "mid\n");
  // The first set's folder holds no collection yet: only the memory and
  // the other set's folder.
  EXPECT_EQ(testing::FolderEntries(base), (std::vector<std::string>{"kuvela-set", "mid"}));

  // A problem solved in mid stays in mid.
  const std::string mid_marks = Solved(ReadBytes(mid / "kuvela31.DAT"), 3);
  testing::WriteBytes(mid / "kuvela31.DAT", mid_marks);
  PlayIn(home, runtime, {"--collection", "basic"}, base);
  EXPECT_EQ(ReadBytes(base / "kuvela31.PZL"), ReadBytes(SeedFolder() / "kuvela31.PZL"));
  EXPECT_EQ(ReadBytes(base / "kuvela31.DAT"), ReadBytes(SeedFolder() / "kuvela31.DAT"));
  EXPECT_EQ(ReadBytes(base / "kuvela-set"), "basic\n");
  EXPECT_EQ(ReadBytes(mid / "kuvela31.DAT"), mid_marks);

  // And one solved in basic stays in basic.
  const std::string basic_marks = Solved(ReadBytes(base / "kuvela31.DAT"), 5);
  testing::WriteBytes(base / "kuvela31.DAT", basic_marks);
  PlayIn(home, runtime, {}, base);  // basic was played last
  PlayIn(home, runtime, {"--collection=hard"}, base / "hard");
  EXPECT_EQ(ReadBytes(base / "hard/kuvela31.PZL"), ReadBytes(assets / "sets/hard/kuvela31.PZL"));
  EXPECT_EQ(ReadBytes(base / "kuvela-set"), "hard\n");
  PlayIn(home, runtime, {}, base / "hard");  // hard was played last
  PlayIn(home, runtime, {"--collection", "mid"}, mid);
  EXPECT_EQ(ReadBytes(mid / "kuvela31.DAT"), mid_marks);
  EXPECT_EQ(ReadBytes(base / "kuvela31.DAT"), basic_marks);
  EXPECT_EQ(ReadBytes(base / "hard/kuvela31.DAT"), ReadBytes(assets / "sets/hard/kuvela31.DAT"));
  EXPECT_FALSE(fs::exists(mid / "kuvela31.DAT.bak"));
  EXPECT_FALSE(fs::exists(base / "kuvela31.DAT.bak"));
}

// Someone who has played the first set all along finds the folder as it
// was: every mark kept, no memory file, no other set's folder, whether the
// set is named or not.
TEST(LauncherSets, APlayerOfTheFirstSetKeepsEveryMark) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"--collection", "basic"}}) {
    std::string marks = ReadBytes(SeedFolder() / "kuvela31.DAT");
    for (int n : {1, 2, 40, 109}) marks = Solved(marks, n);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"kuvela31.PZL", ReadBytes(SeedFolder() / "kuvela31.PZL")},
        {"kuvela31.DAT", marks},
        {"kuvela31.wav", ReadBytes(fs::path(KUVELA_ASSETS_DIR) / "kuvela31.wav")},
        {"kuvela31.DAT.bak", "00000000\r\n"},
    };
    TempFolder home, runtime;
    const fs::path base = home.path() / "data" / "kuvela";
    fs::create_directories(base);
    for (const auto& [name, bytes] : files) testing::WriteBytes(base / name, bytes);
    PlayIn(home, runtime, args, base);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      names.push_back(name);
      EXPECT_EQ(ReadBytes(base / name), bytes) << name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(testing::FolderEntries(base), names);
  }
}

// A set's folder holding another set's collection keeps it: a set's folder
// is prepared with its own list of earlier editions only. The sample is an
// earlier edition of the first set, and the first set's collection the
// first set's current one; neither is an earlier edition of mid, nor mid's
// of the first set.
TEST(LauncherSets, NoSetReplacesAnotherSetsCollection) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  struct Case {
    const char* set;
    const char* folder;  // its play folder inside the first one
    fs::path collection, progress;
  };
  const Case cases[] = {
      {"basic", "", assets / "sets/mid/kuvela31.PZL", assets / "sets/mid/kuvela31.DAT"},
      {"basic", "", assets / "sets/master/kuvela31.PZL", assets / "sets/master/kuvela31.DAT"},
      {"basic", "", assets / "sets/intro/kuvela31.PZL", assets / "sets/intro/kuvela31.DAT"},
      {"intro", "intro", assets / "kuvela31.PZL", assets / "kuvela31.DAT"},
      {"intro", "intro", assets / "sample/kuvela31.PZL", assets / "sample/kuvela31.DAT"},
      {"mid", "mid", assets / "kuvela31.PZL", assets / "kuvela31.DAT"},
      {"mid", "mid", assets / "sample/kuvela31.PZL", assets / "sample/kuvela31.DAT"},
      {"hard", "hard", assets / "sets/mid/kuvela31.PZL", assets / "sets/mid/kuvela31.DAT"},
      {"master", "master", assets / "sample/kuvela31.PZL", assets / "sample/kuvela31.DAT"},
  };
  const std::string helper = fs::path(KUVELA_LAUNCHER).parent_path() / "kuvela-start";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " with " + c.collection.string());
    TempFolder data, runtime;
    const fs::path play = data.path() / "kuvela" / c.folder;
    fs::create_directories(play);
    const std::string marks = Solved(ReadBytes(c.progress), 2);
    fs::copy_file(c.collection, play / "kuvela31.PZL");
    testing::WriteBytes(play / "kuvela31.DAT", marks);
    Child start(
        {helper, "--data", assets.string(), "--game", "/bin/true", "--", "--collection", c.set},
        "/", {{"XDG_DATA_HOME", data.str()}, {"XDG_RUNTIME_DIR", runtime.str()}});
    EXPECT_EQ(start.Wait(), 0);
    EXPECT_EQ(ReadBytes(play / "kuvela31.PZL"), ReadBytes(c.collection));
    EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), marks);
    EXPECT_FALSE(fs::exists(play / "kuvela31.PZL.bak"));
  }
}

// One game at a time for a user, whatever its set: while one runs (here the
// test holds its per-user lock), a start of another set becomes the game,
// which says that one runs already, and neither makes that set's folder
// nor remembers the set.
TEST(LauncherSets, AStartOfAnotherSetWhileOneRunsIsTurnedAway) {
  TempFolder home, runtime;
  const fs::path base = home.path() / "data" / "kuvela";
  fs::create_directories(base);
  const fs::path lock = runtime.path() / "Kuvela30.lock";
  const int held = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  for (const char* set : {"mid", "master"}) {
    SCOPED_TRACE(set);
    Child game({KUVELA_LAUNCHER, "--collection", set}, "/", GameEnvironment(home, runtime));
    EXPECT_TRUE(Eventually([&] {
      std::error_code ec;
      return fs::read_symlink("/proc/" + std::to_string(game.pid()) + "/exe", ec).filename() ==
             "kuvela-game";
    }));
    kill(game.pid(), SIGKILL);
    game.Wait();
  }
  close(held);
  EXPECT_TRUE(fs::is_empty(base));
}

// A memory that cannot be written costs only the memory: said, and the
// set asked for plays; nothing is left behind.
TEST(LauncherSets, AMemoryThatCannotBeWrittenCostsOnlyTheMemory) {
  TempFolder home, runtime;
  const fs::path base = home.path() / "data" / "kuvela";
  fs::create_directories(base / "kuvela-set");
  testing::WriteBytes(base / "kuvela-set" / "keep", "x");
  std::vector<std::string> argv = {"/bin/sh",       "-c",           "exec \"$0\" \"$@\" 2>&1",
                                   KUVELA_LAUNCHER, "--collection", "expert"};
  Child game(argv, "/", GameEnvironment(home, runtime));
  EXPECT_EQ(
      game.WaitForLine("kuvela: cannot remember")
          .rfind("kuvela: cannot remember the set in " + (base / "kuvela-set").string() + ": ", 0),
      0u);
  ASSERT_TRUE(RunsIn(game.pid(), base / "expert"));
  ASSERT_TRUE(Catches(game.pid(), SIGTERM));
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(testing::FolderEntries(base), (std::vector<std::string>{"expert", "kuvela-set"}));
  EXPECT_EQ(ReadBytes(base / "kuvela-set" / "keep"), "x");
}

// The menu entry's actions are the sets, with their titles, each starting
// its own.
TEST(LauncherSets, TheMenuEntryHasAnActionForEachSet) {
  std::ifstream in(fs::path(KUVELA_BUILD_DIR) / "ui/io.github.kuvela.Kuvela.desktop");
  ASSERT_TRUE(in) << "no menu entry in the build tree";
  std::map<std::string, std::map<std::string, std::string>> groups;
  std::string group;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) groups[group][line.substr(0, eq)] = line.substr(eq + 1);
  }
  std::string actions;
  for (const SetRow& set : kSets) actions += set.name + ";";
  EXPECT_EQ(groups["Desktop Entry"]["Actions"], actions);
  EXPECT_EQ(groups["Desktop Entry"]["Exec"], "kuvela");
  for (const SetRow& set : kSets) {
    SCOPED_TRACE(set.name);
    auto& action = groups["Desktop Action " + set.name];
    const std::size_t space = set.title.find(" (");
    EXPECT_EQ(action["Name[ja]"], set.title.substr(0, space));
    EXPECT_EQ("(" + action["Name"] + ")", set.title.substr(space + 1));
    EXPECT_EQ(action["Exec"], "kuvela --collection " + set.name);
  }
  EXPECT_EQ(groups.size(), 1 + std::size(kSets));
}

// An installed layout without some sets' bundle folders: only the sets
// there are listed, and a set without its bundle still plays what its play
// folder holds; only a set with neither is refused.
TEST(LauncherSets, ALayoutWithoutSomeSetsListsAndPlaysWhatIsThere) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  TempFolder data, home, runtime;
  for (const char* f : {"kuvela31.PZL", "kuvela31.DAT", "bundled-collections.sha256"}) {
    fs::copy_file(assets / f, data.path() / f);
    fs::create_directories(data.path() / "sets/mid");
    fs::copy_file(assets / "sets/mid" / f, data.path() / "sets/mid" / f);
  }
  const std::string helper = fs::path(KUVELA_LAUNCHER).parent_path() / "kuvela-start";
  const auto start = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv = {helper, "--data", data.str(), "--game", "/bin/true", "--"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing::RunProgram(
        argv, "", "/",
        {{"XDG_DATA_HOME", home.str()}, {"XDG_RUNTIME_DIR", runtime.str()}, {"LC_ALL", "C"}});
  };
  const testing::ProgramRun listed = start({"--collections"});
  EXPECT_EQ(listed.status, 0);
  const std::vector<std::string> lines = testing::Lines(listed.out);
  ASSERT_EQ(lines.size(), 2u) << listed.out;
  EXPECT_EQ(Fields(lines[0])[0], "basic");
  EXPECT_EQ(Fields(lines[1])[0], "mid");

  // hard, played before the layout lost it.
  const fs::path hard = home.path() / "kuvela/hard";
  fs::create_directories(hard);
  fs::copy_file(assets / "sets/hard/kuvela31.PZL", hard / "kuvela31.PZL");
  const std::string marks = Solved(ReadBytes(assets / "sets/hard/kuvela31.DAT"), 2);
  testing::WriteBytes(hard / "kuvela31.DAT", marks);
  const testing::ProgramRun played = start({"--collection", "hard"});
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(ReadBytes(hard / "kuvela31.DAT"), marks);
  EXPECT_EQ(ReadBytes(home.path() / "kuvela/kuvela-set"), "hard\n");

  const testing::ProgramRun refused = start({"--collection", "master"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "kuvela: no problem collection (kuvela31.PZL) in " + data.str() + "/sets/master\n");
}

// Two sets started at the same moment by one user: one game plays and the
// other says that one runs already; the set remembered is the one that
// plays, whichever it is. The launcher that prepared a set hands its guards
// to its game, so no other start finds them free in between.
TEST(LauncherSets, TwoSetsStartedAtOnceLeaveTheOneThatPlaysRemembered) {
  const fs::path programs = fs::path(KUVELA_LAUNCHER).parent_path();
  const fs::path assets = KUVELA_ASSETS_DIR;
  std::map<std::string, int> winners;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempFolder home, runtime;
    const fs::path base = home.path() / "data" / "kuvela";
    fs::create_directories(base);
    const fs::path gate = home.path() / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    const int writer = open(gate.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    std::map<pid_t, std::string> sets;
    std::vector<std::unique_ptr<Child>> games;
    for (const char* set : {"mid", "hard"}) {
      games.push_back(std::make_unique<Child>(
          std::vector<std::string>{"/bin/sh", "-c", "read go <\"$0\"; exec \"$@\"", gate.string(),
                                   (programs / "kuvela-start").string(), "--data", assets.string(),
                                   "--game", (programs / "kuvela-game").string(), "--",
                                   "--collection", set},
          "/", GameEnvironment(home, runtime)));
      sets[games.back()->pid()] = set;
    }
    EXPECT_TRUE(AllWaitAt(gate, games));
    close(writer);
    // Settled: both launchers have become games (or ended), and one game
    // holds the per-user guard and has its handlers in.
    pid_t winner = 0;
    EXPECT_TRUE(Eventually([&] {
      for (const auto& game : games) {
        std::error_code ec;
        if (!Ended(game->pid()) &&
            fs::read_symlink("/proc/" + std::to_string(game->pid()) + "/exe", ec).filename() !=
                "kuvela-game")
          return false;
      }
      const std::set<pid_t> holders = LockHolders(runtime.path() / "Kuvela30.lock");
      if (holders.size() != 1) return false;
      winner = *holders.begin();
      return sets.count(winner) == 1;
    }));
    ASSERT_TRUE(Catches(winner, SIGTERM));
    winners[sets[winner]]++;
    EXPECT_EQ(ReadBytes(base / "kuvela-set"), sets[winner] + "\n");
    for (const auto& game : games) {
      kill(game->pid(), game->pid() == winner ? SIGTERM : SIGKILL);
      game->Wait();
    }
  }
  for (const auto& [set, wins] : winners) std::printf("%s played %d time(s)\n", set.c_str(), wins);
}

// The launcher's boxes, through a copy of it with a hand on them: a
// damaged progress file with no backup to mend it is named, and the box
// offers to start the set afresh, which keeps the damaged file aside; or to
// end, which leaves it as it is. Texts from outside (a path here) are shown
// as plain text, and the guards are let go while a box is up.
TEST(Launcher, ADamagedProgressFileCanBeStartedAfreshFromTheBox) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  const std::string damaged = "--------\r\n0123456789abcdef\r\n";
  struct Case {
    const char* click;
    int status;
    bool afresh;
  };
  for (const Case& c : {Case{"Start afresh", 0, true}, Case{"Quit", 1, false}}) {
    SCOPED_TRACE(c.click);
    TempFolder home, runtime;
    // A data home whose name reads as markup to a rich-text box.
    const fs::path data = home.path() / "<b>mine</b>";
    const fs::path play = data / "kuvela/mid";
    fs::create_directories(play);
    fs::copy_file(assets / "sets/mid/kuvela31.PZL", play / "kuvela31.PZL");
    testing::WriteBytes(play / "kuvela31.DAT", damaged);
    Child start({KUVELA_LAUNCHER_BOX_DRIVER, "--data", assets.string(), "--game", "/bin/true", "--",
                 "--collection", "mid"},
                "/",
                {{"XDG_DATA_HOME", data.string()},
                 {"XDG_RUNTIME_DIR", runtime.str()},
                 {"DISPLAY", ":kuvela-test"},
                 {"QT_QPA_PLATFORM", "offscreen"},
                 {"KUVELA_TEST_CLICK", c.click},
                 {"LC_ALL", "C.UTF-8"}});
    const std::string file = (play / "kuvela31.DAT").string();
    EXPECT_EQ(start.WaitForLine("box "),
              "box plain|データファイルが異常です\\n" + file +
                  "\\n新しく始めると、このファイルは別の名前で残ります\\n\\nthe progress file " +
                  file +
                  " is damaged (the game cannot read its marks) and no backup holds them; "
                  "starting afresh keeps it as kuvela31.DAT.damaged-YYYYMMDD-HHMMSS beside it "
                  "and plays the set with no problem solved: 'kuvela --collection mid "
                  "--start-afresh'|新しく始める (Start afresh);終了 (Quit);");
    EXPECT_EQ(start.WaitForLine("locks "), "locks 0");
    EXPECT_EQ(start.Wait(), c.status);
    std::vector<std::string> aside;
    for (const std::string& name : testing::FolderEntries(play))
      if (name.rfind("kuvela31.DAT.damaged-", 0) == 0) aside.push_back(name);
    if (c.afresh) {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadBytes(play / aside[0]), damaged);
      EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), ReadBytes(assets / "sets/mid/kuvela31.DAT"));
      EXPECT_EQ(ReadBytes(data / "kuvela/kuvela-set"), "mid\n");
    } else {
      EXPECT_TRUE(aside.empty());
      EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), damaged);
    }
  }
}

// From a terminal, or with no display: the damaged file named on standard
// error with the way on, and --start-afresh takes it.
TEST(Launcher, ADamagedProgressFileCanBeStartedAfreshFromTheCommandLine) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  TempFolder home, runtime;
  const fs::path play = home.path() / "kuvela/hard";
  fs::create_directories(play);
  fs::copy_file(assets / "sets/hard/kuvela31.PZL", play / "kuvela31.PZL");
  testing::WriteBytes(play / "kuvela31.DAT", std::string(40, 'x'));
  const std::string helper = fs::path(KUVELA_LAUNCHER).parent_path() / "kuvela-start";
  const auto start = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv = {helper,      "--data", assets.string(), "--game",
                                     "/bin/true", "--",     "--collection",  "hard"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing::RunProgram(argv, "", "/",
                               {{"XDG_DATA_HOME", home.str()}, {"XDG_RUNTIME_DIR", runtime.str()}});
  };
  testing::ProgramRun run = start({});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.err.find("kuvela: the progress file " + (play / "kuvela31.DAT").string() + " is damaged"),
      std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("'kuvela --collection hard --start-afresh'"), std::string::npos);
  EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), std::string(40, 'x'));
  run = start({"--start-afresh"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(play / "kuvela31.DAT"), ReadBytes(assets / "sets/hard/kuvela31.DAT"));
  EXPECT_EQ(testing::FolderEntries(play).size(), 4u) << "the damaged file kept aside";
}

// A FIFO where the progress file should be: the launcher names it at once
// (it would wait there for ever for a writer), lets the guards go and ends;
// the box shows the path as it is.
TEST(Launcher, AFifoForAProgressFileIsNamedAtOnce) {
  const fs::path assets = KUVELA_ASSETS_DIR;
  TempFolder home, runtime;
  const fs::path data = home.path() / "<i>x</i>";
  const fs::path play = data / "kuvela";
  fs::create_directories(play);
  ASSERT_EQ(mkfifo((play / "kuvela31.DAT").c_str(), 0600), 0);
  Child start({KUVELA_LAUNCHER_BOX_DRIVER, "--data", assets.string(), "--game", "/bin/true", "--"},
              "/",
              {{"XDG_DATA_HOME", data.string()},
               {"XDG_RUNTIME_DIR", runtime.str()},
               {"DISPLAY", ":kuvela-test"},
               {"QT_QPA_PLATFORM", "offscreen"},
               {"LC_ALL", "C.UTF-8"}});
  const std::string file = (play / "kuvela31.DAT").string();
  EXPECT_EQ(start.WaitForLine("box "), "box plain|ファイルではありません\\n" + file + "\\n\\n" +
                                           file + " is a FIFO, not a file|OK;");
  EXPECT_EQ(start.WaitForLine("locks "), "locks 0");
  EXPECT_EQ(start.Wait(), 1);
}

}  // namespace
}  // namespace kuvela
