# The Debian package, built by CPack from the install rules of cmake/Install.cmake:
#
#   cpack -G DEB --config build/CPackConfig.cmake   ->  trebolix_<version>_<arch>.deb
#
# (or `cmake --build build --target package`). The runtime dependencies are cairo (the
# printed sheet's PDF), and what dpkg-shlibdeps (dpkg-dev) finds the program linked
# against: OpenGL, GLUT, GLEW, X11 and the C++ runtime.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the trebolix authors")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)  # a RelWithDebInfo build ships without its debugging data

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random numbers for a Bonoloto bet sheet")
# The long description: Debian wants lines under 80 characters and "." for a blank one.
set(CPACK_PACKAGE_DESCRIPTION
    "trebolix draws random numbers for the Spanish lottery game Bonoloto, to copy
onto a printed bet sheet that groups the 49 numbers into ten tramos. It draws
six tramos and a rango (the place within the tramo) for each, and single quick
numbers on request.
.
It shows an 80 x 25 text screen in sixteen colours, in Spanish, full screen,
and is driven by single keys. It reads no files and stores nothing.
.
trebolix-terminal is the same program in a text terminal: over SSH, on the
Linux console, or in any terminal emulator, with no window system.
.
trebolix --plantilla writes the bet sheet itself, empty, as PDF or SVG, to
print on legal or oficio paper; the package holds the sheets of 8 and 14
bets as PDF, and the desktop menu entry's action opens one to print.")

# dpkg's own names: the file name is trebolix_<version>_<architecture>.deb.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads cairo only to draw the sheet's PDF, so dpkg-shlibdeps cannot see it:
# the PDF's metadata came with cairo 1.16. dpkg-shlibdeps's findings are added after it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcairo2 (>= 1.16)")
# The desktop entry's action "Imprimir la plantilla" opens the sheet with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The maker is reached at the same address the main screen shows, unless told otherwise.
if(NOT DEFINED CPACK_DEBIAN_PACKAGE_MAINTAINER)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "trebolix maintainers <${TREBOLIX_CONTACT_ADDRESS}>")
endif()

include(CPack)

if(TREBOLIX_PACKAGE_TESTS)
  add_subdirectory("${PROJECT_SOURCE_DIR}/tests/packaging" "${PROJECT_BINARY_DIR}/tests/packaging")
endif()
