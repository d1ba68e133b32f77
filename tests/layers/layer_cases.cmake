# SPDX-License-Identifier: MIT
# The layer check's cases: each writes a small tree (the clean one below and
# the case's own files, as path and text), lists its known crossings, and
# says whether the check passes it and what the check must say.

# Every layer using what it may: the layers below it, a header beside the
# file, the test kit through tests/, platform headers in the front ends,
# the tool and the platform files, and a front end's source compiled by its
# own tests.
set(kuvela_layer_clean_tree
  core/board.hpp [[#include <cstdint>]]
  core/rules.cpp [[#include "board.hpp"
#include "core/board.hpp"]]
  files/problem_file.hpp [[#include <string>

#include "core/board.hpp"]]
  files/durable_replace_posix.cpp [[#include <sys/stat.h>
#include <unistd.h>

#include "files/problem_file.hpp"]]
  files/durable_replace_win32.cpp [[#include <windows.h>]]
  play/form.hpp [[#include "core/board.hpp"
#include "files/problem_file.hpp"]]
  puzzle/solver.hpp [[#include <time.h>
#include "files/problem_file.hpp"]]
  tools/main.cpp [[#include <unistd.h>
#include "puzzle/solver.hpp"]]
  sound/wave_player.hpp [[#include <pulse/pulseaudio.h>]]
  ui/ui_texts.hpp [[#include <string>]]
  ui/tform1.cpp [[#include <QWidget>
#include "play/form.hpp"
#include "sound/wave_player.hpp"
#include "ui/ui_texts.hpp"]]
  win32/tform1.cpp [[#include <windows.h>
#include "play/form.hpp"]]
  win32/CMakeLists.txt [[add_library(kuvela_win32 STATIC tform1.cpp)]]
  web/web_window.cpp [[#include <emscripten.h>
#include "play/form.hpp"]]
  tests/support/board_diagram.hpp [[#include "core/board.hpp"]]
  tests/core/board_test.cpp [[#include "core/board.hpp"
#include "support/board_diagram.hpp"]]
  tests/play/form_fixture.hpp [[#include "play/form.hpp"]]
  tests/play/form_test.cpp [[#include "support/board_diagram.hpp"
#include "play/form_fixture.hpp"]]
  tests/ui/CMakeLists.txt [[add_executable(ui_driver ui_driver.cpp ${PROJECT_SOURCE_DIR}/ui/tform1.cpp)]])

kuvela_layer_case(clean PASS EXPECT "Layers: 31 includes of 17 sources")

# A known crossing is let through, and one that no longer happens is named.
kuvela_layer_case(known_crossing_allowed PASS
  FILES win32/main.cpp [[#include "ui/ui_texts.hpp"]]
        win32/CMakeLists.txt [[add_library(kuvela_win32 STATIC
  tform1.cpp ${PROJECT_SOURCE_DIR}/ui/ui_texts.cpp)]]
  EXCEPTIONS "win32/main.cpp -> ui/ui_texts.hpp" "win32/CMakeLists.txt -> ui/ui_texts.cpp")
kuvela_layer_case(stale_exception_named PASS
  EXCEPTIONS "win32/tform1.cpp -> ui/ui_texts.hpp"
  EXPECT "No longer happens" "win32/tform1.cpp -> ui/ui_texts.hpp")

# Arrows that point up or across, found in includes and in what a folder's
# CMakeLists.txt compiles.
kuvela_layer_case(core_uses_files FAIL
  FILES core/attempt.cpp [[// The attempt reads no file.
#include "core/board.hpp"
  #  include "files/problem_file.hpp"]]
  EXPECT [[core/attempt.cpp:3: #  include "files/problem_file.hpp": core may not use files (core uses no other layer)]])
kuvela_layer_case(files_uses_play FAIL
  FILES files/play_folder.cpp [[#include "play/form.hpp"]]
  EXPECT [[files/play_folder.cpp:1: #include "play/form.hpp": files may not use play (files may use core)]])
kuvela_layer_case(play_uses_ui FAIL
  FILES play/form.cpp [[#include "play/form.hpp"
#include "ui/ui_texts.hpp"]]
  EXPECT [[play/form.cpp:2: #include "ui/ui_texts.hpp": play may not use ui (play may use core, files)]])
kuvela_layer_case(puzzle_uses_sound FAIL
  FILES puzzle/solver.cpp [[#include "sound/wave_player.hpp"]]
  EXPECT [[puzzle/solver.cpp:1: #include "sound/wave_player.hpp": puzzle may not use sound]])
kuvela_layer_case(ui_uses_win32 FAIL
  FILES ui/app.cpp [[#include "win32/win_api.hpp"]]
  EXPECT [[ui/app.cpp:1: #include "win32/win_api.hpp": ui may not use win32]])
kuvela_layer_case(win32_uses_ui FAIL
  FILES win32/main.cpp [[#include <windows.h>
#include "ui/ui_texts.hpp"]]
        win32/CMakeLists.txt [[add_library(kuvela_win32 STATIC
  tform1.cpp ${PROJECT_SOURCE_DIR}/ui/ui_texts.cpp)]]
  EXPECT [[win32/main.cpp:2: #include "ui/ui_texts.hpp": win32 may not use ui]]
         [[win32/CMakeLists.txt:2: compiles ui/ui_texts.cpp: win32 may not use ui]])
kuvela_layer_case(web_uses_ui FAIL
  FILES web/web_window.cpp [[#include <emscripten.h>
#include "ui/ui_texts.hpp"]]
  EXPECT [[web/web_window.cpp:2: #include "ui/ui_texts.hpp": web may not use ui]])
kuvela_layer_case(win32_uses_web FAIL
  FILES win32/main.cpp [[#include "web/web_texts.hpp"]]
  EXPECT [[win32/main.cpp:1: #include "web/web_texts.hpp": win32 may not use web]])
kuvela_layer_case(up_through_parent_folder FAIL
  FILES core/board.cpp [[#include "../ui/ui_texts.hpp"]]
  EXPECT [[core/board.cpp:1: #include "../ui/ui_texts.hpp": core may not use ui]])
# "play/form_fixture.hpp" is the play tests' fixture, found through tests/.
kuvela_layer_case(test_uses_higher_tests FAIL
  FILES tests/core/rules_test.cpp [[#include "play/form_fixture.hpp"]]
  EXPECT [[tests/core/rules_test.cpp:1: #include "play/form_fixture.hpp": tests/core may not use tests/play]])
kuvela_layer_case(folder_in_no_layer FAIL
  FILES tests/extra/extra_test.cpp [[#include "core/board.hpp"]]
  EXPECT [[tests/extra/extra_test.cpp: in no layer]])

# Platform and toolkit headers in the shared layers, outside the platform
# files.
kuvela_layer_case(qt_in_play FAIL
  FILES play/form_draw.cpp [[#include <QPainter>]]
  EXPECT [[play/form_draw.cpp:1: #include <QPainter>: play is shared by both front ends and includes no platform header]])
kuvela_layer_case(windows_in_core FAIL
  FILES core/board.cpp [[#include <cstdint>
#ifdef _WIN32
#include <Windows.h>
#endif]]
  EXPECT [[core/board.cpp:3: #include <Windows.h>: core is shared]])
kuvela_layer_case(posix_in_files FAIL
  FILES files/token_reader.cpp [[#include <string>
#include <sys/stat.h>]]
  EXPECT [[files/token_reader.cpp:2: #include <sys/stat.h>: files is shared]])
kuvela_layer_case(emscripten_in_play FAIL
  FILES play/shell.cpp [[#include <emscripten/html5.h>]]
  EXPECT [[play/shell.cpp:1: #include <emscripten/html5.h>: play is shared]])
kuvela_layer_case(emscripten_in_files_web_file PASS
  FILES files/single_copy_web.cpp [[#include <emscripten.h>
#include <emscripten/html5.h>]]
  EXPECT "Layers: 33 includes of 18 sources")
kuvela_layer_case(posix_in_puzzle_header FAIL
  FILES puzzle/clock_posix.hpp [[#include <unistd.h>]]
  EXPECT [[puzzle/clock_posix.hpp:1: #include <unistd.h>: puzzle is shared]])
