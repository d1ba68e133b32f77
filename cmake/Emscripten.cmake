# SPDX-License-Identifier: MIT
# The browser build's settings (emscripten 3.1.6 as Debian ships it,
# configured through `emcmake cmake`, as scripts/web.sh does).
#
# Every target: C++ exceptions (the play folder's code reports its failures
# by them; -fexceptions, the JavaScript-assisted kind every browser and Node
# runs, -fwasm-exceptions being untried with this emscripten), a memory that
# grows, and the 8 MiB stack a Linux program has. The page alone goes
# without exceptions, on copies of its layers (kuvela_page_library,
# cmake/ProjectOptions.cmake).
#
# The programs run under Node, that is kuvela-tool and every test, also get
# KUVELA_NODE_LINK_OPTIONS (tools/ and tests/ add them to their folders):
# NODERAWFS, so that they read and write the machine's real files instead of
# an in-memory file system, with the file system forced in, for a program
# that opens no file writes its standard output through console.log
# otherwise, which drops NUL bytes and mangles what is not UTF-8; and
# EXIT_RUNTIME, so that their exit status and their last output reach the
# shell. The page (web/) links without them.
#
# They also compile their WebAssembly at once, as they start
# (WASM_ASYNC_COMPILATION=0), and so read the .wasm beside them with Node's
# own file reading. Compiled asynchronously, this emscripten's loader hands
# the .wasm's path to fetch() whenever there is a fetch(), which Node 20 has
# and which takes no plain path: the promise fails with "Failed to parse
# URL", the abort it causes is thrown inside Node's handler of unhandled
# rejections, and Node prints the line that threw, the whole minified
# program, and exits with status 7. Compiled at once, `node kuvela-tool.js`
# runs with no flag (scripts/web-test.sh checks it).
#
# ctest and GoogleTest's discovery run the programs under
# CMAKE_CROSSCOMPILING_EMULATOR: Node (KUVELA_NODE) with KUVELA_NODE_FLAGS,
# none by default. The toolchain's own emulator setting (Node with flags for
# the wasm threads of old Node versions) is replaced.
#
# And every program gets cmake/emscripten_memfs_rename.js, which mends the
# in-memory file system's rename (a replaced file came back when the new one
# was removed); tests/files holds the files layer to it (files_memfs_tests).
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8388608
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/emscripten_memfs_rename.js")
set(KUVELA_NODE_LINK_OPTIONS -sNODERAWFS=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0)

find_program(KUVELA_NODE NAMES node nodejs REQUIRED)
set(KUVELA_NODE_FLAGS "" CACHE STRING "Node's flags for the programs run under it")
set(CMAKE_CROSSCOMPILING_EMULATOR ${KUVELA_NODE} ${KUVELA_NODE_FLAGS})

# The linker runs Node programs that take acorn from Debian's Node modules,
# which a Node on PATH that is not Debian's does not look in: a build started
# by hand, without scripts/web.sh's environment, links as well.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs")
endif()
