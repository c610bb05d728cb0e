# What the tests/*/run_*.cmake scripts share: they run the real game with cmake -P.
#   include("${CMAKE_CURRENT_LIST_DIR}/../support/GameRun.cmake")

# Stops the test when a variable it needs was not given with -D.
function(require_defined)
  foreach(v IN LISTS ARGN)
    if(NOT DEFINED ${v})
      message(FATAL_ERROR "${v} is not set")
    endif()
  endforeach()
endfunction()

# Stops the test unless every screenshot SCRIPT takes was written into WORK, and, with MIN_BYTES,
# is at least that big (a nearly empty file is a screen that was never drawn). LABEL goes before
# the message.
#   expect_screenshots(SCRIPT file WORK dir [MIN_BYTES n] [LABEL text])
function(expect_screenshots)
  cmake_parse_arguments(arg "" "SCRIPT;WORK;MIN_BYTES;LABEL" "" ${ARGN})
  set(label "")
  if(arg_LABEL)
    set(label "${arg_LABEL}: ")
  endif()
  file(STRINGS "${arg_SCRIPT}" shots REGEX "^screenshot ")
  foreach(line IN LISTS shots)
    string(REGEX REPLACE "^screenshot +" "" shot "${line}")
    if(NOT EXISTS "${arg_WORK}/${shot}")
      message(FATAL_ERROR "${label}no screenshot ${shot}")
    endif()
    if(arg_MIN_BYTES)
      file(SIZE "${arg_WORK}/${shot}" size)
      if(size LESS arg_MIN_BYTES)
        message(FATAL_ERROR "${label}screenshot ${shot} is nearly empty (${size} bytes)")
      endif()
    endif()
  endforeach()
endfunction()
