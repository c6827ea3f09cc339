# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` places.
set(CPACK_PACKAGE_NAME kestrelpad)
set(CPACK_PACKAGE_VENDOR "The Kestrelpad developers")
set(CPACK_PACKAGE_CONTACT "The Kestrelpad developers <kestrelpad@kestrelpad.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "journal of dated entries with pictures")
set(CPACK_PACKAGE_DESCRIPTION
  "Kestrelpad is a desktop journal. You keep a list of entries, each with its
date, its text, its pictures and a favourite mark; every window shows the
list in a sidebar beside the editor of one entry, and all windows show the
same journal as it changes.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kestrelpad.org")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SQLite driver is a plugin Qt SQL loads when the journal is kept on disk.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# What the program loads without linking it: Qt's own translations, the video back end of the
# camera, and the hicolor icon theme that holds the icon.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, hicolor-icon-theme")
# Directories made by the package are 0755 whatever the builder's umask is.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian wants the changelog and the manual page compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(compressed)
  foreach(file IN ITEMS changelog kestrelpad.1)
    set(output ${CMAKE_BINARY_DIR}/packaging/${file}.gz)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
      COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/data/${file} > ${output}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/${file}
      COMMENT "Compressing ${file}")
    list(APPEND compressed ${output})
  endforeach()
  add_custom_target(kestrelpad_compressed_docs ALL DEPENDS ${compressed})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrelpad)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/kestrelpad.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

include(CPack)
