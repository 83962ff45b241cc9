# Writes the site's service worker from its template: the site's files to keep, and the
# version, the hash of their contents, so that any change to the site is a new worker.
#
#   cmake -DSITE_DIR=<site> -DSITE_FILES=<a|b|...> -DTEMPLATE=<service_worker.js.in>
#         -DOUTPUT=<site>/sw.js -P write_service_worker.cmake
#
# index.html is kept as "./", the address the page is opened at.
string(REPLACE "|" ";" files "${SITE_FILES}")
set(contents "")
set(kept "")
foreach(file IN LISTS files)
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  if(file STREQUAL "index.html")
    set(file "./")
  endif()
  if(kept)
    string(APPEND kept ", ")
  endif()
  string(APPEND kept "\"${file}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${kept}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
