# SPDX-License-Identifier: MIT
# One case of layer_cases.cmake: the small tree written afresh under
# KUVELA_LAYER_WORK and configured as the project is, the include check
# first and the targets' check after its folders, with the case's
# exceptions; the verdict and the report are compared with the case's.
#   cmake -DKUVELA_LAYER_CASE=<name> -DKUVELA_LAYER_CHECK=<LayerCheck.cmake>
#         -DKUVELA_LAYER_WORK=<folder> -DKUVELA_LAYER_GENERATOR=<generator>
#         -DKUVELA_LAYER_CXX=<C++ compiler> -P run_layer_case.cmake
cmake_minimum_required(VERSION 3.25)

function(kuvela_layer_write tree)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs path text)
    file(WRITE "${tree}/${path}" "${text}\n")
  endwhile()
endfunction()

function(kuvela_layer_case name)
  if(NOT name STREQUAL KUVELA_LAYER_CASE)
    return()
  endif()
  set(found TRUE PARENT_SCOPE)
  cmake_parse_arguments(PARSE_ARGV 1 CASE "PASS;FAIL" "" "LAYERS;FILES;EXCEPTIONS;EXPECT")
  set(tree "${KUVELA_LAYER_WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  kuvela_layer_write("${tree}" ${kuvela_layer_clean_tree})
  kuvela_layer_write("${tree}" ${CASE_FILES})
  file(WRITE "${tree}/CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.25)
project(kuvela_layer_fixture LANGUAGES CXX)
include(${KUVELA_LAYER_CHECK})
list(APPEND KUVELA_LAYERS ${KUVELA_LAYER_EXTRA})
kuvela_check_layers(ROOT ${PROJECT_SOURCE_DIR} EXCEPTIONS ${KUVELA_LAYER_CHECK_EXCEPTIONS})
file(GLOB_RECURSE lists RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*/CMakeLists.txt)
list(SORT lists)
foreach(list_file IN LISTS lists)
  get_filename_component(folder ${list_file} DIRECTORY)
  add_subdirectory(${folder})
endforeach()
kuvela_check_layer_targets(ROOT ${PROJECT_SOURCE_DIR} EXCEPTIONS ${KUVELA_LAYER_CHECK_EXCEPTIONS})
]=])

  file(REMOVE_RECURSE "${tree}-build")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${tree}" -B "${tree}-build" -G "${KUVELA_LAYER_GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${KUVELA_LAYER_CXX}" "-DKUVELA_LAYER_CHECK=${KUVELA_LAYER_CHECK}"
            "-DKUVELA_LAYER_CHECK_EXCEPTIONS=${CASE_EXCEPTIONS}" "-DKUVELA_LAYER_EXTRA=${CASE_LAYERS}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(CASE_PASS AND NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused a tree it must pass:\n${said}")
  endif()
  if(CASE_FAIL AND result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree it must refuse:\n${said}")
  endif()
  foreach(expected IN LISTS CASE_EXPECT)
    string(FIND "${said}" "${expected}" at)
    if(at LESS 0)
      message(FATAL_ERROR "The check did not say\n  ${expected}\nbut:\n${said}")
    endif()
  endforeach()
  # Nothing of the clean tree is reported beside what the case expects (a
  # fault of the table itself stops the check before any crossing).
  string(REGEX MATCHALL "\n    [^ \n]+/[^ \n]+:" reported "${said}")
  list(LENGTH reported reported_count)
  list(LENGTH CASE_EXPECT expected_count)
  if(CASE_FAIL AND reported_count GREATER 0 AND NOT reported_count EQUAL expected_count)
    message(FATAL_ERROR "The check reported ${reported_count} crossings, not ${expected_count}:\n${said}")
  endif()
endfunction()

set(found FALSE)
include(${CMAKE_CURRENT_LIST_DIR}/layer_cases.cmake)
if(NOT found)
  message(FATAL_ERROR "No layer case named \"${KUVELA_LAYER_CASE}\"")
endif()
