# SPDX-License-Identifier: MIT
# Which layer may use which, checked at every configure: a source that
# includes a header of a layer it must not use, or that a folder's
# CMakeLists.txt compiles from such a layer, stops the configuration with
# the file, the line and the rule; after the folders, a target that compiles
# or links what its layer may not use stops it too. The include path (the
# source root for every target) would let any file reach any other, so only
# this check keeps the arrows pointing down and the front ends apart.
#
# The configuration calls kuvela_check_layers(ROOT <source root> EXCEPTIONS
# ${KUVELA_LAYER_EXCEPTIONS}) before its folders and
# kuvela_check_layer_targets (the same arguments) after them; the tests run
# the first as a script too:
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
  # Across the layers: the fuzz targets' checks (of the files and of the
  # tool's input, linked with the tool's libraries), and the window's
  # start-up under load.
  "tests/reliability: core files play sound ui tools fuzz tests/support tests/core tests/files tests/ui")

# The layers both front ends share: their sources include no header of a
# platform or a toolkit, except the one implementation per platform of a
# small interface, in files named *_posix.cpp, *_win32.cpp and *_web.cpp
# (the browser build's, emscripten).
set(KUVELA_PORTABLE_LAYERS core files play puzzle)
# The front ends, which never use each other: no layer of the table may use
# more than one of them.
set(KUVELA_FRONT_ENDS ui win32 web)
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

# The table above in the caller's scope: _kuvela_is_layer_<folder>,
# uses_<layer> (itself and the layers it may use), rule_<layer> (the rule in
# words), portable_<layer>, and `tops`, the top folders of the layers.
macro(_kuvela_read_layers)
  set(tops "")
  string(REPLACE ";" "|" front_end_regex "${KUVELA_FRONT_ENDS}")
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
    set(front_ends ${layer} ${uses})
    list(FILTER front_ends INCLUDE REGEX "^(${front_end_regex})$")
    list(REMOVE_DUPLICATES front_ends)
    list(LENGTH front_ends count)
    if(count GREATER 1)
      string(REPLACE ";" " and " front_ends "${front_ends}")
      message(FATAL_ERROR "KUVELA_LAYERS: ${layer} joins the front ends ${front_ends}, which "
                          "never meet in one layer")
    endif()
  endforeach()
  foreach(layer IN LISTS KUVELA_PORTABLE_LAYERS)
    set(portable_${layer} TRUE)
  endforeach()
endmacro()

# Whether the crossing `crossing` ("<file or target> -> <what it uses>") is
# a known one, in `excepted`; a known one is counted as still happening.
macro(_kuvela_excepted crossing)
  set(excepted FALSE)
  if("${crossing}" IN_LIST CHECK_EXCEPTIONS)
    set(excepted TRUE)
    list(APPEND used_exceptions "${crossing}")
  endif()
endmacro()

# Stops the configuration with `report` when it names a crossing, and names
# each known crossing of this check (those matching `mine`) that no longer
# happens.
macro(_kuvela_conclude what mine)
  if(NOT report STREQUAL "")
    message(FATAL_ERROR
      "${what} (the layers and their rules are in cmake/LayerCheck.cmake):\n${report}")
  endif()
  foreach(exception IN LISTS CHECK_EXCEPTIONS)
    if(exception MATCHES "${mine}" AND NOT exception IN_LIST used_exceptions)
      message(WARNING "No longer happens; remove it from KUVELA_LAYER_EXCEPTIONS:\n  ${exception}")
    endif()
  endforeach()
endmacro()

function(kuvela_check_layers)
  cmake_parse_arguments(PARSE_ARGV 0 CHECK "" ROOT EXCEPTIONS)
  set(root "${CHECK_ROOT}")

  _kuvela_read_layers()
  # Any other top folder the build goes into is scanned too, so that a new
  # one is in no layer until it is named; build trees and hidden folders
  # hold no CMakeLists.txt of their own.
  file(GLOB children RELATIVE "${root}" LIST_DIRECTORIES true "${root}/*")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${root}/${child}" AND EXISTS "${root}/${child}/CMakeLists.txt"
       AND NOT child MATCHES "^\\.")
      list(APPEND tops ${child})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES tops)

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
        set(candidates "${dir}/${name}" "${name}" "tests/${name}")
        set(quoted TRUE)
      else()
        # The same folders but the file's own: the source root is on every
        # target's include path, so <puzzle/solver.hpp> reaches the tree as
        # surely as the quoted form does.
        string(REGEX MATCH "<([^>]+)>" name "${line}")
        set(name "${CMAKE_MATCH_1}")
        set(candidates "${name}" "tests/${name}")
        set(quoted FALSE)
      endif()
      set(target "")
      foreach(candidate IN LISTS candidates)
        if(EXISTS "${root}/${candidate}" AND NOT IS_DIRECTORY "${root}/${candidate}")
          set(target "${candidate}")
          break()
        endif()
      endforeach()
      if(NOT target STREQUAL "")
        set(project_header TRUE)
      elseif(quoted)
        # Not in this tree: judged by the folder it names. A system header
        # may share a layer's name (<sound/asound.h>), so only a quoted one.
        set(target "${name}")
      endif()
      if(target MATCHES "(^|/)\\.\\.?(/|$)")
        cmake_path(SET target NORMALIZE "${target}")
      endif()
      set(target_layer "")
      if(target MATCHES "/")
        string(REGEX REPLACE "/[^/]*$" "" target_dir "${target}")
        _kuvela_layer_of_dir("${target_dir}" target_layer)
      endif()
      set(crossing "")
      if(project_header AND target_layer STREQUAL "")
        # A header of the tree outside every layer (a new top folder, the
        # root) would carry any include past the rules.
        set(crossing "${target} is in no layer; name its folder in KUVELA_LAYERS")
      elseif(NOT target_layer STREQUAL "" AND NOT target_layer IN_LIST uses_${layer})
        set(crossing "${layer} may not use ${target_layer} (${rule_${layer}})")
      endif()
      if(NOT crossing STREQUAL "")
        _kuvela_excepted("${source} -> ${target}")
        if(NOT excepted)
          set(why "${crossing}")
        endif()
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
        _kuvela_excepted("${list_file} -> ${target}")
        if(excepted)
          continue()
        endif()
        _kuvela_line_of("${root}/${list_file}" "${seen}" number)
        string(APPEND report "  ${list_file}:${number}: compiles ${target}: "
                             "${layer} may not use ${target_layer} (${rule_${layer}})\n")
      endforeach()
    endforeach()
  endforeach()

  # A file's crossings; a target's ("<target> -> ...") are
  # kuvela_check_layer_targets'.
  _kuvela_conclude("A layer uses one it must not" "^[^ ]*/[^ ]* -> ")
  list(LENGTH sources source_count)
  message(STATUS "Layers: ${include_count} includes of ${source_count} sources within their layers")
endfunction()

# A target's source `source` (as its SOURCES list it, relative to the folder
# `made_in` that made the target) as a path relative to `root` in
# `tree_source`, and its layer in `tree_source_layer`; both "" for a
# generator expression or a file outside the tree or generated in the build.
macro(_kuvela_tree_source root made_in source)
  set(tree_source "")
  set(tree_source_layer "")
  if(NOT "${source}" MATCHES "^[$]<")
    set(_kuvela_path "${source}")
    set(_kuvela_root "${root}")
    cmake_path(ABSOLUTE_PATH _kuvela_path BASE_DIRECTORY "${made_in}" NORMALIZE)
    cmake_path(IS_PREFIX _kuvela_root "${_kuvela_path}" _kuvela_inside)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${_kuvela_path}" _kuvela_generated)
    if(_kuvela_inside AND NOT _kuvela_generated)
      file(RELATIVE_PATH tree_source "${_kuvela_root}" "${_kuvela_path}")
      cmake_path(GET tree_source PARENT_PATH _kuvela_source_dir)
      _kuvela_layer_of_dir("${_kuvela_source_dir}" tree_source_layer)
    endif()
  endif()
endmacro()

# The layer of the target `target` in `out`: that of its sources in the
# tree when they all share one (web/minimal's page, made in web/), else that
# of the folder whose CMakeLists.txt made it; "" for an imported target or
# one made outside the tree.
function(_kuvela_layer_of_target root target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(made_in ${target} SOURCE_DIR)
  cmake_path(IS_PREFIX root "${made_in}" NORMALIZE inside)
  if(NOT inside)
    return()
  endif()
  file(RELATIVE_PATH dir "${root}" "${made_in}")
  _kuvela_layer_of_dir("${dir}" layer)
  set(source_layers "")
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    _kuvela_tree_source("${root}" "${made_in}" "${source}")
    if(NOT tree_source STREQUAL "")
      list(APPEND source_layers "${tree_source_layer}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES source_layers)
  list(LENGTH source_layers count)
  if(count EQUAL 1 AND NOT source_layers STREQUAL "")
    set(layer "${source_layers}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Every target the configuration made, after all its folders: each source a
# target compiles, wherever a target_sources() or a path with ../ put it, and
# each library it links, wherever a target_link_libraries() linked it, must
# be of a layer the target's own may use. The include scan above cannot see
# these: it reads the files, not what CMake made of them. The shared layers
# link no library but the project's and the threads of the C++ library.
#   kuvela_check_layer_targets(ROOT <source root> EXCEPTIONS <list>)
# An exception here is "<target> -> <source file or library>".
function(kuvela_check_layer_targets)
  cmake_parse_arguments(PARSE_ARGV 0 CHECK "" ROOT EXCEPTIONS)
  cmake_path(SET root NORMALIZE "${CHECK_ROOT}")
  string(REGEX REPLACE "/$" "" root "${root}")
  _kuvela_read_layers()
  set(portable_links Threads::Threads)

  set(folders "${root}")
  set(targets "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(made DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${made})
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()

  set(report "")
  set(used_exceptions "")
  set(checked 0)
  foreach(target IN LISTS targets)
    _kuvela_layer_of_target("${root}" ${target} layer)
    if(layer STREQUAL "")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    get_target_property(made_in ${target} SOURCE_DIR)
    file(RELATIVE_PATH made_in_dir "${root}" "${made_in}")
    set(where "${made_in_dir}/CMakeLists.txt")

    # What the target itself compiles and links, and what it hands on.
    foreach(property SOURCES LINK_LIBRARIES)
      set(own_${property} "")
      foreach(scope "" INTERFACE_)
        get_target_property(values ${target} ${scope}${property})
        if(values)
          list(APPEND own_${property} ${values})
        endif()
      endforeach()
    endforeach()
    set(sources ${own_SOURCES})
    set(links ${own_LINK_LIBRARIES})

    foreach(source IN LISTS sources)
      if(source MATCHES "^[$]<TARGET_OBJECTS:([^>]+)>$")
        list(APPEND links "${CMAKE_MATCH_1}")
        continue()
      endif()
      _kuvela_tree_source("${root}" "${made_in}" "${source}")
      if(tree_source STREQUAL "")
        continue()
      endif()
      set(source "${tree_source}")
      set(source_layer "${tree_source_layer}")
      if(source_layer STREQUAL "")
        set(why "in no layer; name its folder in KUVELA_LAYERS")
      elseif(NOT source_layer IN_LIST uses_${layer})
        set(why "${layer} may not use ${source_layer} (${rule_${layer}})")
      else()
        continue()
      endif()
      _kuvela_excepted("${target} -> ${source}")
      if(excepted)
        continue()
      endif()
      string(APPEND report "  ${source}: compiled into ${target} (${where}): ${why}\n")
    endforeach()

    # A static library's private links come back as $<LINK_ONLY:...>, and
    # a link made from another folder between markers of that folder (::@).
    set(linked "")
    foreach(link IN LISTS links)
      while(link MATCHES "^[$]<LINK_ONLY:(.*)>$")
        set(link "${CMAKE_MATCH_1}")
      endwhile()
      if(NOT link STREQUAL "" AND NOT link MATCHES "^([$]<|::@)")
        list(APPEND linked "${link}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES linked)
    foreach(link IN LISTS linked)
      set(why "")
      if(TARGET ${link})
        _kuvela_layer_of_target("${root}" ${link} link_layer)
        get_target_property(link_made_in ${link} SOURCE_DIR)
        if(NOT link_layer STREQUAL "" AND NOT link_layer IN_LIST uses_${layer})
          file(RELATIVE_PATH link_dir "${root}" "${link_made_in}")
          set(why "links ${link} (${link_dir}/CMakeLists.txt): "
                  "${layer} may not use ${link_layer} (${rule_${layer}})")
        elseif(link_layer STREQUAL "" AND portable_${layer} AND NOT link IN_LIST portable_links)
          set(why "links ${link}: ${layer} is shared by both front ends and links no "
                  "platform library")
        endif()
      elseif(portable_${layer} AND NOT link IN_LIST portable_links)
        set(why "links ${link}: ${layer} is shared by both front ends and links no "
                "platform library")
      endif()
      if(why STREQUAL "")
        continue()
      endif()
      _kuvela_excepted("${target} -> ${link}")
      if(excepted)
        continue()
      endif()
      string(CONCAT why ${why})
      string(APPEND report "  ${where}: ${target} ${why}\n")
    endforeach()
  endforeach()

  _kuvela_conclude("A target compiles or links a layer it must not" "^[^ /]+ -> ")
  message(STATUS "Layers: ${checked} targets compile and link within their layers")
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
