# The tools that the tests need beyond the compiler, looked for when the build is
# configured: GoogleTest for every test, and more for the end-to-end and package tests. A group of tests whose tools are
# missing is left out with a warning that names the Debian packages to install, so that
# a developer without an X server can still build and run the unit tests. Every group
# left out is listed, one line each, in skipped-tests.txt of the build directory, which
# is written at every configure and empty when nothing was left out: scripts/test.sh
# refuses to run with a line in it. scripts/install-deps.sh test installs every tool.
# The harness and the bench, when asked for, require what they need instead.
#
#   TREBOLIX_TESTS          ON when the tests are built (GoogleTest is there)
#   TREBOLIX_E2E_TESTS      ON when the end-to-end tests are built
#   TREBOLIX_PACKAGE_TESTS  ON when the package tests are built
#   TREBOLIX_PTY_TESTS      ON when the terminal tests on a pseudo-terminal are built
#                           (the imported target PkgConfig::VTERM reads it back)
#   TREBOLIX_SHEET_COMMAND_TESTS  ON when the tests of the program's sheet command are built

# Leaves a group of tests out: a warning now, a line in skipped-tests.txt at the end.
function(trebolix_skip_tests group reason)
  message(WARNING "Left out: ${group}; ${reason}")
  set_property(GLOBAL APPEND PROPERTY TREBOLIX_SKIPPED_TESTS "${group}: ${reason}")
endfunction()

# trebolix_missing_packages(<result> <need>...) sets <result> to the Debian packages that
# would meet the needs not met, none when all are. A need is
# "<variable>|<program>|<package>": the program is looked for into the cached
# <variable>; with no program, <variable> is a result of find_package that must be true.
function(trebolix_missing_packages result)
  set(missing "")
  foreach(need IN LISTS ARGN)
    string(REPLACE "|" ";" parts "${need}")
    list(GET parts 0 variable)
    list(GET parts 1 program)
    list(GET parts 2 package)
    if(program)
      find_program(${variable} ${program})
    endif()
    if(NOT ${variable})
      list(APPEND missing "${package}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  list(JOIN missing ", " packages)
  set(${result} "${packages}" PARENT_SCOPE)
endfunction()

# trebolix_check_test_tools(<result> <group> <need>...) sets <result> ON when every need
# is met, else OFF, leaving the group out.
function(trebolix_check_test_tools result group)
  trebolix_missing_packages(packages ${ARGN})
  if(packages)
    trebolix_skip_tests("${group}" "install ${packages} (scripts/install-deps.sh test)")
    set(${result} OFF PARENT_SCOPE)
  else()
    set(${result} ON PARENT_SCOPE)
  endif()
endfunction()

# trebolix_require_tools(<what> <need>...) stops the configure when a need of something
# asked for by name (the harness, the bench) is not met.
function(trebolix_require_tools what)
  trebolix_missing_packages(packages ${ARGN})
  if(packages)
    message(FATAL_ERROR "${what} needs ${packages} (scripts/install-deps.sh test)")
  endif()
endfunction()

# Writes skipped-tests.txt; called once, at the end of the configure.
function(trebolix_write_skipped_tests)
  get_property(skipped GLOBAL PROPERTY TREBOLIX_SKIPPED_TESTS)
  list(JOIN skipped "\n" text)
  if(text)
    string(APPEND text "\n")
  endif()
  file(WRITE "${PROJECT_BINARY_DIR}/skipped-tests.txt" "${text}")
endfunction()

set(TREBOLIX_TESTS OFF)
set(TREBOLIX_E2E_TESTS OFF)
set(TREBOLIX_PTY_TESTS OFF)
set(TREBOLIX_PACKAGE_TESTS OFF)
set(TREBOLIX_SHEET_COMMAND_TESTS OFF)
if(BUILD_TESTING)
  find_package(GTest)
  trebolix_check_test_tools(TREBOLIX_TESTS "every test" "GTest_FOUND||googletest, libgtest-dev")
endif()
if(TREBOLIX_TESTS)
  find_package(X11)
  find_package(PNG)
  trebolix_check_test_tools(TREBOLIX_E2E_TESTS "the end-to-end tests (label e2e)"
    "X11_FOUND||libx11-dev"
    "X11_XTest_FOUND||libxtst-dev"
    "PNG_FOUND||libpng-dev"
    "TREBOLIX_XVFB|Xvfb|xvfb"
    "TREBOLIX_XEV|xev|x11-utils"
    "TREBOLIX_XDOTOOL|xdotool|xdotool")
  find_package(PkgConfig)
  if(PkgConfig_FOUND)
    pkg_check_modules(VTERM IMPORTED_TARGET vterm)
    pkg_check_modules(TREBOLIX_GIO IMPORTED_TARGET gio-unix-2.0)
  endif()
  trebolix_check_test_tools(TREBOLIX_PTY_TESTS "the terminal tests on a pseudo-terminal (label pty)"
    "VTERM_FOUND||libvterm-dev")
  trebolix_check_test_tools(TREBOLIX_PACKAGE_TESTS "the package tests (label package)"
    "TREBOLIX_DPKG|dpkg|dpkg"
    "TREBOLIX_DPKG_DEB|dpkg-deb|dpkg"
    "TREBOLIX_DPKG_SHLIBDEPS|dpkg-shlibdeps|dpkg-dev"
    "TREBOLIX_DPKG_PARSECHANGELOG|dpkg-parsechangelog|dpkg-dev"
    "TREBOLIX_DESKTOP_FILE_VALIDATE|desktop-file-validate|desktop-file-utils"
    "TREBOLIX_MAN|man|man-db"
    "TREBOLIX_APPSTREAMCLI|appstreamcli|appstream"
    "TREBOLIX_RSVG_CONVERT|rsvg-convert|librsvg2-bin"
    "TREBOLIX_LINTIAN|lintian|lintian"
    "TREBOLIX_ENV|env|coreutils"
    "TREBOLIX_GIO_FOUND||libglib2.0-dev")
  trebolix_check_test_tools(TREBOLIX_SHEET_COMMAND_TESTS "the sheet command tests (label sheet)"
    "TREBOLIX_PDFINFO|pdfinfo|poppler-utils"
    "TREBOLIX_PDFTOTEXT|pdftotext|poppler-utils"
    "TREBOLIX_PDFTOPPM|pdftoppm|poppler-utils"
    "TREBOLIX_XMLLINT|xmllint|libxml2-utils"
    "TREBOLIX_ENV|env|coreutils")
endif()
