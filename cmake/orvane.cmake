# Build conventions shared by every target of the suite.

# One interface target carries the Qt modules, warnings and defines, so that every
# target compiles with the same flags and can reuse one precompiled header.
add_library(orvane_common INTERFACE)
target_link_libraries(orvane_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_compile_options(orvane_common INTERFACE -Wall -Wextra -Winvalid-pch)

# QtTest's own target defines the test's source and build folder per target, which would
# keep tests from sharing compile flags. Its headers and fixed defines go to
# the test targets through this interface instead; the library itself is linked into tests
# only. Production targets never see QtTest: at -O0 its inline functions would be emitted
# into them and leave them with undefined QTest symbols.
add_library(orvane_test_common INTERFACE)
get_target_property(ORVANE_QTTEST_INC Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(orvane_test_common INTERFACE ${ORVANE_QTTEST_INC})
target_compile_definitions(orvane_test_common INTERFACE
  QT_TESTLIB_LIB QT_TESTCASE_BUILDDIR="${CMAKE_BINARY_DIR}" QT_TESTCASE_SOURCEDIR="${CMAKE_SOURCE_DIR}")

# Test targets stay out of the default build of a tree without tests (scripts/build).
if(ORVANE_TESTS)
  set(ORVANE_TESTS_ONLY "")
else()
  set(ORVANE_TESTS_ONLY EXCLUDE_FROM_ALL)
endif()

# Build speed. Unity batches parse the Qt headers once for several sources, which pays
# more than a precompiled header: a header of whole Qt modules is hundreds of megabytes
# mapped into every compile, and refused outright when the optimisation level differs.
option(ORVANE_UNITY "Compile the sources of a target in unity batches" ON)
set(ORVANE_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
if(ORVANE_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ORVANE_UNITY_BATCH})
endif()

# moc needs no library of a target's dependencies built: without this its autogen step
# waits for every linked library, which serialises the build along the dependency chain.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# The precompiled Qt headers: the widget modules for production targets, with QtTest for
# tests, their helper libraries and probes; built once per tree with the flags of its users,
# and a refusal to use it is an error rather than a silent full parse.
option(ORVANE_PCH "Precompile the Qt headers" ON)
if(ORVANE_PCH)
  set(ORVANE_PCH_HEADERS <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
  target_compile_options(orvane_common INTERFACE -Werror=invalid-pch)
  set(ORVANE_PCH_SOURCE ${CMAKE_BINARY_DIR}/orvane_pch.cpp)
  if(NOT EXISTS ${ORVANE_PCH_SOURCE})
    file(WRITE ${ORVANE_PCH_SOURCE} "// precompiled Qt headers\n")
  endif()
  add_library(orvane_pch OBJECT ${ORVANE_PCH_SOURCE})
  target_link_libraries(orvane_pch PUBLIC orvane_common)
  target_precompile_headers(orvane_pch PRIVATE ${ORVANE_PCH_HEADERS})
  add_library(orvane_pch_test OBJECT ${ORVANE_TESTS_ONLY} ${ORVANE_PCH_SOURCE})
  target_link_libraries(orvane_pch_test PUBLIC orvane_common orvane_test_common)
  target_precompile_headers(orvane_pch_test PRIVATE ${ORVANE_PCH_HEADERS} <QtTest/QtTest>)
  set_target_properties(orvane_pch orvane_pch_test PROPERTIES AUTOMOC OFF)
endif()

# The fastest linker present: mold, else lld, else the default one.
find_program(ORVANE_MOLD mold)
find_program(ORVANE_LLD ld.lld)
if(ORVANE_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(ORVANE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A compiler cache when installed. Its base folder is the checkout, so that a clone in
# another folder hits the same entries (paths below it are hashed as relative ones).
option(ORVANE_CCACHE "Compile through ccache when it is installed" ON)
find_program(ORVANE_CCACHE_PROGRAM ccache)
if(ORVANE_CCACHE AND ORVANE_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(ORVANE_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
    CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${ORVANE_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ORVANE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVANE_LAUNCHER})
endif()

# AUTOMOC's collecting source is nearly always empty (the suite includes its moc output in
# the sources), but loading the precompiled header into it costs a second per target.
function(orvane_light_mocs target)
  get_target_property(bin ${target} BINARY_DIR)
  set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# moc runs only for targets whose sources declare a meta-object: a cold moc pass costs
# about two seconds a target, and most targets of the suite have none.
function(orvane_moc_if_needed target)
  foreach(src ${ARGN})
    get_filename_component(path ${src} ABSOLUTE)
    if(EXISTS ${path})
      file(STRINGS ${path} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(hits)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(orvane_use_pch target)
  if(ORVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM orvane_pch)
    orvane_light_mocs(${target})
  endif()
endfunction()

# A target of the tests: QtTest's headers and defines (and the precompiled header).
function(orvane_use_test_pch target)
  target_link_libraries(${target} PRIVATE orvane_test_common)
  if(ORVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM orvane_pch_test)
    orvane_light_mocs(${target})
  endif()
endfunction()

# The test tree links its libraries as shared objects: a hundred and fifty test programs
# then hold only their own code instead of a copy of every library they use.
option(ORVANE_SHARED_LIBS "Build the suite's libraries as shared libraries" OFF)
if(ORVANE_SHARED_LIBS)
  set(ORVANE_LIBRARY_KIND SHARED)
else()
  set(ORVANE_LIBRARY_KIND STATIC)
endif()

# orvane_library(name [TESTING] SOURCES ... LIBS ...): a static library of the suite;
# TESTING marks a helper library of the tests, which sees QtTest.
function(orvane_library name)
  cmake_parse_arguments(A "TESTING" "" "SOURCES;LIBS" ${ARGN})
  if(A_TESTING)
    add_library(${name} ${ORVANE_LIBRARY_KIND} ${ORVANE_TESTS_ONLY} ${A_SOURCES})
  else()
    add_library(${name} ${ORVANE_LIBRARY_KIND} ${A_SOURCES})
  endif()
  target_link_libraries(${name} PUBLIC orvane_common ${A_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  orvane_moc_if_needed(${name} ${A_SOURCES})
  if(A_TESTING)
    target_link_libraries(${name} PUBLIC orvane_test_common)
    orvane_use_test_pch(${name})
  else()
    orvane_use_pch(${name})
  endif()
endfunction()

# orvane_store_library(name SOURCES ... LIBS ...): a store, the SQL of a document or a
# record over a caller's connection, apart from every window: it links the database layer,
# the schema, shared/core and other stores only (checked here: anything else stops the
# configuration), and its sources include no window header (storecheck.cmake: checked here
# and by the build before the library compiles, so a store that reaches for a window does
# not build).
include(${CMAKE_CURRENT_LIST_DIR}/storecheck.cmake)
set(ORVANE_STORE_CHECK ${CMAKE_CURRENT_LIST_DIR}/storecheck.cmake)
set(ORVANE_STORE_LINKS_ALLOWED "^(orvane_db|orvane_shared_core|orvane_schema(_[a-z]+)?)$")
function(orvane_store_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  foreach(lib ${A_LIBS})
    if(NOT lib MATCHES "${ORVANE_STORE_LINKS_ALLOWED}")
      get_property(store GLOBAL PROPERTY ORVANE_STORE_${lib})
      if(NOT store)
        message(FATAL_ERROR "store library ${name} links ${lib}: a store links only orvane_db, "
                            "the schema, orvane_shared_core and other store libraries")
      endif()
    endif()
  endforeach()
  set(paths "")
  foreach(src ${A_SOURCES})
    get_filename_component(path ${src} ABSOLUTE)
    list(APPEND paths ${path})
  endforeach()
  orvane_check_store_sources(${name} ${paths})
  set_property(GLOBAL PROPERTY ORVANE_STORE_${name} TRUE)
  orvane_library(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.storecheck)
  string(REPLACE ";" "\\;" list "${paths}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DSOURCES=${list} -P ${ORVANE_STORE_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${paths} ${ORVANE_STORE_CHECK} VERBATIM)
  add_custom_target(${name}_storecheck DEPENDS ${stamp})
  add_dependencies(${name} ${name}_storecheck)
endfunction()

# orvane_program(name SOURCES ... LIBS ...): a deliverable, named exactly as the deliverable.
# The programs of mainpanel/, jobdesk/, programs/ and the launcher are the suite's (the
# tools named orvane-* aside): each has its line in its folder's manifest.txt, which says
# where the menu starts it and whether a shop installs it (cmake/manifest.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/manifest.cmake)
function(orvane_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE orvane_common ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # The program's name for its own main() (RunBusinessProgram), as the manifest names it.
  target_compile_definitions(${name} PRIVATE ORVANE_PROGRAM="${name}")
  orvane_moc_if_needed(${name} ${A_SOURCES})
  orvane_use_pch(${name})
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(declared GLOBAL PROPERTY ORVANE_MANIFEST_PROGRAMS)
  if((where MATCHES "^(mainpanel|jobdesk|programs)(/|$)" OR where STREQUAL "deploy/launcher")
     AND NOT name MATCHES "^orvane-" AND NOT name IN_LIST declared)
    message(FATAL_ERROR "${where}: the program ${name} has no line in ${where}/manifest.txt "
                        "(cmake/manifest.cmake)")
  endif()
endfunction()

# orvane_test(name SOURCES ... LIBS ... [LABELS ...] [COST seconds]): a QtTest executable run by CTest on the
# offscreen platform, so window tests need no display. A folder's tests lie in tests/ beside
# its code and are declared in tests/CMakeLists.txt, which the folder adds unconditionally.
# Without ORVANE_TESTS the target is still declared, outside the default build and with no
# CTest entry, so that what a folder says of its tests needs no guard.
function(orvane_test name)
  cmake_parse_arguments(A "" "COST" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ORVANE_TESTS_ONLY} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE orvane_common $<TARGET_FILE:Qt6::Test> ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  orvane_moc_if_needed(${name} ${A_SOURCES})
  orvane_use_test_pch(${name})
  if(NOT ORVANE_TESTS)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # One bound on a hung test, CTest's: QtTest's own five minutes a function would otherwise
  # end a long shop check early on a loaded machine.
  # Labelled by the top folder it lies in (platform, shared, mainpanel, programs …), so
  # that a run can pick a part of the suite: ctest -L 'platform|shared'.
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${where}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=590000"
    LABELS "${top}"
    TIMEOUT 600)
  # LABELS engine: the test runs on both database engines (scripts/test-postgres). It
  # keeps its folder's label too, so a run by folder still picks it.
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${top};${A_LABELS}")
  endif()
  # COST seconds: about how long the test runs on two cores. A parallel ctest starts the
  # costliest tests first, so that a long one does not run alone at the end; without it a
  # fresh tree (no timings of an earlier run yet) runs the tests in the order declared.
  if(A_COST)
    set_tests_properties(${name} PROPERTIES COST ${A_COST})
  endif()
endfunction()

# orvane_test_program(name SOURCES ... LIBS ... FOR test ...): a small program that tests
# start as a real process; built beside the tests, before the tests that start it.
function(orvane_test_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;FOR" ${ARGN})
  add_executable(${name} ${ORVANE_TESTS_ONLY} ${A_SOURCES})
  # QtTest's library too: at -O0 the inline functions of its headers are emitted here.
  target_link_libraries(${name} PRIVATE orvane_common $<TARGET_FILE:Qt6::Test> ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  orvane_moc_if_needed(${name} ${A_SOURCES})
  orvane_use_test_pch(${name})
  foreach(t ${A_FOR})
    if(TARGET ${t})
      add_dependencies(${t} ${name})
    endif()
  endforeach()
endfunction()
