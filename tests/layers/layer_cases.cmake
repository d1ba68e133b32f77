# SPDX-License-Identifier: MIT
# The layer check's cases: each writes a small tree (the clean one below and
# the case's own files, as path and text), may add layers to the table,
# lists its known crossings, and says whether the check passes it and what
# the check must say.

# Every layer using what it may: the layers below it, a header beside the
# file, the test kit through tests/, platform headers in the front ends,
# the tool and the platform files, a front end's source compiled by its
# own tests, and each folder's library linking those below it.
set(kuvela_layer_clean_tree
  core/CMakeLists.txt [[add_library(kuvela_core STATIC rules.cpp)]]
  files/CMakeLists.txt [[add_library(kuvela_files STATIC durable_replace_posix.cpp)
target_link_libraries(kuvela_files PUBLIC kuvela_core)]]
  play/CMakeLists.txt [[add_library(kuvela_play STATIC form.cpp)
target_link_libraries(kuvela_play PUBLIC kuvela_core kuvela_files)]]
  play/form.cpp [[#include "play/form.hpp"]]
  puzzle/CMakeLists.txt [[add_library(kuvela_puzzle STATIC solver.cpp)
target_link_libraries(kuvela_puzzle PUBLIC kuvela_files)]]
  puzzle/solver.cpp [[#include <puzzle/solver.hpp>]]
  tools/CMakeLists.txt [[add_executable(kuvela-tool main.cpp)
target_link_libraries(kuvela-tool PRIVATE kuvela_puzzle)]]
  ui/CMakeLists.txt [[add_library(kuvela_ui STATIC tform1.cpp)
target_link_libraries(kuvela_ui PUBLIC kuvela_play)]]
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
  win32/CMakeLists.txt [[add_library(kuvela_win32 STATIC tform1.cpp)
target_link_libraries(kuvela_win32 PUBLIC kuvela_play)]]
  web/web_window.cpp [[#include <emscripten.h>
#include "play/form.hpp"]]
  tests/support/board_diagram.hpp [[#include "core/board.hpp"]]
  tests/core/board_test.cpp [[#include "core/board.hpp"
#include "support/board_diagram.hpp"]]
  tests/play/form_fixture.hpp [[#include "play/form.hpp"]]
  tests/play/form_test.cpp [[#include "support/board_diagram.hpp"
#include "play/form_fixture.hpp"]]
  tests/ui/ui_driver.cpp [[#include "ui/ui_texts.hpp"]]
  tests/ui/CMakeLists.txt [[add_executable(ui_driver ui_driver.cpp ${PROJECT_SOURCE_DIR}/ui/tform1.cpp)
target_link_libraries(ui_driver PRIVATE kuvela_ui)]])

kuvela_layer_case(clean PASS EXPECT "Layers: 34 includes of 20 sources" "Layers: 8 targets compile and link")

# A known crossing is let through, and one that no longer happens is named.
kuvela_layer_case(known_crossing_allowed PASS
  FILES win32/main.cpp [[#include "ui/ui_texts.hpp"]]
        ui/ui_texts.cpp [[#include "ui/ui_texts.hpp"]]
        win32/CMakeLists.txt [[add_library(kuvela_win32 STATIC
  tform1.cpp ${PROJECT_SOURCE_DIR}/ui/ui_texts.cpp)
target_link_libraries(kuvela_win32 PUBLIC kuvela_play kuvela_ui)]]
  EXCEPTIONS "win32/main.cpp -> ui/ui_texts.hpp" "win32/CMakeLists.txt -> ui/ui_texts.cpp"
             "kuvela_win32 -> ui/ui_texts.cpp" "kuvela_win32 -> kuvela_ui")
kuvela_layer_case(stale_exception_named PASS
  EXCEPTIONS "win32/tform1.cpp -> ui/ui_texts.hpp" "kuvela_win32 -> kuvela_ui"
  EXPECT "No longer happens" "win32/tform1.cpp -> ui/ui_texts.hpp" "kuvela_win32 -> kuvela_ui")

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
# The source root is on every include path, so an angle-bracket include of
# the tree's own header is judged like a quoted one (a system header of a
# layer's name, <sound/asound.h>, is not the tree's).
kuvela_layer_case(angle_bracket_across FAIL
  FILES play/form.cpp [[#include <sound/asound.h>
#include <puzzle/solver.hpp>]]
  EXPECT [[play/form.cpp:2: #include <puzzle/solver.hpp>: play may not use puzzle (play may use core, files)]])
kuvela_layer_case(angle_bracket_front_ends FAIL
  FILES win32/main.cpp [[#include <ui/ui_texts.hpp>]]
  EXPECT [[win32/main.cpp:1: #include <ui/ui_texts.hpp>: win32 may not use ui]])
# A top folder the build goes into is in no layer until it is named, and
# so is a header of the tree outside every layer.
kuvela_layer_case(new_top_folder_uses_two_front_ends FAIL
  FILES glue/CMakeLists.txt [[add_library(kuvela_glue STATIC both.cpp)]]
        glue/both.cpp [[#include "ui/ui_texts.hpp"
#include "win32/tform1.cpp"]]
  EXPECT [[glue/both.cpp: in no layer]])
# Nor can the table join two front ends in one layer, a new one or one of
# theirs.
kuvela_layer_case(new_layer_uses_two_front_ends FAIL
  LAYERS "glue: core files play ui win32"
  FILES glue/both.cpp [[#include "ui/ui_texts.hpp"
#include "win32/tform1.cpp"]]
  EXPECT [[glue joins the front ends ui and win32]])
kuvela_layer_case(front_end_layer_uses_another FAIL
  LAYERS "web: core files play ui"
  EXPECT [[web joins the front ends web and ui]])
kuvela_layer_case(source_in_no_layer FAIL
  FILES glue/both.cpp [[#include <cstdint>]]
        ui/CMakeLists.txt [[add_library(kuvela_ui STATIC tform1.cpp ${PROJECT_SOURCE_DIR}/glue/both.cpp)
target_link_libraries(kuvela_ui PUBLIC kuvela_play)]]
  EXPECT [[glue/both.cpp: compiled into kuvela_ui (ui/CMakeLists.txt): in no layer]])
kuvela_layer_case(header_in_no_layer FAIL
  FILES glue/both.hpp [[#include "ui/ui_texts.hpp"]]
        win32/tform1.cpp [[#include <windows.h>
#include "glue/both.hpp"]]
  EXPECT [[win32/tform1.cpp:2: #include "glue/both.hpp": glue/both.hpp is in no layer]])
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
  EXPECT "Layers: 36 includes of 21 sources")
kuvela_layer_case(posix_in_puzzle_header FAIL
  FILES puzzle/clock_posix.hpp [[#include <unistd.h>]]
  EXPECT [[puzzle/clock_posix.hpp:1: #include <unistd.h>: puzzle is shared]])

# What the configuration made of the folders: a source compiled into a
# target of a layer that may not use it, however the path reached it, and a
# library linked across, whichever folder linked it.
kuvela_layer_case(target_sources_across FAIL
  FILES ui/qt_canvas.cpp [[#include <QPainter>]]
        ui/CMakeLists.txt [[add_library(kuvela_ui STATIC tform1.cpp)
target_link_libraries(kuvela_ui PUBLIC kuvela_play)
target_sources(kuvela_play PRIVATE qt_canvas.cpp)]]
  EXPECT [[ui/qt_canvas.cpp: compiled into kuvela_play (play/CMakeLists.txt): play may not use ui (play may use core, files)]])
kuvela_layer_case(source_through_parent_folder FAIL
  FILES ui/ui_texts.cpp [[#include "ui/ui_texts.hpp"]]
        win32/CMakeLists.txt [[add_library(kuvela_win32 STATIC tform1.cpp)
target_link_libraries(kuvela_win32 PUBLIC kuvela_play)
target_sources(kuvela_win32 PRIVATE ../ui/ui_texts.cpp)]]
  EXPECT [[ui/ui_texts.cpp: compiled into kuvela_win32 (win32/CMakeLists.txt): win32 may not use ui]])
kuvela_layer_case(library_linked_across FAIL
  FILES play/CMakeLists.txt [[add_library(kuvela_play STATIC form.cpp)
target_link_libraries(kuvela_play PUBLIC kuvela_core kuvela_files kuvela_puzzle)]]
  EXPECT [[play/CMakeLists.txt: kuvela_play links kuvela_puzzle (puzzle/CMakeLists.txt): play may not use puzzle (play may use core, files)]])
kuvela_layer_case(library_linked_from_another_folder FAIL
  FILES puzzle/CMakeLists.txt [[add_library(kuvela_puzzle STATIC solver.cpp)
target_link_libraries(kuvela_puzzle PUBLIC kuvela_files)
target_link_libraries(kuvela_files PRIVATE kuvela_puzzle)]]
  EXPECT [[files/CMakeLists.txt: kuvela_files links kuvela_puzzle (puzzle/CMakeLists.txt): files may not use puzzle (files may use core)]])
kuvela_layer_case(platform_library_in_play FAIL
  FILES play/CMakeLists.txt [[add_library(kuvela_play STATIC form.cpp)
target_link_libraries(kuvela_play PUBLIC kuvela_core kuvela_files Qt6::Gui)]]
  EXPECT [[play/CMakeLists.txt: kuvela_play links Qt6::Gui: play is shared by both front ends and links no platform library]])
kuvela_layer_case(front_end_links_platform_library PASS
  FILES win32/CMakeLists.txt [[add_library(kuvela_win32 STATIC tform1.cpp)
target_link_libraries(kuvela_win32 PUBLIC kuvela_play user32 gdi32)]])
