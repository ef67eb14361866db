# Makes the client working folders that the client's tests copy instead of running
# tzclientdata for each test: <OUT>/networked and <OUT>/offline, each marked complete last.
#   cmake -D TOOL=<tzclientdata> -D OUT=<folder> -P TzClientTemplates.cmake
file(REMOVE_RECURSE "${OUT}")
foreach(kind networked offline)
  set(args)
  if(kind STREQUAL "offline")
    set(args --offline)
  endif()
  file(MAKE_DIRECTORY "${OUT}/${kind}")
  execute_process(COMMAND "${TOOL}" "${OUT}/${kind}" ${args}
    OUTPUT_FILE "${OUT}/${kind}/tool.out"
    ERROR_VARIABLE errors
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${OUT}/${kind} ${args} failed (${rc}):\n${errors}")
  endif()
  file(WRITE "${OUT}/${kind}/.complete" "")
endforeach()
