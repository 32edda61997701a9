# The layer check: fails when a source file includes a header of a higher layer (docs/architecture.md).
#
#   cmake -DROOT=<tree> -P cmake/LayerCheck.cmake
#
# Every file under a layer folder of ROOT is read; each `#include "path"` whose path starts with a layer
# folder is compared: a file may include its own layer and the layers below it. A file's layer is that of
# the longest matching folder. tests/, bench/, fuzz/ and resources/ belong to no layer and are not read.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "LayerCheck: pass -DROOT=<source tree>")
endif()

# Lowest first; folders on one line share a rank.
set(_layers
  "runtime"
  "engine"
  "sdk"
  "framework"
  "data"
  "services/audio services/firebase services/analytics"
  "ui"
  "services/rating services/settings"
  "ads"
  "services/adtracking"
  "modes/pegfall/progress"
  "meta"
  "app"
  "services/cheat"
  "modes/pegfall modes/blocks"
  "host")

set(_folders "")
set(_rank 0)
foreach(_line IN LISTS _layers)
  string(REPLACE " " ";" _members "${_line}")
  foreach(_folder IN LISTS _members)
    list(APPEND _folders "${_folder}")
    set(_rank_of_${_folder} ${_rank})
  endforeach()
  math(EXPR _rank "${_rank} + 1")
endforeach()
# Longest folder first, so that modes/pegfall/progress wins over modes/pegfall.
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
foreach(_top IN ITEMS runtime engine sdk framework data services ui ads modes meta app host)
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
      endif()
    endforeach()
  endforeach()
endforeach()

if(_violations GREATER 0)
  message(FATAL_ERROR "LayerCheck: ${_violations} include(s) against the layer order (docs/architecture.md)")
endif()
message(STATUS "LayerCheck: ${_checked} files keep to the layer order")
