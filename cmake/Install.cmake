# Install rules: the program directory, the launcher, the lab's files, and
# what a desktop needs (menu entry, icons, AppStream data, man pages).
#
#   ZELM_PROGRAM_DIR  the program directory: the program, its help and the
#                     demo instrument's files (default /opt/Zelmarin)
#   ZELM_CONFIG_DIR   where the lab's files (ZELMARIN.INI, the data files and
#                     databases of the instrument) really lie, with links to
#                     them from the program directory; dpkg keeps edited files
#                     there across upgrades. Empty: the files go into the
#                     program directory itself.
#
# The launcher ${CMAKE_INSTALL_PREFIX}/bin/zelmarin-search is a link to the
# program: the program finds its directory through its own program file, so
# the link may lie anywhere.

include(GNUInstallDirs)

set(ZELM_PROGRAM_DIR "/opt/Zelmarin" CACHE PATH "The program directory of the installed program")
set(ZELM_CONFIG_DIR "/etc/zelmarin" CACHE PATH
    "Where the lab's files lie, linked from the program directory (empty: in it)")
string(REGEX REPLACE "/+$" "" ZELM_PROGRAM_DIR_CLEAN "${ZELM_PROGRAM_DIR}")
string(REGEX REPLACE "/+$" "" ZELM_CONFIG_DIR_CLEAN "${ZELM_CONFIG_DIR}")

set(ZELM_APP_ID org.zelmarin.Search)
set(ZELM_PROGRAMDATA_DIR ${PROJECT_BINARY_DIR}/programdata)

# The demo instrument, as the build lays it out in ${ZELM_PROGRAMDATA_DIR}:
# what a lab replaces by its own files. CHARGES.DAT and DETECTORS.DAT are not
# among them: the first start creates them.
file(GLOB zelm_placeholders RELATIVE ${PROJECT_SOURCE_DIR}/programdata/placeholders
     ${PROJECT_SOURCE_DIR}/programdata/placeholders/*)
set(ZELM_LAB_FILES
    ZELMARIN.INI CRYSTALS.DAT ELEMENTS.DAT MOTORS.DAT SCALERS.DAT XLINE.DAT ${zelm_placeholders})
# The demo databases are made by the Jet writer of tools/.
if(TARGET demo_databases)
  list(APPEND ZELM_LAB_FILES STANDARD.MDB JEOLOX.MDB JEOLEL.MDB)
endif()
list(SORT ZELM_LAB_FILES)

set(zelm_file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(zelm_program_permissions
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The program and its help.
install(TARGETS search RUNTIME DESTINATION ${ZELM_PROGRAM_DIR_CLEAN}
        PERMISSIONS ${zelm_program_permissions})
install(DIRECTORY ${ZELM_PROGRAMDATA_DIR}/help DESTINATION ${ZELM_PROGRAM_DIR_CLEAN}
        FILE_PERMISSIONS ${zelm_file_permissions})

# The lab's files.
foreach(name IN LISTS ZELM_LAB_FILES)
  list(APPEND zelm_lab_paths ${ZELM_PROGRAMDATA_DIR}/${name})
endforeach()
if(ZELM_CONFIG_DIR_CLEAN STREQUAL "")
  install(FILES ${zelm_lab_paths} DESTINATION ${ZELM_PROGRAM_DIR_CLEAN}
          PERMISSIONS ${zelm_file_permissions})
else()
  install(FILES ${zelm_lab_paths} DESTINATION ${ZELM_CONFIG_DIR_CLEAN}
          PERMISSIONS ${zelm_file_permissions})
  install(CODE "
    foreach(name IN ITEMS ${ZELM_LAB_FILES})
      set(link \"\$ENV{DESTDIR}${ZELM_PROGRAM_DIR_CLEAN}/\${name}\")
      message(STATUS \"Linking: \${link} -> ${ZELM_CONFIG_DIR_CLEAN}/\${name}\")
      file(REMOVE \"\${link}\")
      file(CREATE_LINK \"${ZELM_CONFIG_DIR_CLEAN}/\${name}\" \"\${link}\" SYMBOLIC)
    endforeach()")
endif()

# The launcher and the database dump tool on the PATH.
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  message(STATUS \"Linking: \${bin}/zelmarin-search -> ${ZELM_PROGRAM_DIR_CLEAN}/search\")
  file(REMOVE \"\${bin}/zelmarin-search\")
  file(CREATE_LINK \"${ZELM_PROGRAM_DIR_CLEAN}/search\" \"\${bin}/zelmarin-search\" SYMBOLIC)")
if(TARGET jetdump)
  install(TARGETS jetdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          PERMISSIONS ${zelm_program_permissions})
endif()

# The desktop: menu entry, AppStream data, icons, man pages.
set(zelm_packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${zelm_packaging}/${ZELM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications PERMISSIONS ${zelm_file_permissions})
install(FILES ${zelm_packaging}/${ZELM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo PERMISSIONS ${zelm_file_permissions})
install(DIRECTORY ${PROJECT_BINARY_DIR}/packaging/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor FILE_PERMISSIONS ${zelm_file_permissions})
install(FILES ${zelm_packaging}/icons/${ZELM_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        PERMISSIONS ${zelm_file_permissions})
install(FILES ${PROJECT_BINARY_DIR}/packaging/gz/zelmarin-search.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 PERMISSIONS ${zelm_file_permissions})
if(TARGET jetdump)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/gz/jetdump.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 PERMISSIONS ${zelm_file_permissions})
endif()

# Debian's place for the copyright and the change log.
install(FILES ${zelm_packaging}/debian/copyright ${PROJECT_BINARY_DIR}/packaging/gz/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelmarin-search PERMISSIONS ${zelm_file_permissions})
install(FILES ${zelm_packaging}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zelmarin-search
        PERMISSIONS ${zelm_file_permissions})
