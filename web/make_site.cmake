# SPDX-License-Identifier: MIT
# Writes the static site: cmake -DPAGE=<web/> -DASSETS=<assets/>
#   -DPROGRAM=<folder of kuvela.js> -DSITE=<out> -P make_site.cmake
# Every file is copied, then the service worker gets the list of them all
# and an edition made of their digests, so a changed site replaces the
# cached one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/pictures ${SITE}/icons)
foreach(f index.html page.js page.css manifest.webmanifest)
  file(COPY ${PAGE}/${f} DESTINATION ${SITE})
endforeach()
file(COPY ${PROGRAM}/kuvela.js ${PROGRAM}/kuvela.wasm DESTINATION ${SITE})
file(COPY ${ASSETS}/kuvela31.PZL ${ASSETS}/kuvela31.DAT ${ASSETS}/kuvela31.wav
  ${ASSETS}/Kuvela31.html DESTINATION ${SITE})
file(GLOB pictures ${ASSETS}/pictures/wait_*.bmp ${ASSETS}/pictures/failure*.bmp
  ${ASSETS}/pictures/success*.bmp)
file(COPY ${pictures} DESTINATION ${SITE}/pictures)
file(COPY ${ASSETS}/icons/ DESTINATION ${SITE}/icons)
foreach(set mid hard expert master)
  file(COPY ${ASSETS}/sets/${set}/kuvela31.PZL ${ASSETS}/sets/${set}/kuvela31.DAT
    DESTINATION ${SITE}/sets/${set})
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
