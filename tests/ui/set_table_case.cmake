# SPDX-License-Identifier: MIT
# The table of the sets with one fault put in, read by the configure step's
# reader (cmake/BundledSets.cmake), which must stop on it with its message:
#   cmake -DTABLE=<assets/bundled-sets.tsv> -DWORK=<folder> -DCASE=<case>
#         -P set_table_case.cmake
# The case "as_is" reads the table unchanged and says what it read.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/BundledSets.cmake)
file(READ "${TABLE}" text)
# Each case: the text replaced, then its replacement, where <semicolon>
# stands for the list separator that a CMake list cannot hold.
set(as_is "" "")
set(no_default "\nbasic\t.\t.\t初級\tBasic" "")
set(two_defaults "\nmid\tsets/mid\tmid" "\nmid\t.\t.")
set(default_bundled_apart "\nbasic\t.\t." "\nbasic\tsets/basic\t.")
set(shared_bundle "\nhard\tsets/hard" "\nhard\tsets/mid")
set(shared_play "\thard\t上級" "\tmid\t上級")
set(named_twice "\nhard\t" "\nmid\t")
set(capital_name "\nhard\t" "\nHard\t")
set(bundle_outside_sets "\nhard\tsets/hard" "\nhard\tmore/hard")
set(play_folder_path "\thard\t上級" "\tsets/hard\t上級")
set(four_fields "\t上級\tAdvanced" " 上級\tAdvanced")
set(list_separator "\tAdvanced" "\tAdv<semicolon>anced")
set(quote_in_title "\tAdvanced" "\tAdv\"anced")
set(empty_title "\t上級\t" "\t\t")
list(GET ${CASE} 0 from)
list(GET ${CASE} 1 to)
string(REPLACE "<semicolon>" ";" to "${to}")
if(NOT from STREQUAL "")
  string(FIND "${text}" "${from}" at)
  if(at LESS 0)
    message(FATAL_ERROR "case ${CASE}: the table has no '${from}' to change")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
endif()
file(WRITE "${WORK}/${CASE}.tsv" "${text}")
kuvela_read_bundled_sets("${WORK}/${CASE}.tsv")
list(JOIN KUVELA_SETS " " sets)
list(JOIN KUVELA_OTHER_SETS " " others)
message("read ${sets}, default ${KUVELA_DEFAULT_SET}, others ${others}, "
  "intro in ${KUVELA_SET_intro_BUNDLE} and ${KUVELA_SET_intro_PLAY}")
