# Run by cpack on the staged package, before it is packed.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# The Debian change log (packaging/changelog), each release signed by the package's maintainer,
# compressed as the policy asks.
set(dir "${root}/share/doc/linerunner")
if(NOT IS_DIRECTORY "${dir}")
  message(FATAL_ERROR "no doc folder at ${dir} to put the change log in")
endif()
set(LR_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
configure_file("${CPACK_LINERUNNER_CHANGELOG}" "${dir}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${dir}/changelog" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot compress ${dir}/changelog")
endif()

# The binaries stripped as a distribution strips them (the compilers' names in .comment go too),
# their debug information kept in linerunner-dbgsym beside the package, found by build id.
set(dbgsym "${CPACK_TOPLEVEL_DIRECTORY}/linerunner-dbgsym")
file(REMOVE_RECURSE "${dbgsym}")
file(GLOB_RECURSE binaries "${root}/games/*" "${root}/lib/*.so")
set(build_ids "")
foreach(binary IN LISTS binaries)
  execute_process(COMMAND readelf -n "${binary}" OUTPUT_VARIABLE notes RESULT_VARIABLE failed)
  if(failed OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${binary} has no build id")
  endif()
  list(APPEND build_ids "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  set(debug "${dbgsym}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  get_filename_component(folder "${debug}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  foreach(step IN ITEMS "--only-keep-debug;--compress-debug-sections;${binary};${debug}"
                        "--remove-section=.comment;--remove-section=.note;--strip-unneeded;${binary}"
                        "--add-gnu-debuglink=${debug};${binary}")
    execute_process(COMMAND objcopy ${step} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "objcopy ${step} failed")
    endif()
  endforeach()
  file(CHMOD "${debug}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

# The debug-symbols package, as Debian's tools make them.
set(version "${CPACK_PACKAGE_VERSION}")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
list(JOIN build_ids " " build_ids)
file(MAKE_DIRECTORY "${dbgsym}/DEBIAN" "${dbgsym}/usr/share/doc")
file(CREATE_LINK linerunner "${dbgsym}/usr/share/doc/linerunner-dbgsym" SYMBOLIC) # its copyright and change log
file(WRITE "${dbgsym}/DEBIAN/control" "Package: linerunner-dbgsym
Source: linerunner
Version: ${version}
Auto-Built-Package: debug-symbols
Architecture: ${arch}
Maintainer: ${CPACK_PACKAGE_CONTACT}
Depends: linerunner (= ${version})
Section: debug
Priority: optional
Description: debug symbols for linerunner
Build-Ids: ${build_ids}
")
execute_process(COMMAND sh -c "find usr -type f | sort | xargs md5sum > DEBIAN/md5sums" WORKING_DIRECTORY "${dbgsym}")
execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${dbgsym}"
                        "${CPACK_PACKAGE_DIRECTORY}/linerunner-dbgsym_${version}_${arch}.ddeb"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot build the debug-symbols package")
endif()
