# The setup of the "package" test fixture: builds the Debian package as it is shipped,
# with packaging/build-deb.sh (the optimised build with the hardening flags), in a build
# directory of its own, and unpacks it with dpkg-deb into a scratch root, never onto the
# machine. The package carries the contact address of the build that tests it.
#
#   cmake -DBUILD_DEB=.../build-deb.sh -DSCRATCH=... -DCONTACT_ADDRESS=... \
#         -DFILE_NAME=trebolix_<version>_<arch>.deb -P build_package.cmake
#
# It leaves SCRATCH/out/FILE_NAME, SCRATCH/root (the unpacked files) and
# SCRATCH/control.txt (the control fields), and fails unless the build made exactly one
# package, named FILE_NAME. SCRATCH/build is kept, so that the next run builds only what
# changed.

foreach(required IN ITEMS BUILD_DEB SCRATCH CONTACT_ADDRESS FILE_NAME)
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

file(REMOVE_RECURSE "${SCRATCH}/out" "${SCRATCH}/root" "${SCRATCH}/control.txt")
file(GLOB old_packages "${SCRATCH}/build/*.deb")
if(old_packages)
  file(REMOVE ${old_packages})
endif()

run_step("packaging/build-deb.sh" "${CMAKE_COMMAND}" -E env
         "TREBOLIX_PACKAGE_BUILD_DIR=${SCRATCH}/build" "${BUILD_DEB}"
         "-DTREBOLIX_CONTACT_ADDRESS=${CONTACT_ADDRESS}")
file(GLOB built "${SCRATCH}/build/*.deb")
if(NOT built STREQUAL "${SCRATCH}/build/${FILE_NAME}")
  message(FATAL_ERROR "expected one package named ${FILE_NAME}; the build made: ${built}")
endif()
file(MAKE_DIRECTORY "${SCRATCH}/out")
file(RENAME "${built}" "${SCRATCH}/out/${FILE_NAME}")
set(packages "${SCRATCH}/out/${FILE_NAME}")

run_step("dpkg-deb -x" dpkg-deb -x "${packages}" "${SCRATCH}/root")
execute_process(COMMAND dpkg-deb --field "${packages}" RESULT_VARIABLE result
                OUTPUT_FILE "${SCRATCH}/control.txt" ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --field failed (${result}): ${errors}")
endif()
message(STATUS "${FILE_NAME} unpacked into ${SCRATCH}/root")
