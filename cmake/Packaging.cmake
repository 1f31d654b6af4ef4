# What an installation holds beside the two programs (the menu entry and the icon), and the
# Debian package that `cpack` makes of it.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/pokorina.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/pokorina-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME pokorina.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/pokorina.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pokorina)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ポコリナ developers <maintainers@pokorina.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-reel pachislot game played with the keyboard")
# CPack puts the summary first and indents these lines; an empty line ends a paragraph.
set(CPACK_PACKAGE_DESCRIPTION
    "ポコリナ is a single-player slot machine in the Japanese pachislot manner: bet one to
five coins, start the reels and watch for the small tells of a good game. The credit
is kept in Coin.dat in the directory the game is started from.

pokorina-sim simulates the machine headlessly and computes its exact payout rates.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The C and C++ runtimes are part of every Debian system but are named all the same.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libfontconfig1, fonts-ipafont-gothic")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
