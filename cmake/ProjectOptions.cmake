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
