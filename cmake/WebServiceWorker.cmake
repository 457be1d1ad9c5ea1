# Writes the web game's service worker into the site, stamped with the version of the files
# it keeps (a hash of their hashes), so any change to the game is a new version for the
# browsers that keep it. Run as a script once the site holds those files:
#
#   cmake -DTEMPLATE=web/service-worker.js -DSITE=build-web/site -DKEPT=a,b/c -P WebServiceWorker.cmake
string(REPLACE "," ";" kept_files "${KEPT}")
set(listing "")
set(quoted "")
foreach(file IN LISTS kept_files)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "The service worker keeps ${file}, which the site does not have")
  endif()
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND listing "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 TRILANE_SITE_VERSION "${listing}")
string(SUBSTRING "${TRILANE_SITE_VERSION}" 0 16 TRILANE_SITE_VERSION)
list(JOIN quoted ", " TRILANE_KEPT_FILES)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
