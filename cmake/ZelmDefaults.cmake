# Warnings and sanitizer flags shared by every target of the project.
set(ZELM_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wconversion
    -Wsign-conversion -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
# CI builds with warnings as errors, so a warning cannot land; a lab building
# with a newer compiler is not stopped by a warning that compiler adds.
option(ZELM_WERROR "Treat compiler warnings as errors" OFF)
if(ZELM_WERROR)
  list(APPEND ZELM_WARNINGS -Werror)
endif()

if(ZELM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZELM_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# zelm_module(NAME SOURCES... [LIBS ...]) defines the static library of one
# source folder with the project's warnings.
function(zelm_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ZELM_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zelm_test(NAME SOURCES... [LIBS ...]) defines one GoogleTest executable whose
# cases CTest runs one by one. Every test links the whole core through the
# test support (it resets all program state between tests); LIBS names what
# else it needs, such as the database writer. Naming a core module again would
# only repeat it on the link line.
function(zelm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZELM_WARNINGS})
  target_link_libraries(${name} PRIVATE zelm_testsupport ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# zelm_gui_test(NAME SOURCES... [LIBS ...]) defines a GoogleTest executable for
# window tests: it has a QApplication, Qt Test's event helpers, and runs on
# the offscreen platform.
function(zelm_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZELM_WARNINGS})
  target_link_libraries(${name} PRIVATE zelm_guitestsupport ${ARG_LIBS} Qt6::Test)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
