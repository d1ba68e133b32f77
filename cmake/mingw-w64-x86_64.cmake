# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread needs). Everything is linked statically, so the
# programs need no DLL beyond those every Windows has.
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KUVELA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KUVELA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KUVELA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KUVELA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KUVELA_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KUVELA_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${KUVELA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Keeps winpthread's DLL out too: -static alone still lets CMake's
# Threads::Threads pick the import library.
set(THREADS_PREFER_PTHREAD_FLAG ON)

# Tests run the .exe files under Wine.
find_program(KUVELA_WINE wine)
if(KUVELA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR /bin/sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${KUVELA_WINE})
endif()
