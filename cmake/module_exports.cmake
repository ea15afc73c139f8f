# Writes the linker's dynamic list for the game binary: every symbol the desktop module names in
# its dynamic table, the ones it calls and the inline and template copies it carries alike. The
# binary exports those of them it defines, and only those, so the module binds to the binary's
# engine and singletons while the dynamic loader has a few hundred exported names to look through
# at start instead of every symbol of the engine.
#   cmake -DNM=nm -DMODULE=linerunner-desktop.so -DOUT=exports.list -P module_exports.cmake
execute_process(COMMAND ${NM} -D --format=posix ${MODULE}
                OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the dynamic symbols of ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(list "{\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ @]+)")
    string(APPEND list "  \"${CMAKE_MATCH_1}\";\n")
  endif()
endforeach()
string(APPEND list "};\n")
# Rewritten only when it changes, so a module rebuilt with the same symbols relinks nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} before)
endif()
if(NOT before STREQUAL list)
  file(WRITE ${OUT} "${list}")
endif()
