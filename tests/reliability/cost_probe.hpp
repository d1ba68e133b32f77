// SPDX-License-Identifier: MIT
// Start-up, memory and click costs of one Qt window, measured the same way
// for the game and for the minimal window that scripts/costs.sh builds:
//
//   start-up  from the exec of the program to the end of the first paint of
//             the client area, flush included (a zero timer posted from that
//             paint runs once the repaint is done);
//   memory    VmRSS half a second after that;
//   click     one left button press sent to the client area at a given
//             point, from the event to its handler's return, after which the
//             stone's pixel in the backing image must have changed colour.
//
// The start is taken by the program itself: it reads the clock, puts it in
// KUVELA_COST_T0 and execs itself again, so exec, dynamic linking and Qt's
// start are all inside the figure. Prints one line:
//   cost startup_ms=<f> rss_kib=<n> click_us=<f> stone=<0|1>
#ifndef KUVELA_TESTS_RELIABILITY_COST_PROBE_HPP
#define KUVELA_TESTS_RELIABILITY_COST_PROBE_HPP

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace kuvela::cost {

inline long long NowNs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Call first in main: re-execs with the start time, or returns it.
inline long long StartTime(char** argv) {
  if (const char* t0 = std::getenv("KUVELA_COST_T0")) return std::atoll(t0);
  ::setenv("KUVELA_COST_T0", std::to_string(NowNs()).c_str(), 1);
  ::execv("/proc/self/exe", argv);
  std::perror("execv");
  std::exit(1);
}

inline long RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

struct Target {
  std::function<QWidget*()> client;      // the client area, once it exists
  std::function<const QImage*()> image;  // its backing image
  std::function<QPoint()> click;         // where a click puts a stone
  std::function<QPoint()> check;         // a pixel of that stone off the grid lines
};

class Probe : public QObject {
 public:
  Probe(long long t0, Target target) : t0_(t0), target_(std::move(target)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (!painted_ && e->type() == QEvent::Paint && target_.client && obj == target_.client()) {
      painted_ = true;
      QTimer::singleShot(0, [this] { Painted(); });
    }
    return false;
  }

 private:
  void Painted() {
    const double startup_ms = static_cast<double>(NowNs() - t0_) / 1e6;
    QTimer::singleShot(500, [this, startup_ms] {
      const long rss = RssKiB();
      QWidget* client = target_.client();
      const QPoint p = target_.click();
      const QPoint q = target_.check();
      const QRgb before = target_.image()->pixel(q);
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), client->mapToGlobal(QPointF(p)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      const long long c0 = NowNs();
      QApplication::sendEvent(client, &press);
      const double click_us = static_cast<double>(NowNs() - c0) / 1e3;
      const bool stone = target_.image()->pixel(q) != before;
      std::printf("cost startup_ms=%.2f rss_kib=%ld click_us=%.1f stone=%d\n", startup_ms, rss,
                  click_us, stone ? 1 : 0);
      std::fflush(stdout);
      ::_exit(0);  // as the program's own ways out do: no close handling, no save
    });
  }

  long long t0_;
  Target target_;
  bool painted_ = false;
};

}  // namespace kuvela::cost

#endif  // KUVELA_TESTS_RELIABILITY_COST_PROBE_HPP
