# The layer check: fails when a source file includes a header of a higher layer (docs/architecture.md).
#
#   cmake -DROOT=<tree> -P cmake/LayerCheck.cmake
#
# Every file under a layer folder of ROOT is read; each `#include "path"` whose path starts with a layer
# folder is compared: a file may include its own folder and the layers below it, never a higher layer nor a
# sibling folder of its own rank. A file's layer is that of the longest matching folder. tests/, bench/,
# fuzz/ and resources/ belong to no layer and are not read; a file under a top folder of the table (modes/)
# that no row names is refused.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "LayerCheck: pass -DROOT=<source tree>")
endif()

# One row per folder: its rank, lowest first, and the folder. Folders that share a rank are siblings on one
# floor: each includes the floors below, never a sibling (the three game modes).
set(_layers
  "0 runtime"
  "1 engine"
  "2 sdk"
  "3 framework"
  "4 data"
  "5 services"
  "6 ui"
  "7 ads"
  "8 meta"
  "9 shell"
  "10 modes/merge"
  "10 modes/pegfall"
  "10 modes/blocks"
  "11 host"
  "11 tools")

set(_folders "")
foreach(_row IN LISTS _layers)
  string(REGEX MATCH "^([0-9]+) +([^ ]+)$" _match "${_row}")
  if(NOT _match)
    message(FATAL_ERROR "LayerCheck: the row \"${_row}\" is not \"<rank> <folder>\"")
  endif()
  list(APPEND _folders "${CMAKE_MATCH_2}")
  set(_rank_of_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
endforeach()
# Longest folder first, so that a folder inside another would win over it.
list(SORT _folders COMPARE STRING ORDER DESCENDING)

# Sets <out> to the folder of the layer holding <path> (a path relative to ROOT), or "" when none.
function(_layer_of path out)
  foreach(_folder IN LISTS _folders)
    string(LENGTH "${_folder}/" _n)
    string(SUBSTRING "${path}" 0 ${_n} _head)
    if(_head STREQUAL "${_folder}/")
      set(${out} "${_folder}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(_violations 0)
set(_checked 0)
set(_tops "")
foreach(_folder IN LISTS _folders)
  string(REGEX REPLACE "/.*$" "" _top "${_folder}")
  list(APPEND _tops "${_top}")
endforeach()
list(REMOVE_DUPLICATES _tops)
foreach(_top IN LISTS _tops)
  if(NOT IS_DIRECTORY "${ROOT}/${_top}")
    continue()
  endif()
  file(GLOB_RECURSE _files RELATIVE "${ROOT}" "${ROOT}/${_top}/*.h" "${ROOT}/${_top}/*.hpp"
       "${ROOT}/${_top}/*.cpp" "${ROOT}/${_top}/*.cc")
  foreach(_file IN LISTS _files)
    _layer_of("${_file}" _own)
    if(_own STREQUAL "")
      message(SEND_ERROR "LayerCheck: ${_file} lies in no layer; add its folder to cmake/LayerCheck.cmake")
      math(EXPR _violations "${_violations} + 1")
      continue()
    endif()
    math(EXPR _checked "${_checked} + 1")
    file(STRINGS "${ROOT}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _target "${_line}")
      _layer_of("${_target}" _theirs)
      if(_theirs STREQUAL "")
        continue()  # a library header or a file beside it
      endif()
      if(_rank_of_${_theirs} GREATER _rank_of_${_own})
        message(SEND_ERROR "LayerCheck: ${_file} (${_own}) includes \"${_target}\" of the higher layer ${_theirs}")
        math(EXPR _violations "${_violations} + 1")
      elseif(_rank_of_${_theirs} EQUAL _rank_of_${_own} AND NOT _theirs STREQUAL _own)
        message(SEND_ERROR "LayerCheck: ${_file} (${_own}) includes \"${_target}\" of its sibling ${_theirs}")
        math(EXPR _violations "${_violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_violations GREATER 0)
  message(FATAL_ERROR "LayerCheck: ${_violations} include(s) against the layer order (docs/architecture.md)")
endif()
message(STATUS "LayerCheck: ${_checked} files keep to the layer order")
