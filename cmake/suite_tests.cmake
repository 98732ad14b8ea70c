# One test executable per *_test.cc file, so that each test file builds on its own;
# nothing when the tests are not configured (SUITE_TESTS).
function(suite_add_tests dir lib)
  if(NOT SUITE_TESTS)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*_test.cc)
  foreach(src ${test_sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${lib} suite_test_support GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endforeach()
endfunction()

# Library sources of a directory: every .cc that is neither a test nor a main.
function(suite_library_sources dir out)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cc)
  list(FILTER all EXCLUDE REGEX "(_test|_fuzz|main)\\.cc$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()
