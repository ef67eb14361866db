# Precompiled headers. Parsing the standard library, and GoogleTest in the tests, is a share
# of each unit's compile time (code generation is most of it), so two precompiled headers
# serve the whole tree: one
# for the libraries (position-independent code) and one for the test programs (executables);
# the targets reuse them (the flags of a tree are the same for all). They hold only standard
# and GoogleTest headers, whose meaning no unit's order of includes changes: the project's
# own headers stay where the units include them. -DTZ_PCH=OFF builds without them, which
# shows a unit that forgot to include a standard header it uses.
option(TZ_PCH "Precompile the standard-library and GoogleTest headers" ON)
set(TZ_PCH_STD_HEADERS
  <cstdint> <cstddef> <cstdlib> <cstdio> <cstring> <cwchar> <cmath> <cassert> <climits> <cerrno> <ctime>
  <string> <string_view> <vector> <array> <map> <set> <list> <deque> <unordered_map> <unordered_set>
  <memory> <atomic> <functional> <algorithm> <utility> <tuple> <limits> <type_traits> <stdexcept>
  <system_error> <mutex> <condition_variable> <thread> <chrono> <sstream> <iostream> <iomanip>
  <any> <variant> <optional>)
set(TZ_HELPERS_DIR ${CMAKE_CURRENT_LIST_DIR})

# The test programs' own units (test bodies, fixtures, helpers) compile without optimisation:
# GoogleTest's macros make large functions whose optimisation is most of a test unit's compile
# time (about three quarters of it), while the code under test, in the libraries, keeps the
# tree's flags. -DTZ_TEST_OPTIMIZE=ON compiles them with the tree's flags as well.
option(TZ_TEST_OPTIMIZE "Compile the test programs' own units with the tree's optimisation" OFF)
if(TZ_TEST_OPTIMIZE)
  set(TZ_TEST_COMPILE_OPTIONS)
else()
  set(TZ_TEST_COMPILE_OPTIONS -O0)
endif()

# tz_use_pch(<target> [TEST]): the target reuses the tree's precompiled header for libraries
# (or, with TEST, for test programs). The owners hold C++ units only; C units are left out.
function(tz_use_pch target)
  if(NOT TZ_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/tz_pch)
  if(ARG_TEST)
    set(owner tz_pch_test)
    if(NOT TARGET ${owner})
      # An executable, so that its code is position-independent the way the programs' is.
      file(WRITE ${dir}/test_main.cpp "int main() { return 0; }\n")
      add_executable(${owner} ${dir}/test_main.cpp)
      target_compile_options(${owner} PRIVATE ${TZ_TEST_COMPILE_OPTIONS})
      target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(${owner} PRIVATE ${TZ_PCH_STD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  else()
    set(owner tz_pch_lib)
    if(NOT TARGET ${owner})
      file(WRITE ${dir}/lib.cpp "")
      add_library(${owner} OBJECT ${dir}/lib.cpp)
      target_precompile_headers(${owner} PRIVATE ${TZ_PCH_STD_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    if(src MATCHES "\\.c$")
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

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
  tz_use_pch(${name})
  tz_unity(${name} ${TZ_UNITY_LIBS})
endfunction()

# Unity batches: most of a unit's time is parsing the same headers and generating the same
# inline functions and templates (the standard library, GoogleTest, the project's headers), so
# the test programs compile their units TZ_UNITY_TESTS at a time, and in the sanitizer tree the
# libraries theirs TZ_UNITY_LIBS at a time (the RelWithDebInfo tree that users build and
# measure compiles each library unit alone). 0 (or OFF) builds each unit alone, which shows a
# unit that leans on what another unit of its batch included.
set(TZ_UNITY_TESTS 8 CACHE STRING "Test units per unity batch (0 or OFF: no batches)")
if(TZ_SANITIZE)
  set(TZ_UNITY_LIBS 8 CACHE STRING "Library units per unity batch (0 or OFF: no batches)")
else()
  set(TZ_UNITY_LIBS 0 CACHE STRING "Library units per unity batch (0 or OFF: no batches)")
endif()

# tz_unity(<target> <size>): at the end of the calling folder's configuration, the target's
# C++ units are compiled <size> at a time through batch units written under the build folder.
# A batch includes its units by paths relative to itself, so that a clone in another folder
# makes the same batches and the compiler cache serves it. Units with options, definitions or
# include folders of their own, and units marked SKIP_UNITY_BUILD_INCLUSION, stay alone.
function(tz_unity target size)
  if(NOT size)
    return()
  endif()
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _tz_unity_apply [[${target}]] [[${size}]])")
endfunction()

function(_tz_unity_write file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

function(_tz_unity_apply target size)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(sdir ${target} SOURCE_DIR)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/tz_unity/${target})
  file(MAKE_DIRECTORY ${dir})
  set(keep)
  set(units)
  set(batch)
  set(content)
  set(n 0)
  set(i 0)
  foreach(src ${srcs})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${sdir})
    set(alone FALSE)
    if(NOT abs MATCHES "\\.cpp$")
      set(alone TRUE)
    endif()
    foreach(prop SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(v ${abs} TARGET_DIRECTORY ${target} ${prop})
      if(v)
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      list(APPEND keep ${src})
      continue()
    endif()
    file(RELATIVE_PATH rel ${dir} ${abs})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR n "${n} + 1")
    if(n EQUAL size)
      set(unit ${dir}/batch_${i}.cpp)
      _tz_unity_write(${unit} "// Written by the build: units of ${target} compiled as one.\n${content}")
      list(APPEND units ${unit})
      math(EXPR i "${i} + 1")
      set(n 0)
      set(content)
    endif()
  endforeach()
  if(n GREATER 0)
    set(unit ${dir}/batch_${i}.cpp)
    _tz_unity_write(${unit} "// Written by the build: units of ${target} compiled as one.\n${content}")
    list(APPEND units ${unit})
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${keep} ${units})
endfunction()

# tz_add_test(<name> DIR <folder> LIBS <libs...> [REGISTER CASE|SUITE] [PROPERTIES <ctest properties...>])
# One GoogleTest executable from every .cpp in the folder, registered with ctest (PROPERTIES
# are set on each test of a program registered per case).
# TZ_TEST_DATA_DIR names a scratch folder for the executable's fixtures.
# Registration: one ctest test per suite (named Suite, running Suite.*) by default, since a
# process's start-up (the libraries' loading and relocation, the sanitizers' shadow memory,
# EGL or Lua) would otherwise be paid per case; REGISTER CASE for programs whose every test
# needs a process of its own (one ctest test per case, named Suite.Case).
function(tz_add_test name)
  if(NOT TZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR;REGISTER" "LIBS;PROPERTIES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(data ${CMAKE_BINARY_DIR}/testdata/${name})
  file(MAKE_DIRECTORY ${data})
  # The folders the program's tests read (tzt::SourceDir and the rest, TestSupport.h) live in
  # one unit written here: no other unit's compile line names a folder of this tree, so that
  # another clone, with its own folders, reuses their cached objects.
  set(paths ${CMAKE_CURRENT_BINARY_DIR}/${name}_paths.cpp)
  file(CONFIGURE OUTPUT ${paths} CONTENT
    "// Written by the build: the folders of this tree that ${name} reads.\n\
namespace tzt {\n\
const char* SourceDir() { return \"${CMAKE_SOURCE_DIR}\"; }\n\
const char* TestDataDir() { return \"${data}\"; }\n\
const char* ProgramDir() { return \"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\"; }\n\
}  // namespace tzt\n")
  add_executable(${name} ${srcs} ${paths} ${PROJECT_SOURCE_DIR}/tests/support/environment/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tz_test_support GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_options(${name} PRIVATE ${TZ_TEST_COMPILE_OPTIONS})
  tz_use_pch(${name} TEST)
  if(TZ_UNITY_TESTS)
    # A fixture in one unit's anonymous namespace is, in a batch, a base of types the batch's
    # other units see: harmless, and not worth a warning per batch.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    # The written unit and the shared environment stay units of their own (cached alike by
    # every program).
    set_source_files_properties(${paths} ${PROJECT_SOURCE_DIR}/tests/support/environment/TestEnvironment.cpp
      TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    tz_unity(${name} ${TZ_UNITY_TESTS})
  endif()
  if(ARG_REGISTER)
    set(register ${ARG_REGISTER})
  else()
    set(register SUITE)
  endif()
  if(register STREQUAL "CASE")
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${data}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${ARG_PROPERTIES})
    return()
  endif()
  # Per suite: the program's suites are listed after each build into a ctest file.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D WORKDIR=${data} -D OUT=${list_file}
            -P ${TZ_HELPERS_DIR}/TzGTestSuites.cmake
    BYPRODUCTS ${list_file}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n  include(\"${list_file}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# tz_add_bench(<name> SOURCES <files...> LIBS <libs...>)
function(tz_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
