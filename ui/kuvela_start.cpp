// SPDX-License-Identifier: MIT
// kuvela-start: the work of the launcher `kuvela`, which passes it the
// bundle's folder and the program. It finds the play folder as the XDG rules
// say, brings it up to date (files/play_folder), enters it and becomes
// kuvela-game. Started from a menu there is no terminal to read a failure
// on, so every failure is also shown in a message box then, in Japanese as
// the game's own boxes are.
#include <iconv.h>
#include <langinfo.h>
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/play_folder.hpp"
#include "files/single_copy.hpp"
#include "ui/app.hpp"

namespace {

const char kUsage[] =
    "usage: kuvela [--help | --version | --play-folder]\n"
    "Starts Kuvela, the renju four-three puzzles, in your play folder,\n"
    "${XDG_DATA_HOME:-~/.local/share}/kuvela: the collection kuvela31.PZL, your\n"
    "progress kuvela31.DAT and the stone sound kuvela31.wav. Missing files are\n"
    "copied from the bundle; a collection that is an earlier bundled one is\n"
    "updated, with your solved marks kept; a progress file shorter than its\n"
    "collection is completed. The files replaced stay beside the new ones as\n"
    "*.bak.\n"
    "  --play-folder  print the play folder and exit\n"
    "  --version      print the version and exit\n";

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

// Standard error, and a message box when no terminal shows standard error
// and there is a display to show a box on. The box says `japanese`, with
// the terminal's line below it for a report; its words go to standard error
// too, for a session log.
int Fail(int argc, char** argv, const std::string& japanese, const std::string& english,
         int status = 1) {
  std::fprintf(stderr, "kuvela: %s\n", english.c_str());
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!isatty(STDERR_FILENO) && display) {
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
                    QString::fromStdString(japanese + "\n\n" + english), QMessageBox::Ok);
    box.exec();
  }
  return status;
}

// $XDG_DATA_HOME/kuvela, or ~/.local/share/kuvela; a relative XDG_DATA_HOME
// is to be ignored, and without HOME the password database knows the home.
std::string PlayFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/kuvela";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    home = pw->pw_dir;
  }
  return home.empty() ? "" : home + "/.local/share/kuvela";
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
  bool print_folder = false;
  bool options_end = false;
  for (++i; i < argc; ++i) {
    const std::string a = argv[i];
    const bool option = !options_end && a.size() > 1 && a[0] == '-';
    if (option && a == "--") {
      options_end = true;
      continue;
    }
    if (!option)
      return Fail(argc, argv, "引数は指定できません: " + a,
                  "unexpected argument '" + a + "' (try 'kuvela --help')", 2);
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return Flushed();
    }
    if (a == "--version") {
      std::fputs("kuvela " KUVELA_VERSION "\n", stdout);
      return Flushed();
    }
    if (a == "--play-folder") {
      print_folder = true;
      continue;
    }
    return Fail(argc, argv, "不明なオプションです: " + a,
                "unknown option '" + a + "' (try 'kuvela --help')", 2);
  }

  const std::string play = PlayFolder();
  if (play.empty())
    return Fail(argc, argv, "ホームフォルダが見つかりません",
                "no home folder: HOME is not set and the password database has none");
  if (print_folder) {
    std::printf("%s\n", play.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  // While the program runs its folder is left alone: it would save the
  // marks of the collection it loaded over the new ones. The program itself
  // then says that it runs already. The locks go with the exec.
  // A new folder is made first and locked like any other: copies started
  // together would otherwise all seed it at once.
  bool running =
      kuvela::AcquireInstanceLock(kuvela::kInstanceLockName) == kuvela::LockResult::HeldElsewhere;
  if (!running) {
    const kuvela::PlayFolderReport made = kuvela::MakePlayFolder(play);
    if (!made.error.empty()) return Fail(argc, argv, kuvela::JapaneseWords(made), made.error);
    running = kuvela::AcquireFolderLock(play) == kuvela::LockResult::HeldElsewhere;
  }
  if (!running) {
    kuvela::Bundle bundle;
    // The bundled collection, or the small sample until there is one; its
    // first progress file comes from the same folder so the two match.
    // Only the real collection replaces earlier ones; the sample never does.
    if (IsFile(data + "/kuvela31.PZL")) {
      bundle.folder = data;
      bundle.earlier = kuvela::ReadDigestList(data + "/bundled-collections.sha256");
    } else {
      bundle.folder = data + "/sample";
    }
    bundle.sound = data + "/" + kuvela::kSoundFileName;
    const kuvela::PlayFolderReport report = kuvela::PreparePlayFolder(play, bundle);
    for (const std::string& line : report.done) std::fprintf(stderr, "kuvela: %s\n", line.c_str());
    if (!report.error.empty()) return Fail(argc, argv, kuvela::JapaneseWords(report), report.error);
  }

  if (chdir(play.c_str()) != 0)
    return Fail(argc, argv, "プレイフォルダに入れません\n" + play,
                "cannot enter the play folder " + play + ": " + std::strerror(errno));
  char* const args[] = {game.data(), nullptr};
  execv(game.c_str(), args);
  return Fail(argc, argv, "ゲームが起動できません\n" + game,
              "cannot start " + game + ": " + std::strerror(errno));
}
