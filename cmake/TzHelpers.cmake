# tz_add_library(<name> DIRS <source folders...> [LIBS <libs...>] [PRIVATE_LIBS <libs...>])
# A shared library built from every .cpp/.c in the given folders; the folders are its
# public include path.
function(tz_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PRIVATE_LIBS;EXTRA_SOURCES" ${ARGN})
  set(srcs)
  foreach(d ${ARG_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs AND NOT ARG_EXTRA_SOURCES)
    # A library whose sources are still to come builds from an empty unit.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "")
    set(srcs ${empty})
  endif()
  add_library(${name} SHARED ${srcs} ${ARG_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${ARG_DIRS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# tz_add_test(<name> DIR <folder> LIBS <libs...>)
# One GoogleTest executable from every .cpp in the folder, registered with ctest.
# TZ_TEST_DATA_DIR names a scratch folder for the executable's fixtures.
function(tz_add_test name)
  if(NOT TZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/environment/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tz_test_support GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  set(data ${CMAKE_BINARY_DIR}/testdata/${name})
  file(MAKE_DIRECTORY ${data})
  target_compile_definitions(${name} PRIVATE TZ_TEST_DATA_DIR="${data}" TZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${data}
    DISCOVERY_TIMEOUT 60)
endfunction()

# tz_add_bench(<name> SOURCES <files...> LIBS <libs...>)
function(tz_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
