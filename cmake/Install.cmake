# What `cmake --install` puts under the prefix, every destination relative to it:
#
#   games/trebolix                                  the program (see below)
#   games/trebolix-terminal                         the program in a text terminal
#   share/applications/<id>.desktop                 its entry in the desktop menu (Games)
#   share/metainfo/<id>.metainfo.xml                what software centres show of it
#   share/icons/hicolor/scalable/apps/trebolix.svg  the icon as drawn
#   share/icons/hicolor/48x48/apps/trebolix.png     the icon rendered at build time
#   share/man/man6/trebolix.6.gz                    the manual pages, gzipped at build time
#   share/man/man6/trebolix-terminal.6.gz
#   share/doc/trebolix/copyright, changelog.gz      what Debian wants beside every package
#   share/doc/trebolix/plantilla-8-apuestas.pdf,    the empty bet sheets, written by the
#     plantilla-14-apuestas.pdf                     program at build time
#   share/doc-base/trebolix-plantilla               the sheets registered with doc-base
#
# <id> is the program's AppStream id, TREBOLIX_APP_ID below: software centres find the
# desktop entry of a metainfo file by that name. The copyright file holds the whole
# licence text, so LICENSE is not installed again beside it.
#
# The program goes to games/, not bin/: Debian keeps games in /usr/games (its default
# PATH has it, for users and for the desktop's launchers), and a game's manual page is in
# section 6. TREBOLIX_INSTALL_GAMESDIR changes that for another layout.

include(GNUInstallDirs)

set(TREBOLIX_INSTALL_GAMESDIR "games" CACHE STRING
    "Where the program is installed, relative to the prefix (games, or bin)")

# Directories made by the install are rwxr-xr-x whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(trebolix_packaging_source "${PROJECT_SOURCE_DIR}/packaging")
set(trebolix_packaging_build "${PROJECT_BINARY_DIR}/packaging")

# The 48 x 48 icon comes from the SVG, so the two never disagree. Without rsvg-convert
# the install has the scalable icon alone.
find_program(TREBOLIX_RSVG_CONVERT rsvg-convert)
set(trebolix_icon_png "")
if(TREBOLIX_RSVG_CONVERT)
  set(trebolix_icon_png "${trebolix_packaging_build}/48x48/trebolix.png")
  add_custom_command(
    OUTPUT "${trebolix_icon_png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${trebolix_packaging_build}/48x48"
    COMMAND "${TREBOLIX_RSVG_CONVERT}" --width 48 --height 48 --format png
            --output "${trebolix_icon_png}" "${trebolix_packaging_source}/trebolix.svg"
    DEPENDS "${trebolix_packaging_source}/trebolix.svg"
    COMMENT "Rendering the 48x48 icon from trebolix.svg"
    VERBATIM)
else()
  message(WARNING "rsvg-convert is missing (Debian package librsvg2-bin): the install leaves "
                  "out the 48x48 icon")
endif()

# The manual page and the changelog, with the project's version filled in, gzipped
# without a name or a time stamp (-n) so that the same source gives the same bytes.
find_program(TREBOLIX_GZIP gzip REQUIRED)
set(trebolix_manual "${trebolix_packaging_build}/trebolix.6")
set(trebolix_terminal_manual "${trebolix_packaging_build}/trebolix-terminal.6")
set(trebolix_changelog "${trebolix_packaging_build}/changelog")
configure_file("${trebolix_packaging_source}/trebolix.6" "${trebolix_manual}" @ONLY)
configure_file("${trebolix_packaging_source}/trebolix-terminal.6" "${trebolix_terminal_manual}"
               @ONLY)
configure_file("${trebolix_packaging_source}/changelog" "${trebolix_changelog}" @ONLY)
foreach(plain_file IN ITEMS "${trebolix_manual}" "${trebolix_terminal_manual}"
                            "${trebolix_changelog}")
  get_filename_component(plain_name "${plain_file}" NAME)
  add_custom_command(
    OUTPUT "${plain_file}.gz"
    COMMAND "${TREBOLIX_GZIP}" -9 -n --force --keep "${plain_file}"
    DEPENDS "${plain_file}"
    COMMENT "Compressing ${plain_name}"
    VERBATIM)
endforeach()

# The metainfo, with the id and the changelog's releases filled in.
set(TREBOLIX_APP_ID "io.github.trebolix.trebolix")
include("${PROJECT_SOURCE_DIR}/cmake/ChangelogReleases.cmake")
trebolix_changelog_releases("${trebolix_changelog}" TREBOLIX_METAINFO_RELEASES)
set(trebolix_metainfo "${trebolix_packaging_build}/${TREBOLIX_APP_ID}.metainfo.xml")
configure_file("${trebolix_packaging_source}/trebolix.metainfo.xml" "${trebolix_metainfo}" @ONLY)

# The empty sheets of 8 and 14 bets, ready to print, as the program itself writes them.
# An address-sanitizer build runs it with the suppression of the leaks that the leak
# checker reports in the libraries that draw the PDF (tests/leak-suppressions.txt).
set(trebolix_run_built "")
if(TREBOLIX_SANITIZE MATCHES "address")
  set(trebolix_run_built "${CMAKE_COMMAND}" -E env
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/leak-suppressions.txt:print_suppressions=0")
endif()
set(trebolix_sheets "")
foreach(bets IN ITEMS 8 14)
  set(sheet "${trebolix_packaging_build}/plantilla-${bets}-apuestas.pdf")
  add_custom_command(
    OUTPUT "${sheet}"
    COMMAND ${trebolix_run_built} "$<TARGET_FILE:trebolix>" --plantilla "${sheet}" --apuestas ${bets}
    DEPENDS trebolix
    COMMENT "Writing the empty sheet of ${bets} bets"
    VERBATIM)
  list(APPEND trebolix_sheets "${sheet}")
endforeach()

add_custom_target(trebolix_install_files ALL
  DEPENDS "${trebolix_icon_png}" "${trebolix_manual}.gz" "${trebolix_terminal_manual}.gz"
          "${trebolix_changelog}.gz" ${trebolix_sheets})

install(TARGETS trebolix trebolix-terminal RUNTIME DESTINATION "${TREBOLIX_INSTALL_GAMESDIR}")
# A stripped install (cmake --install --strip, or the package) also drops the compiler's
# .comment section, as Debian's own packaging tools do.
if(CMAKE_OBJCOPY)
  foreach(program IN ITEMS trebolix trebolix-terminal)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TREBOLIX_INSTALL_GAMESDIR}/${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endforeach()
endif()
install(FILES "${trebolix_packaging_source}/trebolix.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" RENAME "${TREBOLIX_APP_ID}.desktop")
install(FILES "${trebolix_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${trebolix_packaging_source}/trebolix.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
if(trebolix_icon_png)
  install(FILES "${trebolix_icon_png}"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps")
endif()
install(FILES "${trebolix_manual}.gz" "${trebolix_terminal_manual}.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${trebolix_packaging_source}/copyright" "${trebolix_changelog}.gz"
              ${trebolix_sheets}
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
# Debian's doc-base lists documents by their place in the package (/usr).
install(FILES "${trebolix_packaging_source}/trebolix-plantilla.doc-base"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc-base" RENAME "trebolix-plantilla")
