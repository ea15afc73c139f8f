# The libraries of the web build, from the prefix scripts/web-deps.sh builds (LR_WEB_DEPS), as
# the same targets the native build finds through pkg-config and CMake's modules.
if(NOT LR_WEB_DEPS OR NOT EXISTS ${LR_WEB_DEPS}/.complete)
  message(FATAL_ERROR "LR_WEB_DEPS must name the folder scripts/web-deps.sh prints")
endif()
set(LR_WEB_INCLUDE ${LR_WEB_DEPS}/include)
set(LR_WEB_LIB ${LR_WEB_DEPS}/lib)

function(lr_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${LR_WEB_LIB}/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LR_WEB_INCLUDE}"
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

lr_web_target(PkgConfig::YAML yaml)
lr_web_target(PkgConfig::VORBIS vorbisfile vorbis ogg)
lr_web_target(PkgConfig::PNG png16 z)
lr_web_target(JPEG::JPEG jpeg)
lr_web_target(fmt::fmt-header-only)
set_target_properties(fmt::fmt-header-only PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
lr_web_target(CLI11::CLI11)
lr_web_target(lr_web_sdl SDL2_ttf harfbuzz freetype z SDL2)
# Neither is linked on the web: only their headers' declarations, for code that is compiled out.
lr_web_target(PkgConfig::CURL)
lr_web_target(PkgConfig::SNDFILE)
set(BULLET_INCLUDE_DIRS ${LR_WEB_INCLUDE}/bullet)
set(BULLET_LIBRARIES ${LR_WEB_LIB}/libBulletDynamics.a ${LR_WEB_LIB}/libBulletCollision.a ${LR_WEB_LIB}/libLinearMath.a)
set(LR_SQLITE3_ARCHIVE ${LR_WEB_LIB}/libsqlite3.a)
set(LR_SQLITE3_INCLUDE ${LR_WEB_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Component types register themselves from static initialisers: the engine's archives are linked
# whole here too, with wasm-ld's own flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# libc++ 13 (emscripten 3.1.6) lacks <coroutine>, floating-point from_chars and std::bit_cast:
# cmake/web/include fills them in for the web build alone.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/include/libcxx13_compat.h")
# clang 14 takes coroutines from std::experimental with a warning that LLVM 15 drops them; the
# web build stays on the toolchain Debian 12 ships.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The engine reports a bad scene file, script or argument with an exception: WebAssembly's own
# exception handling, which browsers and node 20 have, rather than emscripten's JavaScript one.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sFETCH=1)
# LR_WEB_TARGET: "browser" builds the page; "node" builds the headless runner for node, which
# reads and writes the machine's own files, to compare its traces with the native runner's.
set(LR_WEB_TARGET browser CACHE STRING "browser or node")
if(LR_WEB_TARGET STREQUAL "node")
  add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)
endif()
# -O2: clang 14 crashes at -O3 on a coroutine with WebAssembly exceptions (the process watch's).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The page's fonts travel with its content, at the paths the desktop looks at (Debian's Noto).
set(LR_WEB_FONT_FILES)
foreach(font /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the page needs ${font} (Debian's fonts-noto-core)")
  endif()
  list(APPEND LR_WEB_FONT_FILES "SHELL:--preload-file ${font}@${font}")
endforeach()
# The CJK face is Debian's Noto Sans CJK SC cut down to the characters of the game's texts, made
# at build time (cmake/web/cjk-subset.sh): some 150 KB where the whole collection is 19 MB.
set(LR_WEB_CJK_FONT ${CMAKE_BINARY_DIR}/NotoSansCJKsc-Regular-subset.otf)
file(GLOB_RECURSE LR_WEB_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.yaml ${CMAKE_SOURCE_DIR}/content/*.txt
     ${CMAKE_SOURCE_DIR}/content/*.html ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${LR_WEB_CJK_FONT}
                   COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cjk-subset.sh ${CMAKE_SOURCE_DIR} ${LR_WEB_CJK_FONT}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/cjk-subset.sh ${LR_WEB_TEXT_FILES}
                   COMMENT "Cutting the CJK face down to the game's texts" VERBATIM)
add_custom_target(lr_web_cjk_font DEPENDS ${LR_WEB_CJK_FONT})
# The path the page's font choice names (src/platform/render/desktop/font_discovery.cpp).
list(APPEND LR_WEB_FONT_FILES "SHELL:--preload-file ${LR_WEB_CJK_FONT}@/fonts/NotoSansCJKsc-Regular-subset.otf")
