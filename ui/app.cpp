// SPDX-License-Identifier: MIT
#include "ui/app.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "files/single_copy.hpp"
#include "play/start_up.hpp"
#include "play/texts.hpp"
#include "ui/app_style.hpp"
#include "ui/text.hpp"
#include "ui/tform1.hpp"

namespace kuvela {
namespace {

int gSignalPipe[2] = {-1, -1};

const char* gProgramName = "kuvela-game";
QtMessageHandler gQtHandler = nullptr;

// Qt ends the process with abort() when no platform plugin can open a
// display, after advising a reinstall. While the application is being made
// that fatal message can mean nothing else, so it becomes the plain fact and
// exit status 1; every other message goes on as before.
void OnStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    if (gQtHandler) {
      gQtHandler(type, context, text);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
    return;
  }
  std::fprintf(stderr,
               "%s: no display can be opened: the game needs a graphical desktop session "
               "(DISPLAY or WAYLAND_DISPLAY)\n",
               gProgramName);
  std::fflush(nullptr);
  std::_Exit(1);
}

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

void OnTerminationSignal(int) {
  const char byte = 1;
  // Only async-signal-safe work here; the event loop does the rest.
  [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &byte, 1);
}

// SIGTERM and SIGHUP (a logout or a shutdown) become close requests on the
// event loop's thread.
void RouteSignalsToCloseQuery(TForm1& window) {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char buffer[16];
    while (read(gSignalPipe[0], buffer, sizeof buffer) > 0) {
    }
    window.form().CloseRequested();
  });
  struct sigaction sa {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

}  // namespace

std::string XdgPlayFolder() {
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

int RunKuvela(int argc, char** argv, const std::function<void(QApplication&)>& onApplication) {
  if (argc > 0 && argv[0] && *argv[0]) gProgramName = BaseName(argv[0]);
  gQtHandler = qInstallMessageHandler(OnStartupMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(gQtHandler);
  InstallAppStyle();
  // Docks and task bars group the window with its menu entry by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(KUVELA_APP_ID));
  if (onApplication) onApplication(app);

  // The set is the one whose play folder the launcher entered.
  std::error_code ec;
  const BundledSet& set =
      *SetOfPlayFolder(std::filesystem::current_path(ec), XdgPlayFolder(), false);
  const QString caption = FromCp932(WindowCaption(set));

  // The per-user guard first: a copy it refuses touches no folder at all.
  if (AnotherCopyRuns(".")) {
    // The plain dialog: no icon, OK only, named as the window would be.
    QMessageBox box(QMessageBox::NoIcon, caption, FromCp932(texts::kAlreadyRunning),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return 0;
  }

  try {
    // The name only: a display name would be appended to every window
    // title on X11, the message boxes' "Kuvela" included.
    QCoreApplication::setApplicationName(FromCp932(kAppTitle));
    TForm1 window;
    window.setWindowTitle(caption);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.form().CloseRequested(); });
    RouteSignalsToCloseQuery(window);
    window.show();
    app.exec();
  } catch (const std::exception& e) {
    // The text of an error may hold a path or a name from outside: shown as
    // it is, never read as markup.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), FromCp932(e.what()),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
  return 0;
}

}  // namespace kuvela
