# The shape every program folder shares: <name>_lib holds everything but main()
# so tests can run the program in-process with a scripted console; <name> is the
# executable. With BUILD_TESTING, tests/*.cpp form <name>_tests and tests/e2e/*.cpp
# form <name>_e2e_tests, which run the built program in a terminal emulator and find
# it through the definition <NAME>_PROGRAM. E2E_SOURCES adds further sources to the
# e2e tests.
function(qx_add_program name)
  cmake_parse_arguments(arg "" "" "E2E_SOURCES" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  # A program's rooms (tovask's check/, moves/ ...) are folders of its own.
  # Matched below the folder, so a checkout under a folder named tests still builds.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^tests/")
  list(REMOVE_ITEM sources main.cpp)
  list(TRANSFORM sources PREPEND ${dir}/)
  add_library(${name}_lib STATIC ${sources})
  target_link_libraries(${name}_lib PUBLIC qx_common qx_console)

  add_executable(${name} ${dir}/main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib qx_terminal)

  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(BUILD_TESTING AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name}_lib qx_test_support GTest::gtest_main)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60)
  endif()

  file(GLOB e2e_sources CONFIGURE_DEPENDS ${dir}/tests/e2e/*.cpp)
  if(BUILD_TESTING AND e2e_sources)
    string(TOUPPER ${name} upper)
    add_executable(${name}_e2e_tests ${e2e_sources} ${arg_E2E_SOURCES})
    target_link_libraries(${name}_e2e_tests PRIVATE ${name}_lib qx_e2e qx_test_support
                          GTest::gtest_main)
    target_compile_definitions(${name}_e2e_tests PRIVATE
                               ${upper}_PROGRAM="$<TARGET_FILE:${name}>")
    add_dependencies(${name}_e2e_tests ${name})
    gtest_discover_tests(${name}_e2e_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
