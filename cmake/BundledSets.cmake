# SPDX-License-Identifier: MIT
# The bundled sets of problems, read from their one table,
# assets/bundled-sets.tsv (its head says what each field is), and the files
# written from it for those that cannot read it themselves.
#
# kuvela_read_bundled_sets(<table>) checks the table and sets, in the
# caller's scope:
#   KUVELA_SETS              the names, easiest first
#   KUVELA_DEFAULT_SET       the set a first start plays: the one whose
#                            play folder is the top one
#   KUVELA_OTHER_SETS        every other set, easiest first
#   KUVELA_SET_<name>_BUNDLE its folder in the bundle ("" for the top one)
#   KUVELA_SET_<name>_PLAY   its play folder in the top one ("" for that one)
#   KUVELA_SET_<name>_JA, KUVELA_SET_<name>_EN   its titles
# A script run by `cmake -P` (web/make_site.cmake) can call it too.
#
# kuvela_write_bundled_sets(<folder>) then writes, each only when it
# changes, so that an unchanged table rebuilds nothing:
#   <folder>/files/bundled_sets.inc  the rows of kBundledSets
#                                    (files/bundled_sets.hpp)
#   <folder>/win32/bundled_sets.nsh  the installer's ForEachOtherSet
#                                    (win32/installer.nsi)
#   <folder>/web/bundled_sets.json   the page's picker (web/make_site.cmake)
# and sets KUVELA_DESKTOP_ACTIONS and KUVELA_DESKTOP_ACTION_GROUPS for the
# menu entry's template (ui/io.github.kuvela.Kuvela.desktop.in).

# A script gets the project's policies here, before the functions below
# record them.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(kuvela_read_bundled_sets table)
  file(READ "${table}" text)
  string(REPLACE "\r" "" text "${text}")
  # Comments emptied, their lines kept for the numbers in the messages.
  string(REGEX REPLACE "(^|\n)#[^\n]*" "\\1" text "${text}")
  # A list separator or a bracket would split or join the table's lines in
  # CMake's lists before any field could be looked at.
  if(text MATCHES "[][;]")
    message(FATAL_ERROR "${table}: ';', '[' and ']' have no place in a set's line")
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(names "")
  set(default "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line STREQUAL "")
      continue()
    endif()
    set(where "${table}:${number}")
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 5)
      message(FATAL_ERROR "${where}: ${count} fields, not the five name, bundle, play, ja, en "
        "separated by tabs")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 bundle)
    list(GET fields 2 play)
    list(GET fields 3 ja)
    list(GET fields 4 en)
    # Names and folders go into paths, addresses and command lines on every
    # platform; the titles into C++, NSIS, desktop-entry and JSON strings.
    if(NOT name MATCHES "^[a-z][a-z0-9]*$")
      message(FATAL_ERROR "${where}: the name '${name}' is not lower-case letters and digits")
    endif()
    if(name IN_LIST names)
      message(FATAL_ERROR "${where}: a second set named ${name}")
    endif()
    foreach(title "${ja}" "${en}")
      if(title STREQUAL "" OR title MATCHES "[\"\\\\$<>&=]|^ | $")
        message(FATAL_ERROR "${where}: the title '${title}' is empty, has a space at an end "
          "or one of \" \\ $ < > & =")
      endif()
    endforeach()
    if(play STREQUAL ".")
      if(NOT default STREQUAL "")
        message(FATAL_ERROR "${where}: ${name} and ${default} both play in the top play folder")
      endif()
      if(NOT bundle STREQUAL ".")
        message(FATAL_ERROR "${where}: ${name} plays in the top play folder, so its bundle is "
          "the top one too, '.'")
      endif()
      set(default ${name})
      set(bundle "")
      set(play "")
    else()
      # Every other set in a folder of its own under sets/ in the bundle
      # (the installer takes sets/ away with the last of them), and in a
      # folder of the top play folder that no file of the game is named.
      if(NOT bundle MATCHES "^sets/[a-z0-9]+$")
        message(FATAL_ERROR "${where}: the bundle '${bundle}' of ${name} is not sets/FOLDER")
      endif()
      if(NOT play MATCHES "^[a-z0-9]+$")
        message(FATAL_ERROR "${where}: the play folder '${play}' of ${name} is not lower-case "
          "letters and digits")
      endif()
      foreach(other IN LISTS names)
        if(bundle STREQUAL KUVELA_SET_${other}_BUNDLE OR play STREQUAL KUVELA_SET_${other}_PLAY)
          message(FATAL_ERROR "${where}: ${name} shares a folder with ${other}")
        endif()
      endforeach()
    endif()
    list(APPEND names ${name})
    foreach(field BUNDLE PLAY JA EN)
      string(TOLOWER ${field} var)
      set(KUVELA_SET_${name}_${field} "${${var}}")
      set(KUVELA_SET_${name}_${field} "${${var}}" PARENT_SCOPE)
    endforeach()
  endforeach()
  if(default STREQUAL "")
    message(FATAL_ERROR "${table}: no set plays in the top play folder ('.'), so a first start "
      "would have none to play")
  endif()
  set(others ${names})
  list(REMOVE_ITEM others ${default})
  set(KUVELA_SETS ${names} PARENT_SCOPE)
  set(KUVELA_DEFAULT_SET ${default} PARENT_SCOPE)
  set(KUVELA_OTHER_SETS ${others} PARENT_SCOPE)
endfunction()

# `out` written with `content` unless it holds that already.
function(_kuvela_write_if_changed out content)
  if(EXISTS "${out}")
    file(READ "${out}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${out}" "${content}")
endfunction()

function(kuvela_write_bundled_sets folder)
  set(written "Written by cmake/BundledSets.cmake from assets/bundled-sets.tsv, the table of the\n")
  string(APPEND written "bundled sets: change the table, not this file.")

  string(REPLACE "\n" "\n// " cpp "// ${written}")
  string(APPEND cpp "\n")
  foreach(name IN LISTS KUVELA_SETS)
    string(APPEND cpp "{\"${name}\", \"${KUVELA_SET_${name}_BUNDLE}\", "
      "\"${KUVELA_SET_${name}_PLAY}\", \"${KUVELA_SET_${name}_JA}\", "
      "\"${KUVELA_SET_${name}_EN}\", \"${KUVELA_SET_${name}_JA}\"_cp932},\n")
  endforeach()
  _kuvela_write_if_changed("${folder}/files/bundled_sets.inc" "${cpp}")

  string(REPLACE "\n" "\n; " nsis "; ${written}")
  string(APPEND nsis "\n; The sets besides the one in the program folder itself, easiest first:"
    "\n; MACRO is inserted once for each with its name, its folder in the program"
    "\n; folder, its folder in the data folder and its Japanese and English titles."
    "\n!macro ForEachOtherSet MACRO\n")
  foreach(name IN LISTS KUVELA_OTHER_SETS)
    string(REPLACE "/" "\\" bundle "${KUVELA_SET_${name}_BUNDLE}")
    string(APPEND nsis "  !insertmacro \${MACRO} \"${name}\" \"${bundle}\" "
      "\"${KUVELA_SET_${name}_PLAY}\" \"${KUVELA_SET_${name}_JA}\" \"${KUVELA_SET_${name}_EN}\"\n")
  endforeach()
  string(APPEND nsis "!macroend\n")
  _kuvela_write_if_changed("${folder}/win32/bundled_sets.nsh" "${nsis}")

  set(json "{\"default\":\"${KUVELA_DEFAULT_SET}\",\"list\":[")
  set(separator "")
  foreach(name IN LISTS KUVELA_SETS)
    string(APPEND json "${separator}\n  {\"name\":\"${name}\",\"folder\":"
      "\"${KUVELA_SET_${name}_BUNDLE}\",\"title\":\"${KUVELA_SET_${name}_JA}\"}")
    set(separator ",")
  endforeach()
  string(APPEND json "]}\n")
  _kuvela_write_if_changed("${folder}/web/bundled_sets.json" "${json}")

  set(actions "")
  set(groups "")
  set(separator "")
  foreach(name IN LISTS KUVELA_SETS)
    string(APPEND actions "${name};")
    string(APPEND groups "${separator}[Desktop Action ${name}]\nName=${KUVELA_SET_${name}_EN}\n"
      "Name[ja]=${KUVELA_SET_${name}_JA}\nExec=kuvela --collection ${name}")
    set(separator "\n\n")
  endforeach()
  set(KUVELA_DESKTOP_ACTIONS "${actions}" PARENT_SCOPE)
  set(KUVELA_DESKTOP_ACTION_GROUPS "${groups}" PARENT_SCOPE)
endfunction()
