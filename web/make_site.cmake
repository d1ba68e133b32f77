# SPDX-License-Identifier: MIT
# Writes the static site: cmake -DPAGE=<web/> -DASSETS=<assets/>
#   -DSETS=<bundled_sets.json> -DPROGRAM=<folder of kuvela.js> -DSITE=<out>
#   -P make_site.cmake
# Every file is copied, each bundled set's from its folder, and the page
# gets the sets for its picker (SETS, written from the table of sets by
# cmake/BundledSets.cmake); then the service worker gets the list of them
# all and an edition made of their digests, so a changed site replaces the
# cached one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/pictures ${SITE}/icons)
foreach(f index.html page.css manifest.webmanifest)
  file(COPY ${PAGE}/${f} DESTINATION ${SITE})
endforeach()
file(READ ${SETS} sets)
string(STRIP "${sets}" sets)
file(READ ${PAGE}/page.js page)
string(REPLACE "@KUVELA_SETS@" "${sets}" page "${page}")
file(WRITE ${SITE}/page.js "${page}")
file(COPY ${PROGRAM}/kuvela.js ${PROGRAM}/kuvela.wasm DESTINATION ${SITE})
file(COPY ${ASSETS}/kuvela31.PZL ${ASSETS}/kuvela31.DAT ${ASSETS}/kuvela31.wav
  ${ASSETS}/Kuvela31.html DESTINATION ${SITE})
file(GLOB pictures ${ASSETS}/pictures/wait_*.bmp ${ASSETS}/pictures/failure*.bmp
  ${ASSETS}/pictures/success*.bmp)
file(COPY ${pictures} DESTINATION ${SITE}/pictures)
file(COPY ${ASSETS}/icons/ DESTINATION ${SITE}/icons)
string(JSON count LENGTH "${sets}" list)
math(EXPR last "${count} - 1")
foreach(n RANGE ${last})
  string(JSON folder GET "${sets}" list ${n} folder)
  if(NOT folder STREQUAL "")
    file(COPY ${ASSETS}/${folder}/kuvela31.PZL ${ASSETS}/${folder}/kuvela31.DAT
      DESTINATION ${SITE}/${folder})
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(list "\"./\"")
set(digests "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} d)
  string(APPEND digests "${d} ${f}\n")
  string(APPEND list ",\n  \"${f}\"")
endforeach()
string(SHA256 edition "${digests}")
string(SUBSTRING ${edition} 0 16 edition)
file(READ ${PAGE}/sw.js sw)
string(REPLACE "@KUVELA_EDITION@" "${edition}" sw "${sw}")
string(REPLACE "@KUVELA_FILES@" "\n  ${list}\n" sw "${sw}")
file(WRITE ${SITE}/sw.js "${sw}")
