# The install tree and the Debian package: games/linerunner, the desktop player's module in
# lib/<triplet>/linerunner, the game's content in share/linerunner, the documentation, the
# copyright file and the screenshots in share/doc/linerunner, the manual page, the shell
# completions, a desktop menu entry, the AppStream metainfo and the icons (docs/install.md).
include(GNUInstallDirs)

install(TARGETS linerunner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET linerunner-desktop)
  # The desktop player, which `play` loads (src/main/desktop_loader.h).
  install(TARGETS linerunner-desktop LIBRARY DESTINATION ${LR_DESKTOP_MODULE_INSTALL_DIR})
endif()
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/linerunner)
install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md")
install(DIRECTORY packaging/screenshots DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.png")

# The menu entry starts the binary by its full path, wherever the tree is installed: games/ is not
# on every session's PATH.
install(CODE "set(LR_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/linerunner\")
              configure_file(${CMAKE_SOURCE_DIR}/packaging/linerunner.desktop.in
                             ${CMAKE_BINARY_DIR}/packaging/linerunner.desktop @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/packaging/linerunner.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# What software centres list: the game's AppStream component (packaging/metainfo.cmake). Its
# screenshots are the ones in the doc folder, named by the web folder they are published in.
set(LR_APPSTREAM_ID org.linerunner.linerunner)
set(LR_SCREENSHOT_URL "" CACHE STRING "Web folder the screenshots of packaging/screenshots are published in")
set(LR_METAINFO ${CMAKE_BINARY_DIR}/packaging/${LR_APPSTREAM_ID}.metainfo.xml)
add_custom_command(OUTPUT ${LR_METAINFO}
                   COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/packaging/linerunner.metainfo.xml.in
                           -DOUT=${LR_METAINFO} -DID=${LR_APPSTREAM_ID} -DPROJECT_VERSION=${PROJECT_VERSION}
                           -DSCREENSHOT_URL=${LR_SCREENSHOT_URL} -P ${CMAKE_SOURCE_DIR}/packaging/metainfo.cmake
                   DEPENDS packaging/linerunner.metainfo.xml.in packaging/metainfo.cmake
                   COMMENT "Writing the AppStream metainfo")
install(FILES ${LR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by tools/lineicon.cpp at build time, at the sizes the icon theme asks for
# and as a scalable SVG.
set(LR_ICONS "")
foreach(size 16 32 48 64 128 256 512)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/linerunner.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                     COMMAND lineicon ${icon} --size ${size} DEPENDS lineicon
                     COMMENT "Drawing the ${size} px icon")
  list(APPEND LR_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(icon ${CMAKE_BINARY_DIR}/icons/scalable/linerunner.svg)
add_custom_command(OUTPUT ${icon}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/scalable
                   COMMAND lineicon ${icon} DEPENDS lineicon COMMENT "Drawing the scalable icon")
list(APPEND LR_ICONS ${icon})
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page, written in docs/linerunner.6 with the build's version filled in, compressed as
# man expects it.
configure_file(docs/linerunner.6 ${CMAKE_BINARY_DIR}/packaging/linerunner.6 @ONLY)
set(LR_MANPAGE ${CMAKE_BINARY_DIR}/packaging/linerunner.6.gz)
add_custom_command(OUTPUT ${LR_MANPAGE}
                   COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/packaging/linerunner.6
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/linerunner.6 COMMENT "Compressing the manual page")
install(FILES ${LR_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Tab completion, where bash-completion and Debian's zsh look.
install(FILES packaging/completions/linerunner.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME linerunner)
install(FILES packaging/completions/_linerunner DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

# What the build draws and writes for the install tree.
add_custom_target(linerunner_install_files ALL DEPENDS ${LR_ICONS} ${LR_MANPAGE} ${LR_METAINFO})
# Built with the game itself, so that the package can be made after building only the game (as
# scripts/play.sh does) as well as after a whole build.
add_dependencies(linerunner linerunner_install_files)

# The package's maintainer, named in its control file and its change log: a setting of the build,
# with nothing built in. Else cpack takes it from the Debian tools' DEBFULLNAME and DEBEMAIL, and
# refuses to pack without one (packaging/cpack_checks.cmake).
set(LR_MAINTAINER "" CACHE STRING "Maintainer of the Debian package, as \"Full Name <address>\"")

# Why some of the package is as it is, for lintian.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME linerunner)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linerunner)
set(CPACK_PACKAGE_VENDOR "linerunner")
set(CPACK_PACKAGE_CONTACT "${LR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rhythm line-runner game")
# Lines of at most 80 columns, as the control file's description wants them.
set(CPACK_PACKAGE_DESCRIPTION "Your line moves forward by itself over a 3D course while the level's song
plays; a tap swings it between two headings and touching an obstacle ends the
run. Crowns are checkpoints a dead run can resume from.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library scan sees what the binary and the module link; what they open at run time is named
# here, each for its reason (docs/install.md, "What the package needs"). Latin and Thai labels are
# drawn with DejaVu Sans and Waree at the least; the Chinese ones need a CJK font, recommended.
# SDL opens EGL at run time; Mesa's EGL and DRI drivers draw where there is no GPU driver.
# libcurl (the online content), libsndfile (WAV and FLAC clips, which no bundled scene has) and
# libjpeg (the online fan-art picture) are opened when first needed: without them the game plays
# without those; so is libdbus (the desktop's file chooser for "Add a song", which falls back to
# the game's own list of the music folder).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-tlwg-waree-ttf | fonts-tlwg-waree, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-cjk | fonts-wqy-microhei, libegl-mesa0, libgl1-mesa-dri, libcurl4, libsndfile1, libjpeg62-turbo, libdbus-1-3")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/cpack_checks.cmake)
# While cpack readies the staged files (packaging/cpack_staging.cmake) it strips the binaries,
# putting their debug information in linerunner-dbgsym beside the package, and writes the Debian
# change log, which belongs to the package alone, signed by the maintainer.
set(CPACK_LINERUNNER_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/cpack_staging.cmake)
include(CPack)
