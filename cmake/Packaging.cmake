# What an installation holds beside the two programs (the menu entry, the icon, the software
# centre's description with its screenshot), and the Debian package that `cpack` makes of it.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/pokorina.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/invalid.pokorina.pokorina.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/screenshots/play-screen.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/pokorina/screenshots)
foreach(size 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/pokorina-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME pokorina.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/pokorina.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the Debian changelog, compressed as Debian wants them: gzip -9n, so the
# same sources give the same bytes.
set(compressed_docs "")
foreach(source man/pokorina.6 man/pokorina-sim.6 changelog)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/${source} > ${compressed}
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${source} VERBATIM)
    list(APPEND compressed_docs ${compressed})
endforeach()
add_custom_target(pokorina_compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_BINARY_DIR}/packaging/pokorina.6.gz ${CMAKE_BINARY_DIR}/packaging/pokorina-sim.6.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pokorina)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pokorina
    RENAME changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pokorina)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pokorina)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "ポコリナ developers <maintainers@pokorina.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-reel pachislot game played with the keyboard")
# CPack puts the summary first and indents these lines; an empty line ends a paragraph.
set(CPACK_PACKAGE_DESCRIPTION
    "ポコリナ is a single-player slot machine in the Japanese
pachislot manner: bet one to five coins, start the reels and
watch for the small tells of a good game.

pokorina-sim simulates the machine and computes its payout rates.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from their symbols (dpkg-shlibdeps, with versions);
# POKORINA_PACKAGE_EXTRA_DEPENDS names what nothing links but the game needs: the face that
# fontconfig finds for it, and on Wayland libdecor's plugin, which SDL loads to draw the
# window's title bar.
set(POKORINA_PACKAGE_EXTRA_DEPENDS fonts-ipafont-gothic libdecor-0-plugin-1-cairo)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN POKORINA_PACKAGE_EXTRA_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_POKORINA_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
