// SPDX-License-Identifier: MIT
// Start-up: the single-instance guard, the application, the main window and
// the event loop.
#ifndef KUVELA_UI_APP_HPP
#define KUVELA_UI_APP_HPP

#include <functional>

class QApplication;

namespace kuvela {

// Runs the program and returns its exit status (0). `onApplication`, when
// given, is called as soon as the application object exists, before the
// guard is tested; the test driver uses it to answer message boxes.
int RunKuvela(int argc, char** argv, const std::function<void(QApplication&)>& onApplication = {});

}  // namespace kuvela

#endif  // KUVELA_UI_APP_HPP
