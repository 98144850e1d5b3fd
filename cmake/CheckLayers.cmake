# Checks that the modules of src/ form a stack: a source file may include the
# headers of its own module and of the modules below it, never of one above.
# A cycle between static libraries links only by luck of the link order, and
# a low module that reaches up drags the whole program into every test of it.
#
#   cmake -DSOURCE_DIR=<tree holding src/> -P CheckLayers.cmake
#
# The module of a file is its folder under src/ (src/platform/jet is a module
# of its own). Every folder under src/ that holds sources must be in the list.

# Lowest first.
set(layers platform platform/jet util log config data xray output search shell app)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: set SOURCE_DIR")
endif()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT sources)
set(faults "")
foreach(source IN LISTS sources)
  get_filename_component(module ${source} DIRECTORY)
  list(FIND layers "${module}" rank)
  if(rank EQUAL -1)
    string(APPEND faults "  src/${source}: folder ${module} is not in the module list\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    get_filename_component(target ${header} DIRECTORY)
    list(FIND layers "${target}" target_rank)
    if(target_rank GREATER rank)
      string(APPEND faults "  src/${source} (${module}) includes ${header} (${target}, a higher module)\n")
    endif()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" " < " order "${layers}")
  message(FATAL_ERROR "Includes against the module order ${order}:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "CheckLayers: ${count} files follow the module order")
