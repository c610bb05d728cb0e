# How a folder of tests declares the tests that run the real game or a tool as a CMake script.
# tests/CMakeLists.txt includes this before the folders.

# A test that is a CMake script of its own (cmake -P RUN), given variables.
#   petalpress_cmake_test(NAME name RUN file.cmake [DEFINES VAR=value ...] [TIMEOUT seconds])
# RUN is relative to the folder's sources; a value may be a generator expression.
function(petalpress_cmake_test)
  cmake_parse_arguments(arg "" "NAME;RUN;TIMEOUT" "DEFINES" ${ARGN})
  if(NOT arg_NAME OR NOT arg_RUN)
    message(FATAL_ERROR "petalpress_cmake_test needs NAME and RUN")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set(defines "")
  foreach(d IN LISTS arg_DEFINES)
    list(APPEND defines "-D${d}")
  endforeach()
  get_filename_component(run "${arg_RUN}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${arg_NAME} COMMAND "${CMAKE_COMMAND}" ${defines} -P "${run}")
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
endfunction()

# A script test: the real game, headless, on a fresh data folder, runs each script in turn (each a
# new launch on the same folder); every run must end with 0 and write every screenshot its script
# takes, and then the files it wrote must be as expected.
#   petalpress_script_test(NAME name SCRIPTS a.script [b.script ...]
#     [WORK dir]                        the game's working folder (default NAME), in the build tree
#     [OPTIONS option ...]              more of the game's options; "{script}" is the script's name
#     [EXPECT produced=expected ...]    a file of the run (from WORK) against one beside the test,
#                                       byte for byte; the expected file is configured first (@VAR@)
#     [SETTINGS regex ...]              what data/settings.json holds, blanks left out
#     [FILE_MATCHES file regex ...]     what a file of the run (from WORK) holds
#     [LOCALE C|name]                   the system's locale for the runs (LANG and LC_TIME; C also
#                                       clears LANGUAGE and LC_MESSAGES); a name other than C is
#                                       compiled for the test, which is skipped where that cannot be done
#     [MIN_BYTES n]                     the least size of a screenshot that shows a drawn screen
#     [TIMEOUT seconds])                default 300
# Scripts and expected files are relative to the folder's sources.
function(petalpress_script_test)
  cmake_parse_arguments(arg "" "NAME;WORK;LOCALE;MIN_BYTES;TIMEOUT" "SCRIPTS;OPTIONS;EXPECT;SETTINGS;FILE_MATCHES"
                        ${ARGN})
  if(NOT TARGET petalpress)
    return()  # a build without the game binary (the browser's)
  endif()
  if(NOT arg_NAME OR NOT arg_SCRIPTS)
    message(FATAL_ERROR "petalpress_script_test needs NAME and SCRIPTS")
  endif()
  if(NOT DEFINED arg_WORK)
    set(arg_WORK "${arg_NAME}")
  endif()
  get_filename_component(work "${arg_WORK}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(scripts "")
  foreach(s IN LISTS arg_SCRIPTS)
    get_filename_component(s "${s}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND scripts "${s}")
  endforeach()
  set(expect "")
  foreach(pair IN LISTS arg_EXPECT)
    if(NOT pair MATCHES "^([^=]+)=(.+)$")
      message(FATAL_ERROR "${arg_NAME}: EXPECT takes produced=expected, not '${pair}'")
    endif()
    set(produced "${CMAKE_MATCH_1}")
    set(configured "${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}.expected/${CMAKE_MATCH_2}")
    set(source "${CMAKE_MATCH_2}")
    # Byte for byte but for @VAR@ (configure_file would end the file with a line break).
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(READ "${source}" content)
    string(CONFIGURE "${content}" content @ONLY)
    file(WRITE "${configured}" "${content}")
    list(APPEND expect "${produced}=${configured}")
  endforeach()

  # Everything but the binary goes in a file the runner includes: regular expressions and option
  # lists survive a file, not a test's command line.
  set(config "")
  foreach(var scripts expect)
    string(APPEND config "set(${var}")
    foreach(v IN LISTS ${var})
      string(APPEND config " [==[${v}]==]")
    endforeach()
    string(APPEND config ")\n")
  endforeach()
  foreach(var OPTIONS SETTINGS FILE_MATCHES)
    string(APPEND config "set(${var}")
    foreach(v IN LISTS arg_${var})
      string(APPEND config " [==[${v}]==]")
    endforeach()
    string(APPEND config ")\n")
  endforeach()
  string(APPEND config "set(WORK [==[${work}]==])\nset(LOCALE [==[${arg_LOCALE}]==])\n"
                       "set(MIN_BYTES [==[${arg_MIN_BYTES}]==])\n")
  set(config_file "${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}.test.cmake")
  file(WRITE "${config_file}" "${config}")

  petalpress_cmake_test(NAME ${arg_NAME} RUN "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_script.cmake" TIMEOUT ${arg_TIMEOUT}
                        DEFINES "BIN=$<TARGET_FILE:petalpress>" "CONFIG=${config_file}")
  if(arg_LOCALE AND NOT arg_LOCALE STREQUAL "C")
    set_tests_properties(${arg_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP: ")
  endif()
endfunction()
