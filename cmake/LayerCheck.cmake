# plotwick_layer(TARGET [FOLDER dir] [FLAT] FORBID prefix...): before TARGET builds, the sources and
# headers of its folder (the current one unless FOLDER names another; with FLAT, that folder alone
# and not the folders inside it, which are rooms with checks of their own) are checked for includes of the layers above it (cmake/check_includes.cmake), so that a wrong
# include fails the build even where the header would be found.
function(plotwick_layer target)
  cmake_parse_arguments(ARG "FLAT" "FOLDER" "FORBID" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_FLAT)
    file(GLOB files CONFIGURE_DEPENDS ${ARG_FOLDER}/*.h ${ARG_FOLDER}/*.cpp)
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARG_FOLDER}/*.h ${ARG_FOLDER}/*.cpp)
  endif()
  list(JOIN files "\n" listed)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer_files.txt)
  file(WRITE ${list_file} "${listed}\n")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer.stamp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFILE_LIST=${list_file} "-DFORBID=${ARG_FORBID}" -DSTAMP=${stamp}
            -P ${script}
    DEPENDS ${files} ${script} ${list_file}
    COMMENT "Checking the includes of ${target}'s layer"
    VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
endfunction()
