# The install tree and the Debian package: bin/linerunner, the desktop player's module in
# lib/<triplet>/linerunner, the game's content in share/linerunner, the documentation in
# share/doc/linerunner, a desktop menu entry and its icon.
include(GNUInstallDirs)

install(TARGETS linerunner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET linerunner-desktop)
  # The desktop player, which `play` loads (src/main/desktop_loader.h).
  install(TARGETS linerunner-desktop LIBRARY DESTINATION ${LR_DESKTOP_MODULE_INSTALL_DIR})
endif()
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/linerunner)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md")
install(FILES packaging/linerunner.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is drawn by tools/lineicon.cpp at build time.
set(LR_ICON ${CMAKE_BINARY_DIR}/linerunner.png)
add_custom_command(OUTPUT ${LR_ICON} COMMAND lineicon ${LR_ICON} --size 256 DEPENDS lineicon
                   COMMENT "Drawing the icon")
add_custom_target(linerunner_icon ALL DEPENDS ${LR_ICON})
install(FILES ${LR_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linerunner)
set(CPACK_PACKAGE_VENDOR "linerunner")
set(CPACK_PACKAGE_CONTACT "linerunner developers <linerunner@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rhythm line-runner game")
set(CPACK_PACKAGE_DESCRIPTION "Your line moves forward by itself over a 3D course while the level's song plays; a tap swings it between two headings and touching an obstacle ends the run. Crowns are checkpoints a dead run can resume from.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)  # the build keeps its debug information; the package need not
# Labels are drawn with the Noto faces; SDL opens EGL at run time, so the library scan cannot see
# it; Mesa's EGL and DRI drivers draw where there is no GPU driver. libcurl is opened at run time
# too, for the online content only: without it the game plays as on a machine with no network.
# libsndfile is opened at run time as well, for WAV and FLAC clips, so the scan misses it too.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, libegl1, libsndfile1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri, libcurl4")
include(CPack)
