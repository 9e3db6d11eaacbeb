# The program's layers, each a library of its own, linked downwards only:
#   base (contracts, logging, text and file helpers) <- model (chess) <- engine (UCI engines)
#   <- tools (files and configuration) <- play (game sessions, their players and engine matches)
#   <- gui (wxWidgets).
# A layer sees only its own folder and those of the layers below it: each gets an include
# root holding a link to its source folder alone, and the roots of the layers it links come
# with them, so an include of a higher layer fails to compile.
function(tarnel_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;SOURCES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
  list(TRANSFORM LAYER_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/${name}/)
  add_library(tarnel_${name} STATIC ${LAYER_SOURCES})
  target_include_directories(tarnel_${name} PUBLIC ${root})
  target_link_libraries(tarnel_${name} PUBLIC ${LAYER_DEPENDS})
endfunction()
