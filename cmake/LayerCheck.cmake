# SPDX-License-Identifier: MIT
# Which layer may use which, checked at every configure: a source that
# includes a header of a layer it must not use, or that a folder's
# CMakeLists.txt compiles from such a layer, stops the configuration with
# the file, the line and the rule. The include path (the source root for
# every target) would let any file reach any other, so only this check keeps
# the arrows pointing down and the two front ends apart.
#
# The configuration calls kuvela_check_layers(ROOT <source root> EXCEPTIONS
# ${KUVELA_LAYER_EXCEPTIONS}); the tests run this file as a script:
#   cmake -DKUVELA_LAYER_ROOT=<tree> [-DKUVELA_LAYER_CHECK_EXCEPTIONS=<list>] -P LayerCheck.cmake
# where KUVELA_LAYER_CHECK_EXCEPTIONS, when given, replaces the tree's own
# exceptions (a fixture tree has its own).

# A script gets the project's policies here, before the functions below
# record them.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Each layer by its folder (relative to the source root), then the layers
# its files may use besides itself, as the folders' target_link_libraries
# link them. A folder inside another layer's folder is a layer of its own;
# every source under the top folders named here must fall in one.
set(KUVELA_LAYERS
  "core:"
  "files: core"
  "play: core files"
  "puzzle: core files"
  "tools: core files puzzle"
  "sound:"
  "ui: core files play sound"
  "win32: core files play"
  "win32/tests: core files play win32 tests/support"
  # The browser front end (emscripten), a third beside the two windows, and
  # the smallest page it is measured beside.
  "web: core files play"
  "web/minimal:"
  # The pictures' and the click's generators stand alone; the label widths
  # are measured through the Qt window's own font choice.
  "assets/gen: core files play ui"
  "assets/test:"
  "bench: core files play puzzle sound tests/support tests/core tests/reliability tests/sound"
  "fuzz: core files tools"
  # A test may use its layer and those below it, their tests' fixtures and
  # the test kit.
  "tests/support: core files play"
  "tests/core: core tests/support"
  "tests/files: core files tests/support tests/core"
  "tests/play: core files play tests/support tests/core tests/files"
  "tests/puzzle: core files puzzle tests/support tests/core tests/files"
  "tests/tools: core files puzzle tools tests/support tests/core tests/files tests/puzzle"
  "tests/sound: sound tests/support"
  # The window's tests also hold the hint label to the generator's measure
  # of it (puzzle/label_fit.hpp).
  "tests/ui: core files play sound ui puzzle tests/support tests/core tests/files tests/play tests/sound"
  "tests/e2e: core files play sound ui tests/support tests/core tests/files tests/play tests/ui"
  # Across the layers: the fuzz targets' checks, and the window's start-up
  # under load.
  "tests/reliability: core files play sound ui fuzz tests/support tests/core tests/files tests/ui")

# The layers both front ends share: their sources include no header of a
# platform or a toolkit, except the one implementation per platform of a
# small interface, in files named *_posix.cpp, *_win32.cpp and *_web.cpp
# (the browser build's, emscripten).
set(KUVELA_PORTABLE_LAYERS core files play puzzle)
set(KUVELA_PLATFORM_FILE_REGEX "_(posix|win32|web)\\.cpp$")
# Platform and toolkit headers, as regular expressions on the included name;
# Qt's are matched as written, the others lowercased (Windows spells them in
# either case).
set(KUVELA_QT_HEADER_REGEX "^Q[A-Za-z0-9_]*(/|$)")
set(KUVELA_PLATFORM_HEADER_REGEXES
  # Win32 and the Microsoft C library's own headers.
  "^win[a-z0-9_]*\\.h$"
  "^(shellapi|shlobj|shlwapi|shobjidl|objbase|ole2|oleauto|commctrl|commdlg|mmsystem|psapi|tlhelp32|dbghelp|tchar|io|direct|process|conio|share|malloc)\\.h$"
  # POSIX beyond the C library.
  "^(sys|arpa|netinet|net)/"
  "^(unistd|fcntl|dirent|dlfcn|pthread|poll|termios|spawn|sched|semaphore|pwd|grp|glob|fnmatch|wordexp|syslog|strings|libgen|regex|netdb|utime|ftw|mqueue|aio|iconv|langinfo|nl_types)\\.h$"
  # emscripten's own, the browser's.
  "^emscripten(\\.h$|/)"
  # The Linux window's sound and display libraries.
  "^(pulse|x11|xcb|alsa|gtk|glib)/"
  "^sndfile\\.h$")

# Known crossings, to be removed, as "<file> -> <included or compiled file>".
# None today; an entry here is a debt with a name.
set(KUVELA_LAYER_EXCEPTIONS)

# The layer of the folder `dir` (a path relative to the root, "" for the
# root) in `out`: the nearest enclosing layer, or "" for none. A macro, so
# that its answers are remembered in the caller's scope.
macro(_kuvela_layer_of_dir dir out)
  set(_kuvela_dir "${dir}")
  if(NOT DEFINED _kuvela_dir_layer_${_kuvela_dir})
    set(_kuvela_walk "${_kuvela_dir}")
    set(_kuvela_found "")
    while(NOT _kuvela_walk STREQUAL "")
      if(_kuvela_is_layer_${_kuvela_walk})
        set(_kuvela_found "${_kuvela_walk}")
        break()
      endif()
      if(_kuvela_walk MATCHES "/")
        string(REGEX REPLACE "/[^/]*$" "" _kuvela_walk "${_kuvela_walk}")
      else()
        set(_kuvela_walk "")
      endif()
    endwhile()
    set(_kuvela_dir_layer_${_kuvela_dir} "${_kuvela_found}")
  endif()
  set(${out} "${_kuvela_dir_layer_${_kuvela_dir}}")
endmacro()

# The line number of the last of `texts` in `path`, where `texts` are whole
# lines of the file in the order they occur there. Worked out only for a
# crossing: the scan itself keeps no more of a file than its include lines.
function(_kuvela_line_of path texts out)
  file(READ "${path}" rest)
  string(PREPEND rest "\n")
  set(number 0)
  foreach(text IN LISTS texts)
    string(FIND "${rest}" "\n${text}" at)
    if(at LESS 0)
      set(number "?")
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines count)
    math(EXPR number "${number} + ${count} + 1")
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
  set(${out} "${number}" PARENT_SCOPE)
endfunction()

function(kuvela_check_layers)
  cmake_parse_arguments(PARSE_ARGV 0 CHECK "" ROOT EXCEPTIONS)
  set(root "${CHECK_ROOT}")

  set(tops "")
  foreach(entry IN LISTS KUVELA_LAYERS)
    if(NOT entry MATCHES "^([^: ]+):(.*)$")
      message(FATAL_ERROR "KUVELA_LAYERS: \"${entry}\" is not \"<folder>: <layers it uses>\"")
    endif()
    set(layer "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" uses)
    string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
    set(_kuvela_is_layer_${layer} TRUE)
    set(uses_${layer} ${layer} ${uses})
    if(uses STREQUAL "")
      set(rule_${layer} "${layer} uses no other layer")
    else()
      string(REPLACE ";" ", " rule_${layer} "${layer} may use ${uses}")
    endif()
    string(REGEX REPLACE "/.*" "" top "${layer}")
    list(APPEND tops ${top})
  endforeach()
  list(REMOVE_DUPLICATES tops)
  foreach(layer IN LISTS KUVELA_PORTABLE_LAYERS)
    set(portable_${layer} TRUE)
  endforeach()

  set(globs "")
  set(list_globs "")
  foreach(top IN LISTS tops)
    foreach(ext cpp hpp h inc cc c rc)
      list(APPEND globs "${root}/${top}/*.${ext}")
    endforeach()
    list(APPEND list_globs "${root}/${top}/CMakeLists.txt")
  endforeach()
  file(GLOB_RECURSE sources RELATIVE "${root}" LIST_DIRECTORIES false ${globs})
  list(SORT sources)

  set(report "")
  set(include_count 0)
  set(used_exceptions "")
  foreach(source IN LISTS sources)
    string(REGEX REPLACE "/[^/]*$" "" dir "${source}")
    _kuvela_layer_of_dir("${dir}" layer)
    if(layer STREQUAL "")
      string(APPEND report "  ${source}: in no layer; name its folder in KUVELA_LAYERS\n")
      continue()
    endif()
    set(check_platform FALSE)
    if(portable_${layer} AND NOT source MATCHES "${KUVELA_PLATFORM_FILE_REGEX}")
      set(check_platform TRUE)
    endif()

    file(STRINGS "${root}/${source}" lines ENCODING UTF-8
         REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    list(LENGTH lines count)
    math(EXPR include_count "${include_count} + ${count}")
    set(seen "")
    foreach(line IN LISTS lines)
      list(APPEND seen "${line}")
      set(why "")
      set(project_header FALSE)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        # As the compiler looks: beside the file, then in the source root,
        # then in tests/ (the test kit's include folder).
        set(name "${CMAKE_MATCH_1}")
        set(target "")
        foreach(candidate "${dir}/${name}" "${name}" "tests/${name}")
          if(EXISTS "${root}/${candidate}")
            set(target "${candidate}")
            break()
          endif()
        endforeach()
        if(NOT target STREQUAL "")
          set(project_header TRUE)
        else()
          # Not in this tree: judged by the folder it names.
          set(target "${name}")
        endif()
        if(target MATCHES "(^|/)\\.\\.?(/|$)")
          cmake_path(SET target NORMALIZE "${target}")
        endif()
        if(target MATCHES "/")
          string(REGEX REPLACE "/[^/]*$" "" target_dir "${target}")
          _kuvela_layer_of_dir("${target_dir}" target_layer)
        else()
          set(target_layer "")
        endif()
        if(NOT target_layer STREQUAL "" AND NOT target_layer IN_LIST uses_${layer})
          if("${source} -> ${target}" IN_LIST CHECK_EXCEPTIONS)
            list(APPEND used_exceptions "${source} -> ${target}")
          else()
            set(why "${layer} may not use ${target_layer} (${rule_${layer}})")
          endif()
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(name "${CMAKE_MATCH_1}")
      endif()
      if(why STREQUAL "" AND check_platform AND NOT project_header)
        string(TOLOWER "${name}" lower)
        set(platform FALSE)
        if(name MATCHES "${KUVELA_QT_HEADER_REGEX}")
          set(platform TRUE)
        else()
          foreach(regex IN LISTS KUVELA_PLATFORM_HEADER_REGEXES)
            if(lower MATCHES "${regex}")
              set(platform TRUE)
              break()
            endif()
          endforeach()
        endif()
        if(platform)
          string(CONCAT why "${layer} is shared by both front ends and includes no platform "
                            "header (only its *_posix.cpp, *_win32.cpp and *_web.cpp files may)")
        endif()
      endif()
      if(NOT why STREQUAL "")
        _kuvela_line_of("${root}/${source}" "${seen}" number)
        string(STRIP "${line}" shown)
        string(APPEND report "  ${source}:${number}: ${shown}: ${why}\n")
      endif()
    endforeach()
  endforeach()

  # Sources a folder's CMakeLists.txt compiles from another folder.
  file(GLOB_RECURSE lists RELATIVE "${root}" LIST_DIRECTORIES false ${list_globs})
  list(SORT lists)
  set(source_ref "[$][{](PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR)[}]/([^ \t\")]+\\.(cpp|hpp|h|inc|cc|c))")
  foreach(list_file IN LISTS lists)
    string(REGEX REPLACE "/[^/]*$" "" dir "${list_file}")
    _kuvela_layer_of_dir("${dir}" layer)
    if(layer STREQUAL "")
      continue()
    endif()
    file(STRINGS "${root}/${list_file}" lines REGEX "${source_ref}")
    set(seen "")
    foreach(line IN LISTS lines)
      list(APPEND seen "${line}")
      string(REGEX MATCHALL "${source_ref}" refs "${line}")
      foreach(ref IN LISTS refs)
        string(REGEX REPLACE "^[$][{][A-Z_]+[}]/" "" target "${ref}")
        string(REGEX REPLACE "/[^/]*$" "" target_dir "${target}")
        _kuvela_layer_of_dir("${target_dir}" target_layer)
        if(target_layer STREQUAL "" OR target_layer IN_LIST uses_${layer})
          continue()
        endif()
        if("${list_file} -> ${target}" IN_LIST CHECK_EXCEPTIONS)
          list(APPEND used_exceptions "${list_file} -> ${target}")
          continue()
        endif()
        _kuvela_line_of("${root}/${list_file}" "${seen}" number)
        string(APPEND report "  ${list_file}:${number}: compiles ${target}: "
                             "${layer} may not use ${target_layer} (${rule_${layer}})\n")
      endforeach()
    endforeach()
  endforeach()

  if(NOT report STREQUAL "")
    message(FATAL_ERROR
      "A layer uses one it must not (the layers and their rules are in "
      "cmake/LayerCheck.cmake):\n${report}")
  endif()
  foreach(exception IN LISTS CHECK_EXCEPTIONS)
    if(NOT exception IN_LIST used_exceptions)
      message(WARNING "No longer happens; remove it from KUVELA_LAYER_EXCEPTIONS:\n  ${exception}")
    endif()
  endforeach()
  list(LENGTH sources source_count)
  message(STATUS "Layers: ${include_count} includes of ${source_count} sources within their layers")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT KUVELA_LAYER_ROOT)
    message(FATAL_ERROR "Usage: cmake -DKUVELA_LAYER_ROOT=<tree> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  if(DEFINED KUVELA_LAYER_CHECK_EXCEPTIONS)
    set(exceptions ${KUVELA_LAYER_CHECK_EXCEPTIONS})
  else()
    set(exceptions ${KUVELA_LAYER_EXCEPTIONS})
  endif()
  kuvela_check_layers(ROOT "${KUVELA_LAYER_ROOT}" EXCEPTIONS ${exceptions})
endif()
