# Build conventions shared by every target of the suite.

# One interface target carries the Qt modules, warnings and defines, so that every
# target compiles with the same flags and can reuse one precompiled header.
add_library(orvane_common INTERFACE)
target_link_libraries(orvane_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_compile_options(orvane_common INTERFACE -Wall -Wextra -Winvalid-pch)

# QtTest's own target defines the test's source and build folder per target, which would
# keep every test from reusing the one precompiled header. Its headers and fixed defines
# go to every target instead; the library itself is linked into tests only.
get_target_property(ORVANE_QTTEST_INC Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(orvane_common INTERFACE ${ORVANE_QTTEST_INC})
target_compile_definitions(orvane_common INTERFACE
  QT_TESTLIB_LIB QT_TESTCASE_BUILDDIR="${CMAKE_BINARY_DIR}" QT_TESTCASE_SOURCEDIR="${CMAKE_SOURCE_DIR}")

# The precompiled Qt headers, built once and reused by every target.
file(WRITE ${CMAKE_BINARY_DIR}/orvane_pch.cpp "// precompiled Qt headers\n")
add_library(orvane_pch OBJECT ${CMAKE_BINARY_DIR}/orvane_pch.cpp)
target_link_libraries(orvane_pch PUBLIC orvane_common)
target_precompile_headers(orvane_pch PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtTest/QtTest>)

function(orvane_use_pch target)
  target_precompile_headers(${target} REUSE_FROM orvane_pch)
endfunction()

# orvane_library(name SOURCES ... LIBS ...): a static library of the suite.
function(orvane_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC orvane_common ${A_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  orvane_use_pch(${name})
endfunction()

# orvane_program(name SOURCES ... LIBS ...): a deliverable, named exactly as the deliverable.
function(orvane_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE orvane_common ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  orvane_use_pch(${name})
endfunction()

# orvane_test(name SOURCES ... LIBS ...): a QtTest executable run by CTest on the
# offscreen platform, so window tests need no display.
function(orvane_test name)
  if(NOT ORVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE orvane_common $<TARGET_FILE:Qt6::Test> ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  orvane_use_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin;LC_ALL=C.UTF-8"
    TIMEOUT 600)
  # LABELS engine: the test runs on both database engines (scripts/test-postgres).
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()

# orvane_test_program(name SOURCES ... LIBS ... FOR test ...): a small program that tests
# start as a real process; built beside the tests, before the tests that start it.
function(orvane_test_program name)
  if(NOT ORVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;FOR" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE orvane_common ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  orvane_use_pch(${name})
  foreach(t ${A_FOR})
    if(TARGET ${t})
      add_dependencies(${t} ${name})
    endif()
  endforeach()
endfunction()
