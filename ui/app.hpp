// SPDX-License-Identifier: MIT
// Start-up: the single-instance guard, the application, the main window and
// the event loop.
#ifndef KUVELA_UI_APP_HPP
#define KUVELA_UI_APP_HPP

#include <functional>
#include <string>

class QApplication;

namespace kuvela {

// Runs the program and returns its exit status (0). `onApplication`, when
// given, is called as soon as the application object exists, before the
// guard is tested; the test driver uses it to answer message boxes.
// The default set's play folder, $XDG_DATA_HOME/kuvela or
// ~/.local/share/kuvela (a relative XDG_DATA_HOME is ignored, and without
// HOME the password database knows the home); "" when there is no home.
std::string XdgPlayFolder();

int RunKuvela(int argc, char** argv, const std::function<void(QApplication&)>& onApplication = {});

}  // namespace kuvela

#endif  // KUVELA_UI_APP_HPP
