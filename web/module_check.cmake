# SPDX-License-Identifier: MIT
# Fails when the page's module carries C++ exceptions:
#   cmake -DMODULE=<kuvela.js> -P module_check.cmake
# The module's JavaScript lists what the WebAssembly imports from it; code
# compiled with exceptions imports the runtime's throw and catch and calls
# through invoke_* wrappers, one JavaScript round trip per call that could
# throw. A library linked to the page in place of its page copy
# (kuvela_page_library) would bring them back.
file(READ ${MODULE} js)
foreach(name ___cxa_throw ___cxa_begin_catch ___cxa_find_matching_catch invoke_)
  string(FIND "${js}" "${name}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${MODULE} carries C++ exceptions: it refers to ${name}")
  endif()
endforeach()
message(STATUS "${MODULE}: no C++ exceptions")
