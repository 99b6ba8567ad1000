# Shared settings for the project's own targets.

set(ZEPH_PCH_HEADER "${CMAKE_SOURCE_DIR}/cmake/Pch.h")

# Warnings as errors on our own code; Qt's headers come in as system headers.
function(zeph_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
endfunction()

# Every library gets the Qt precompiled header of its own (their flags differ: shared, static, exported).
function(zeph_precompile target)
  target_precompile_headers(${target} PRIVATE "${ZEPH_PCH_HEADER}")
endfunction()

# All sources under the given folders, so each subsystem adds files without touching a list.
function(zeph_collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h"
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
