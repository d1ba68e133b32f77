# SPDX-License-Identifier: MIT
# Compile options for the project's own targets: warnings (errors with
# KUVELA_WERROR) and UTF-8 sources. Narrow literals stay UTF-8; the
# program's texts, which are CP932 bytes, are converted while compiling by
# the _cp932 literal suffix (core/cp932_literal.hpp), so any C++20 compiler
# builds the same bytes.
#
# -Wno-restrict: GCC 12 at -O3 reports std::string concatenation inside
# libstdc++ as an overlapping memcpy (GCC bug 105329), a false positive that
# would stop every Release build.
function(kuvela_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> -finput-charset=UTF-8)
  if(KUVELA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

if(KUVELA_SANITIZE)
  add_compile_options(-fsanitize=${KUVELA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KUVELA_SANITIZE})
endif()

# The browser page's copy of a library, `<target>_page`, on the browser
# build only: the same sources but those named after EXCEPT, built without
# C++ exceptions and linked to the page's copies of the project's libraries
# it links. The layers the page runs report their failures by value; the
# exceptions' tables and the JavaScript round trip of every call that could
# throw would only make the module larger and its first board later. The
# library itself keeps them, for the tool and the tests under Node.
function(kuvela_page_library target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  if(arg_EXCEPT)
    list(REMOVE_ITEM sources ${arg_EXCEPT})
  endif()
  add_library(${target}_page STATIC EXCLUDE_FROM_ALL ${sources})
  kuvela_target_options(${target}_page)
  kuvela_page_options(${target}_page)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  foreach(link IN LISTS links)
    if(TARGET ${link}_page)
      target_link_libraries(${target}_page PUBLIC ${link}_page)
    elseif(link MATCHES "^kuvela_")
      message(FATAL_ERROR "${target}_page: ${link} has no page copy (kuvela_page_library)")
    else()
      target_link_libraries(${target}_page PUBLIC ${link})
    endif()
  endforeach()
endfunction()

# A target of the browser page: compiled and linked without C++ exceptions
# (the browser build's settings give every target the JavaScript-assisted
# kind) and without run-time type information, which nothing of the page
# asks for and which would keep a name for each type, every std::function's
# target among them; and, but in a Debug build, for size: the module is
# fetched and compiled before the first board, while what the page runs of
# the game (a board drawn, a file read, a move judged) takes little time at
# -Os.
function(kuvela_page_options target)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(REMOVE_ITEM options -fexceptions)
      set_property(TARGET ${target} PROPERTY ${property} ${options})
    endif()
  endforeach()
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti
    $<$<NOT:$<CONFIG:Debug>>:-Os>)
  target_link_options(${target} PRIVATE -fno-exceptions -fno-rtti $<$<NOT:$<CONFIG:Debug>>:-Os>)
endfunction()
