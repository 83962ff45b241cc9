# The releases of the Debian changelog as AppStream <release> elements, newest first, so
# that the metainfo lists the versions and dates of the changelog and nothing else:
#
#   trebolix (0.2.0) unstable; urgency=medium
#    -- name <address>  Wed, 16 Dec 2026 12:00:00 +0000
#
# becomes <release version="0.2.0" date="2026-12-16"/>. dpkg-parsechangelog (dpkg-dev)
# reads the changelog; without it the metainfo lists no release, with a warning.

find_program(TREBOLIX_DPKG_PARSECHANGELOG dpkg-parsechangelog)

function(trebolix_changelog_releases changelog out_var)
  if(NOT TREBOLIX_DPKG_PARSECHANGELOG)
    message(WARNING "dpkg-parsechangelog is missing (Debian package dpkg-dev): the metainfo "
                    "lists no release")
    set(${out_var} "" PARENT_SCOPE)
    return()
  endif()
  execute_process(
    COMMAND "${TREBOLIX_DPKG_PARSECHANGELOG}" -l "${changelog}" --all --format rfc822
    OUTPUT_VARIABLE entries
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "(^|\n)(Version|Date): [^\n]+" fields "${entries}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(releases "")
  set(version "")
  foreach(field IN LISTS fields)
    if(field MATCHES "Version: (.+)$")
      set(version "${CMAKE_MATCH_1}")
    elseif(field MATCHES "Date: [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      # The day of the trailer line as the changelog writes it, in its own time zone.
      set(day "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      list(FIND months "${CMAKE_MATCH_2}" month)
      math(EXPR month "${month} + 1")
      foreach(part IN ITEMS day month)
        if(${part} MATCHES "^[0-9]$")
          set(${part} "0${${part}}")
        endif()
      endforeach()
      string(APPEND releases
             "    <release version=\"${version}\" date=\"${year}-${month}-${day}\"/>\n")
    endif()
  endforeach()
  if(releases STREQUAL "")
    message(FATAL_ERROR "${changelog}: no entry")
  endif()
  string(REGEX REPLACE "\n$" "" releases "${releases}")
  set(${out_var} "${releases}" PARENT_SCOPE)
endfunction()
