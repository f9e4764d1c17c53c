# A library of ours exposes only its own headers: each header of the target (those beside its .cpp
# files and the header-only ones listed among its sources) is linked into build/include/<target>/, and
# that folder is the target's only include folder. A file that includes a header of a library its
# target does not depend on fails to compile, so every dependency is declared here in CMake.
function(pictoly_expose_headers name)
  set(exposed ${CMAKE_BINARY_DIR}/include/${name})
  foreach(source IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE source)
    cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
    if(EXISTS ${header})
      cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src OUTPUT_VARIABLE relative)
      cmake_path(GET relative PARENT_PATH folder)
      file(MAKE_DIRECTORY ${exposed}/${folder})
      file(CREATE_LINK ${header} ${exposed}/${relative} SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(pictoly_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/include/${name})
  pictoly_expose_headers(${name} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_BINARY_DIR}/include/${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pictoly_warnings(${name})
endfunction()

