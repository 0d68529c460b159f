# Build conventions shared by every target of the suite.

# One interface target carries the Qt modules, warnings and defines, so that every
# target compiles with the same flags and can reuse one precompiled header.
add_library(orvane_common INTERFACE)
target_link_libraries(orvane_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_compile_options(orvane_common INTERFACE -Wall -Wextra -Winvalid-pch)

# QtTest's own target defines the test's source and build folder per target, which would
# keep every test from reusing one precompiled header. Its headers and fixed defines go to
# the test targets through this interface instead; the library itself is linked into tests
# only. Production targets never see QtTest: at -O0 its inline functions would be emitted
# into them and leave them with undefined QTest symbols.
add_library(orvane_test_common INTERFACE)
get_target_property(ORVANE_QTTEST_INC Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(orvane_test_common INTERFACE ${ORVANE_QTTEST_INC})
target_compile_definitions(orvane_test_common INTERFACE
  QT_TESTLIB_LIB QT_TESTCASE_BUILDDIR="${CMAKE_BINARY_DIR}" QT_TESTCASE_SOURCEDIR="${CMAKE_SOURCE_DIR}")

# The precompiled Qt headers, built once and reused: one set for the production targets,
# one with QtTest for tests, their helpers and probes. The source is written only when it
# changes, so a configure with nothing changed rebuilds nothing.
set(ORVANE_PCH_SOURCE ${CMAKE_BINARY_DIR}/orvane_pch.cpp)
set(ORVANE_PCH_TEXT "// precompiled Qt headers\n")
if(NOT EXISTS ${ORVANE_PCH_SOURCE})
  file(WRITE ${ORVANE_PCH_SOURCE} "${ORVANE_PCH_TEXT}")
else()
  file(READ ${ORVANE_PCH_SOURCE} ORVANE_PCH_OLD)
  if(NOT ORVANE_PCH_OLD STREQUAL ORVANE_PCH_TEXT)
    file(WRITE ${ORVANE_PCH_SOURCE} "${ORVANE_PCH_TEXT}")
  endif()
endif()
add_library(orvane_pch OBJECT ${ORVANE_PCH_SOURCE})
target_link_libraries(orvane_pch PUBLIC orvane_common)
target_precompile_headers(orvane_pch PRIVATE <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
add_library(orvane_pch_test OBJECT ${ORVANE_PCH_SOURCE})
target_link_libraries(orvane_pch_test PUBLIC orvane_common orvane_test_common)
target_precompile_headers(orvane_pch_test PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtTest/QtTest>)

function(orvane_use_pch target)
  target_precompile_headers(${target} REUSE_FROM orvane_pch)
endfunction()

# A target of the tests: QtTest's headers and defines and the precompiled header with them.
function(orvane_use_test_pch target)
  target_link_libraries(${target} PRIVATE orvane_test_common)
  target_precompile_headers(${target} REUSE_FROM orvane_pch_test)
endfunction()

# orvane_library(name [TESTING] SOURCES ... LIBS ...): a static library of the suite;
# TESTING marks a helper library of the tests, which sees QtTest.
function(orvane_library name)
  cmake_parse_arguments(A "TESTING" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC orvane_common ${A_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_TESTING)
    target_link_libraries(${name} PUBLIC orvane_test_common)
    target_precompile_headers(${name} REUSE_FROM orvane_pch_test)
  else()
    orvane_use_pch(${name})
  endif()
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
  orvane_use_test_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  # Labelled by the top folder it lies in (platform, shared, mainpanel, programs …), so
  # that a run can pick a part of the suite: ctest -L 'platform|shared'.
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${where}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin;LC_ALL=C.UTF-8"
    LABELS "${top}"
    TIMEOUT 600)
  # LABELS engine: the test runs on both database engines (scripts/test-postgres). It
  # keeps its folder's label too, so a run by folder still picks it.
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${top};${A_LABELS}")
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
  # QtTest's library too: at -O0 the inline functions of its headers are emitted here.
  target_link_libraries(${name} PRIVATE orvane_common $<TARGET_FILE:Qt6::Test> ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  orvane_use_test_pch(${name})
  foreach(t ${A_FOR})
    if(TARGET ${t})
      add_dependencies(${t} ${name})
    endif()
  endforeach()
endfunction()
