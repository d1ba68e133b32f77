// SPDX-License-Identifier: MIT
// kuvela-start: the work of the launcher `kuvela`, which passes it the
// bundle's folder and the program. It picks the set to play (the one asked
// for, else the one played last, else the default), finds its play folder as
// the XDG rules say, brings it up to date from that set's bundle folder
// (files/play_folder), enters it and becomes kuvela-game. Started from a menu there is no terminal
// to read a failure on, so every failure is also shown in a message box then, in Japanese as the
// game's own boxes are.
#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/bundled_sets.hpp"
#include "files/play_folder.hpp"
#include "files/single_copy.hpp"
#include "play/start_up.hpp"
#include "ui/app.hpp"

namespace kuvela {
// A test's hand on the launcher's message boxes, given each one just before
// it is shown; only a test's program defines it.
extern void OnLauncherBox(QMessageBox& box) __attribute__((weak));
}  // namespace kuvela

namespace {

using kuvela::kBundledSets;

const char kUsage[] =
    "usage: kuvela [--collection NAME] [--play-folder] [--start-afresh]\n"
    "       kuvela --collections | --help | --version\n"
    "Starts Kuvela, the renju four-three puzzles, on one of its bundled sets of\n"
    "problems: the one NAME says, else the one played last (%s at the first\n"
    "start). Each set is played in a play folder of its own: %s in\n"
    "${XDG_DATA_HOME:-~/.local/share}/kuvela, every other set in the folder NAME\n"
    "inside it. A play folder holds the collection kuvela31.PZL, your progress\n"
    "kuvela31.DAT and the stone sound kuvela31.wav. Missing files are copied\n"
    "from the set's bundle; a collection that is an earlier edition of the same\n"
    "set is updated, with your solved marks kept; a progress file shorter than\n"
    "its collection is completed. The files replaced stay beside the new ones\n"
    "as *.bak.\n"
    "  --collection NAME  play the set NAME: %s\n"
    "  --collections      list the sets, easiest first: name, bundled collection\n"
    "                     and title, separated by tabs, and exit\n"
    "  --play-folder      print the play folder of the set and exit\n"
    "  --start-afresh     when the set's progress file is damaged and no backup\n"
    "                     holds its marks, keep it aside and start the set with\n"
    "                     no problem solved\n"
    "  --version          print the version and exit\n";

// UTF-8 text in the encoding of the locale the environment names; what it
// cannot show becomes '?'.
std::string InLocale(const std::string& utf8) {
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = nl_langinfo(CODESET);
  if (codeset == "UTF-8") return utf8;
  const iconv_t cd = iconv_open(codeset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  std::size_t left = utf8.size();
  while (left > 0) {
    char buffer[256];
    char* to = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t r = iconv(cd, &in, &left, &to, &room);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // One character the encoding has not: skip its bytes.
      out += '?';
      do {
        ++in;
        --left;
      } while (left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
  }
  iconv_close(cd);
  return out;
}

// Whether a failure is shown in a box too: no terminal shows standard
// error, and there is a display to show a box on.
bool BoxWanted() {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  return !isatty(STDERR_FILENO) && display;
}

// Shows `japanese` with `english` below it in a box, its words on standard
// error too, for a session log; with `afresh`, the box offers to start the
// set afresh beside ending. True when the player chose that. Texts from
// outside (names, paths) are shown as they are, never read as markup.
bool ShowBox(int argc, char** argv, const std::string& japanese, const std::string& english,
             bool afresh) {
  std::string line = japanese;
  for (char& c : line)
    if (c == '\n') c = ' ';
  std::fprintf(stderr, "kuvela: %s\n", InLocale(line).c_str());
  std::fflush(stderr);
  // The guards go before the box: it may stay open for long, and a copy
  // that will never play must not turn the next start away. They are
  // the only descriptors this process opened.
  close_range(3, ~0U, 0);
  QApplication app(argc, argv);
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kuvela"),
                  QString::fromStdString(japanese + "\n\n" + english), QMessageBox::NoButton);
  box.setTextFormat(Qt::PlainText);
  QPushButton* fresh = nullptr;
  if (afresh) {
    fresh =
        box.addButton(QString::fromUtf8("新しく始める (Start afresh)"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QString::fromUtf8("終了 (Quit)"), QMessageBox::RejectRole));
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  if (kuvela::OnLauncherBox) kuvela::OnLauncherBox(box);
  box.exec();
  return fresh && box.clickedButton() == fresh;
}

// Standard output flushed: 0, or 1 with the reason of the failed write on
// standard error, as kuvela-tool reports one.
int Flushed() {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno;
  std::fprintf(stderr, "kuvela: write error%s%s\n", error ? ": " : "",
               error ? std::strerror(error) : "");
  return 1;
}

bool IsFile(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The set's folder in the bundle. The default set's is the bundle itself, or
// the small sample until there is a collection; its first progress file
// comes from the same folder so the two match.
std::string BundleFolder(const std::string& data, const kuvela::BundledSet& set) {
  if (!set.folder.empty()) return data + "/" + std::string(set.folder);
  return IsFile(data + "/kuvela31.PZL") ? data : data + "/sample";
}

// One line a set, easiest first: its name, its bundled collection and its
// title, separated by tabs; the title in UTF-8 whatever the locale.
int ListSets(const std::string& data) {
  for (const kuvela::BundledSet& set : kBundledSets) {
    // An installed layout may lack a set: only those there are listed.
    if (!IsFile(BundleFolder(data, set) + "/kuvela31.PZL")) continue;
    std::error_code ec;
    std::filesystem::path file =
        std::filesystem::absolute(BundleFolder(data, set) + "/kuvela31.PZL", ec);
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    if (!ec) file = real;
    std::printf("%.*s\t%s\t%.*s (%.*s)\n", static_cast<int>(set.name.size()), set.name.data(),
                file.lexically_normal().c_str(), static_cast<int>(set.title_ja.size()),
                set.title_ja.data(), static_cast<int>(set.title_en.size()), set.title_en.data());
  }
  return Flushed();
}

// The launcher's boxes and words: standard error, and a message box when
// no terminal shows standard error and there is a display to show a box
// on, which says the Japanese words with the terminal's line below them.
class Launcher : public kuvela::StartPlatform {
 public:
  Launcher(int argc, char** argv) : argc_(argc), argv_(argv) {}

  int Fail(const std::string& japanese, const std::string& english, int status = 1) {
    std::fprintf(stderr, "kuvela: %s\n", english.c_str());
    if (BoxWanted()) ShowBox(argc_, argv_, japanese, english, false);
    return status;
  }
  // The guards are the only descriptors this process opened.
  bool LetGuardsGo() override {
    close_range(3, ~0U, 0);
    return true;
  }
  void Failed(const std::string& japanese, const std::string& english) override {
    Fail(japanese, english);
  }
  // The set may be started afresh from the box or with --start-afresh.
  bool AskToStartAfresh(const std::string& file, const kuvela::BundledSet& set) override {
    const std::string english =
        "the progress file " + file +
        " is damaged (the game cannot read its marks) and no backup holds them; starting "
        "afresh keeps it as " +
        std::string(kuvela::kProgressFileName) + kuvela::kDamagedSuffix +
        "YYYYMMDD-HHMMSS beside it and plays the set with no problem solved: 'kuvela "
        "--collection " +
        std::string(set.name) + " --start-afresh'";
    std::fprintf(stderr, "kuvela: %s\n", english.c_str());
    if (!BoxWanted()) return false;
    return ShowBox(
        argc_, argv_,
        "データファイルが異常です\n" + file + "\n新しく始めると、このファイルは別の名前で残ります",
        english, true);
  }
  void Note(const std::string& line) override {
    std::fprintf(stderr, "kuvela: %s\n", line.c_str());
  }

 private:
  int argc_;
  char** argv_;
};

}  // namespace

int main(int argc, char** argv) {
  // kuvela-start --data FOLDER --game PROGRAM -- [the user's arguments]
  std::string data, game;
  int i = 1;
  for (; i + 1 < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (std::strcmp(argv[i], "--data") == 0) data = argv[i + 1];
    if (std::strcmp(argv[i], "--game") == 0) game = argv[i + 1];
  }
  if (data.empty() || game.empty() || i >= argc) {
    std::fputs("kuvela-start: to be run by the launcher kuvela\n", stderr);
    return 2;
  }
  Launcher launcher(argc, argv);
  using Action = kuvela::StartRequest::Action;
  const kuvela::StartRequest request =
      kuvela::ReadStartRequest(std::vector<std::string>(argv + i + 1, argv + argc));
  switch (request.action) {
    case Action::kRefused:
      return launcher.Fail(request.japanese, request.english, request.status);
    case Action::kHelp: {
      const std::string first(kuvela::kDefaultSet.name);
      std::printf(kUsage, first.c_str(), first.c_str(), kuvela::SetNames().c_str());
      return Flushed();
    }
    case Action::kVersion:
      std::fputs("kuvela " KUVELA_VERSION "\n", stdout);
      return Flushed();
    case Action::kListSets:
      return ListSets(data);
    case Action::kPrintFolder:
    case Action::kPlay:
      break;
  }

  const std::string base = kuvela::XdgPlayFolder();
  if (base.empty())
    return launcher.Fail("ホームフォルダが見つかりません",
                         "no home folder: HOME is not set and the password database has none");
  const kuvela::BundledSet& set = kuvela::ChooseSet(request.set, kuvela::RememberedSetBytes(base));
  const std::string play = kuvela::SetPlayFolder(base, set).string();
  if (request.action == Action::kPrintFolder) {
    std::printf("%s\n", play.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  // While the program runs its folder is left alone: it would save the
  // marks of the collection it loaded over the new ones. The program itself
  // then says that it runs already. The per-user guard is one for all the
  // sets: while a game of one set runs, a start of another is turned away
  // as a second start of the same one is, by the program, and makes no
  // folder and remembers nothing.
  kuvela::StartPlan plan;
  plan.set = &set;
  plan.play = play;
  plan.make_folder = true;
  plan.start_afresh = request.start_afresh;
  plan.remember_in = base;
  // Each set from its own bundle folder, and only an earlier edition of
  // the same set is replaced: a folder that holds another set's collection
  // keeps it. The sample replaces nothing.
  plan.bundle.folder = BundleFolder(data, set);
  if (plan.bundle.folder != data + "/sample")
    plan.bundle.earlier =
        kuvela::ReadDigestList(plan.bundle.folder + "/bundled-collections.sha256");
  plan.bundle.sound = data + "/" + kuvela::kSoundFileName;
  const kuvela::StartResult started = kuvela::PrepareStart(plan, launcher);
  if (started == kuvela::StartResult::kStop) return 1;
  const bool running = started == kuvela::StartResult::kRunning;

  // A start turned away may find no folder for its set: the program says
  // that one runs already wherever it starts.
  const std::string where = running && !IsFile(play) ? "/" : play;
  if (chdir(where.c_str()) != 0)
    return launcher.Fail("プレイフォルダに入れません\n" + where,
                         "cannot enter the play folder " + where + ": " + std::strerror(errno));
  // The game takes the guards over from here: no start in between finds
  // them free, so the set remembered is the one that plays.
  if (!running) kuvela::HandLocksToExec();
  char* const args[] = {game.data(), nullptr};
  execv(game.c_str(), args);
  return launcher.Fail("ゲームが起動できません\n" + game,
                       "cannot start " + game + ": " + std::strerror(errno));
}
