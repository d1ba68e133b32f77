// SPDX-License-Identifier: MIT
// The launcher with a test hand on its message boxes (launcher_box_driver,
// the launcher's own source with this beside it): each box is reported on
// standard output and answered.
//
//   box <plain|rich>|<text, its line ends as \n>|<button>;<button>;...
//   locks <how many flocks this process holds while the box is up>
//
// The button clicked is the first whose text holds $KUVELA_TEST_CLICK, else
// the box's default one.
#include <unistd.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kuvela {

void OnLauncherBox(QMessageBox& box);

namespace {

int FlocksHeldByThisProcess() {
  std::ifstream in("/proc/locks");
  int held = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid;
    fields >> number >> kind >> mode >> access >> pid;
    if (kind == "FLOCK" && pid == std::to_string(getpid())) ++held;
  }
  return held;
}

}  // namespace

void OnLauncherBox(QMessageBox& box) {
  const char* want = std::getenv("KUVELA_TEST_CLICK");
  QString buttons;
  QAbstractButton* pick = nullptr;
  for (QAbstractButton* b : box.buttons()) {
    buttons += b->text() + ";";
    if (!pick && want && b->text().contains(QString::fromUtf8(want))) pick = b;
  }
  if (!pick) pick = box.defaultButton();
  if (!pick && !box.buttons().isEmpty()) pick = box.buttons().first();
  QString text = box.text();
  text.replace(QChar('\n'), QStringLiteral("\\n"));
  std::printf("box %s|%s|%s\n", box.textFormat() == Qt::PlainText ? "plain" : "rich",
              text.toUtf8().constData(), buttons.toUtf8().constData());
  std::printf("locks %d\n", FlocksHeldByThisProcess());
  std::fflush(stdout);
  QTimer::singleShot(0, &box, [pick] {
    if (pick) pick->click();
  });
}

}  // namespace kuvela
