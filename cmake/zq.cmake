# Helpers shared by the library folders.
#
# zq_sources(<var> <dir>...) collects the library sources of the folders,
# leaving out the tests (name_test.cpp) that sit beside them.
function(zq_sources var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# zq_tests(<var> <dir>...) collects the tests of the folders.
function(zq_tests var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# zq_test_program(<name> SOURCES ... LIBS ...) builds one test program and
# registers each of its tests with CTest.
function(zq_test_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZQ_TESTS OR NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ZQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # A sanitizer build listing a thousand tests on a loaded machine takes
  # longer than the default 5 s; a timeout there aborts the whole run.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ZQ_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# zq_long_run_tests(<regex>...) names the CTest tests that run on a fixed
# sample in the test command and whole in the long-run target (they read
# ZQ_LONG_RUN, see platform/test_long_run.h).
function(zq_long_run_tests)
  set_property(GLOBAL APPEND PROPERTY ZQ_LONG_RUN_TESTS ${ARGN})
endfunction()

# zq_manual_page_test(<name> <page>) checks that a manual page formats
# without a warning, as man shows it.
function(zq_manual_page_test name page)
  if(NOT ZQ_TESTS)
    return()
  endif()
  add_test(NAME ${name}
    COMMAND sh -c "command -v man >/dev/null || { echo 'man is not installed (man-db)'; exit 1; }; \
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \"$0\" 2>&1 >/dev/null); \
[ -z \"$out\" ] || { echo \"$out\"; exit 1; }" ${page})
endfunction()
