# Writes the ctest file of a GoogleTest program registered per suite: one test per suite,
# named after it, running Suite.* in the program's data folder.
#   cmake -D EXE=<program> -D WORKDIR=<folder> -D OUT=<file> -P TzGTestSuites.cmake
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()
# Suite lines start in the first column and end their name with a dot; case lines are
# indented. What follows a name (a type parameter's comment) is not taken.
string(REGEX MATCHALL "\n[^ \n#][^ \n]*\\." suites "\n${listing}")
set(content "")
foreach(suite ${suites})
  string(STRIP "${suite}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  string(APPEND content
    "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${EXE} lists no suites:\n${listing}")
endif()
file(WRITE "${OUT}" "${content}")
