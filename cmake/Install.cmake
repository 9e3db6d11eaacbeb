# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes
# of it: the programs, the sheets and the default configuration under share/tarnel, the
# desktop entry, the icon, the AppStream metadata, the manual pages and the documentation
# Debian asks for.
include(GNUInstallDirs)

set(TARNEL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(TARNEL_DATADIR ${CMAKE_INSTALL_DATADIR}/tarnel)
set(TARNEL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tarnel)

install(TARGETS tarnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/pieces ${PROJECT_SOURCE_DIR}/assets/boards
                  ${PROJECT_SOURCE_DIR}/assets/openings ${PROJECT_SOURCE_DIR}/assets/help
        DESTINATION ${TARNEL_DATADIR})
install(FILES ${TARNEL_PACKAGING}/config DESTINATION ${TARNEL_DATADIR})

install(FILES ${TARNEL_PACKAGING}/tarnel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARNEL_PACKAGING}/org.tarnel.Tarnel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TARNEL_PACKAGING}/icons/tarnel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(side 48 128 256)
  install(FILES ${TARNEL_PACKAGING}/icons/tarnel-${side}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
          RENAME tarnel.png)
endforeach()

# Manual pages and the changelog are installed compressed, as Debian wants them; gzip -n
# keeps the file's name and time out, so that the package builds the same each time.
function(tarnel_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND gzip -9 -n -c ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()

set(TARNEL_MANUALS tarnel)
if(TARGET tarnel-pgn)
  install(TARGETS tarnel-pgn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND TARNEL_MANUALS tarnel-pgn)
endif()
if(TARGET tarnel-match)
  install(TARGETS tarnel-match RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND TARNEL_MANUALS tarnel-match)
endif()
set(TARNEL_COMPRESSED ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
tarnel_gzip(${TARNEL_PACKAGING}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
foreach(manual ${TARNEL_MANUALS})
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${manual}.6.gz)
  tarnel_gzip(${TARNEL_PACKAGING}/${manual}.6 ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  list(APPEND TARNEL_COMPRESSED ${compressed})
endforeach()
add_custom_target(tarnel_compressed_docs ALL DEPENDS ${TARNEL_COMPRESSED})
install(FILES ${TARNEL_PACKAGING}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${TARNEL_DOCDIR})

set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The tarnel developers <developers@tarnel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess board that plays against a UCI engine")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's section "games" is for programs in /usr/games; tarnel installs into bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound library is opened at run time, when the first sound is played: without it the
# board is silent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "stockfish, sound-theme-freedesktop, libcanberra0")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarnel.org/")  # as About names it
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarnel shows a chess board drawn from sprite sheets and accepts only the\n\
moves that the rules of chess allow: castling, en passant, promotion through\n\
a picker on the board, and no move that leaves the own king in check.\n\
It plays the UCI engines installed, such as Stockfish, and reads and writes\n\
PGN files; until an engine is chosen you move both sides.\n\
Piece and board themes are chosen from the menus.")
include(CPack)
