# Configures the project afresh as on a machine that has the compiler and the libraries
# the program links with, but none of the test tools, rsvg-convert or dpkg-dev: every
# program outside the compiler is hidden, and GoogleTest too. The configure must succeed,
# warn of what it leaves out, and list the tests left out in skipped-tests.txt.
#
#   cmake -DSOURCE=<dir> -DBINARY=<scratch dir> -DCXX=<compiler> -DMAKE=<make> -DGZIP=<gzip>
#         -P configure_without_tools.cmake

file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "Unix Makefiles"
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          "-DCMAKE_IGNORE_PATH=/usr/local/bin;/usr/bin;/bin;/usr/sbin;/sbin"
          "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_MAKE_PROGRAM=${MAKE}" "-DTREBOLIX_GZIP=${GZIP}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE warnings)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the configure failed (${result}):\n${output}\n${warnings}")
endif()
string(REGEX REPLACE "[ \n]+" " " warnings "${warnings}")
foreach(expected IN ITEMS "Left out: every test; install googletest, libgtest-dev"
                          "rsvg-convert is missing" "dpkg-parsechangelog is missing")
  string(FIND "${warnings}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no warning \"${expected}\" among:\n${warnings}")
  endif()
endforeach()
file(READ "${BINARY}/skipped-tests.txt" skipped)
if(NOT skipped MATCHES "^every test: ")
  message(FATAL_ERROR "skipped-tests.txt does not name the tests left out:\n${skipped}")
endif()
file(REMOVE_RECURSE "${BINARY}")
message(STATUS "configured without the tools, with warnings")
