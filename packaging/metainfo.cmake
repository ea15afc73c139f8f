# Writes the AppStream metainfo from packaging/linerunner.metainfo.xml.in: the build's version, and
# the screenshots of packaging/screenshots/ named by where they are published on the web
# (AppStream wants web addresses); with no SCREENSHOT_URL it lists none.
#   cmake -DIN=... -DOUT=... -DID=... -DPROJECT_VERSION=... [-DSCREENSHOT_URL=https://...] -P metainfo.cmake
set(LR_APPSTREAM_ID "${ID}")
set(LR_SCREENSHOTS "")
if(SCREENSHOT_URL)
  string(REGEX REPLACE "/+$" "" url "${SCREENSHOT_URL}")
  foreach(shot IN ITEMS "menu.png|The menu" "demo.png|The demo level, the line on its way"
                        "classic.png|The classic level")
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 file)
    list(GET shot 1 caption)
    set(kind "")
    if(NOT LR_SCREENSHOTS)
      set(kind " type=\"default\"")
    endif()
    string(APPEND LR_SCREENSHOTS "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
                                 "      <image>${url}/${file}</image>\n    </screenshot>\n")
  endforeach()
  set(LR_SCREENSHOTS "  <screenshots>\n${LR_SCREENSHOTS}  </screenshots>\n")
endif()
configure_file("${IN}" "${OUT}" @ONLY)
