# A Release build of the companion, the one part built with -Wall -Wextra,
# must print no warning: a newcomer's first build is clean. Configures and
# builds ZFETCH1.scr alone (no Qt) in its own folder of the build tree, then
# fails on any "warning:" the compiler printed.
#
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... [-DJOBS=4] -P release_warnings.cmake
if(NOT DEFINED JOBS)
  set(JOBS 4)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR}
    -DCMAKE_BUILD_TYPE=Release -DZEPHLOW_COMPANION_ONLY=ON
    -DZEPHLOW_BUILD_TESTS=OFF -DZEPHLOW_BUILD_BENCH=OFF
  RESULT_VARIABLE configured OUTPUT_VARIABLE configure_output
  ERROR_VARIABLE configure_output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the Release build failed:\n${configure_output}")
endif()
# Every file compiled afresh, so a warning is seen even when an earlier run
# built it.
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target ZFETCH1.scr
    --clean-first -j ${JOBS}
  RESULT_VARIABLE built OUTPUT_VARIABLE build_output
  ERROR_VARIABLE build_output)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the Release build failed:\n${build_output}")
endif()
string(REGEX MATCHALL "[^\n]*warning:[^\n]*" warnings "${build_output}")
list(LENGTH warnings count)
if(count GREATER 0)
  message(FATAL_ERROR "the Release build printed ${count} warnings:\n${build_output}")
endif()
message(STATUS "the Release build of ZFETCH1.scr printed no warning")
