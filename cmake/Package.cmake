# The Debian package: cpack -G DEB in the build tree gives
# zelmarin-search_<version>_<arch>.deb with everything cmake/Install.cmake
# installs. Its run-time dependencies are read from the binaries by
# dpkg-shlibdeps; what the binaries load at run time without linking to it
# (Qt's X11 platform plugin) is named here.
#
# The lab's files are installed under ZELM_CONFIG_DIR (/etc/zelmarin) and
# listed as dpkg configuration files: an upgrade keeps a file the lab has
# edited. The maintainer scripts give the program directory to the group
# zelmarin (see packaging/debian/postinst.in).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmarin-search)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelmarin Search contributors")
set(CPACK_PACKAGE_CONTACT "${ZELM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the microprobe run databases that hold given samples")
set(CPACK_PACKAGE_DESCRIPTION
    "A tool for electron-microprobe (EPMA) laboratories. Pick a directory tree,
tick the criteria (element and x-ray line, spectrometer and crystal, keV and
standard number, start of a sample name, sample type) and click Search: the
program lists every run database (Microsoft Jet .mdb file) of the tree that
holds such samples. It only ever reads the databases.

The program directory is /opt/Zelmarin, the launcher zelmarin-search.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
# The program directory and the configuration directory are absolute: the
# package is staged with DESTDIR so they land inside it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(zelm_control ${PROJECT_BINARY_DIR}/packaging/debian)
set(PROGRAM_DIR ${ZELM_PROGRAM_DIR_CLEAN})
set(CONFIG_DIR ${ZELM_CONFIG_DIR_CLEAN})
string(REPLACE ";" " " LAB_FILES "${ZELM_LAB_FILES}")
foreach(script IN ITEMS preinst postinst postrm)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/${script}.in ${zelm_control}/${script} @ONLY)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${zelm_control}/preinst ${zelm_control}/postinst ${zelm_control}/postrm)
if(NOT ZELM_CONFIG_DIR_CLEAN STREQUAL "")
  set(conffiles "")
  foreach(name IN LISTS ZELM_LAB_FILES)
    string(APPEND conffiles "${ZELM_CONFIG_DIR_CLEAN}/${name}\n")
  endforeach()
  file(WRITE ${zelm_control}/conffiles "${conffiles}")
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${zelm_control}/conffiles)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
