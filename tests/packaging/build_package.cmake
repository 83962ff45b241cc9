# The setup of the "package" test fixture: builds the Debian package from the build tree
# with cpack and unpacks it with dpkg-deb into a scratch root, never onto the machine.
#
#   cmake -DCPACK=... -DCPACK_CONFIG=.../CPackConfig.cmake -DSCRATCH=... \
#         -DFILE_NAME=trebolix_<version>_<arch>.deb -P build_package.cmake
#
# It leaves SCRATCH/root (the unpacked files) and SCRATCH/control.txt (the control
# fields), and fails unless cpack made exactly one package, named FILE_NAME.

foreach(required IN ITEMS CPACK CPACK_CONFIG SCRATCH FILE_NAME)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "build_package.cmake needs -D${required}=...")
  endif()
endforeach()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

run_step("cpack" "${CPACK}" -G DEB --config "${CPACK_CONFIG}" -B "${SCRATCH}/out")
file(GLOB packages "${SCRATCH}/out/*.deb")
if(NOT packages STREQUAL "${SCRATCH}/out/${FILE_NAME}")
  message(FATAL_ERROR "expected one package named ${FILE_NAME}; cpack made: ${packages}")
endif()

run_step("dpkg-deb -x" dpkg-deb -x "${packages}" "${SCRATCH}/root")
execute_process(COMMAND dpkg-deb --field "${packages}" RESULT_VARIABLE result
                OUTPUT_FILE "${SCRATCH}/control.txt" ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --field failed (${result}): ${errors}")
endif()
message(STATUS "${FILE_NAME} unpacked into ${SCRATCH}/root")
