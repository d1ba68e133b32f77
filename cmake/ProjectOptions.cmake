# SPDX-License-Identifier: MIT
# Compile options for the project's own targets: warnings (errors with
# KUVELA_WERROR), and narrow literals as CP932 bytes (the program compares and
# cuts its texts by bytes, so "正解済み" in the source is the 8 bytes
# 90 B3 89 F0 8D CF 82 DD).
#
# -Wno-restrict: GCC 12 at -O3 reports std::string concatenation inside
# libstdc++ as an overlapping memcpy (GCC bug 105329), a false positive that
# would stop every Release build.
function(kuvela_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-restrict
    -finput-charset=UTF-8 -fexec-charset=CP932)
  if(KUVELA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Sources that include Qt or <chrono> keep UTF-8 narrow literals: <chrono>
# spells "µs", which has no CP932 form. They take their Japanese texts from a
# CP932 unit (ui/ui_texts.cpp) or spell the CP932 bytes as escapes.
function(kuvela_utf8_literals)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -fexec-charset=UTF-8)
endfunction()

# A compiler without the CP932 execution character set (clang, or a GCC built
# without iconv) would stop at the first Japanese literal with a message that
# does not say why, or build a program that shows mojibake. The fuzz build
# keeps UTF-8 literals on purpose (fuzz/CMakeLists.txt).
if(NOT KUVELA_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-finput-charset=UTF-8 -fexec-charset=CP932")
  check_cxx_source_compiles([[
    constexpr char kText[] = "正解";
    constexpr bool Is(int i, unsigned byte) { return static_cast<unsigned char>(kText[i]) == byte; }
    static_assert(sizeof kText == 5 && Is(0, 0x90) && Is(1, 0xB3) && Is(2, 0x89) && Is(3, 0xF0));
    int main() { return 0; }
  ]] KUVELA_CP932_LITERALS)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT KUVELA_CP932_LITERALS)
    message(FATAL_ERROR
      "${CMAKE_CXX_COMPILER} cannot compile narrow literals to CP932 "
      "(-fexec-charset=CP932), and the program's texts are CP932 bytes. "
      "Use GCC with iconv support, e.g. Debian's g++ (CXX=g++).")
  endif()
endif()

if(KUVELA_SANITIZE)
  add_compile_options(-fsanitize=${KUVELA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KUVELA_SANITIZE})
endif()
