# Runs one script that must fail: pellumor-run exits with a non-zero status and prints the
# message its first line names ("-- expect: tour.ls:3:5: ..."), exactly, as its last line.
#   -DRUNNER=... -DSCRIPT=... [-DEMULATOR=wine]
file(READ ${SCRIPT} content)
string(REGEX MATCH "^-- expect: ([^\r\n]*)" matched "${content}")
set(expected "${CMAKE_MATCH_1}")
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME)
set(extra)
if(name MATCHES "^steps_")
  set(extra --max-steps 1000)
endif()
execute_process(COMMAND ${EMULATOR} ${RUNNER} ${name} ${extra} WORKING_DIRECTORY ${dir}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REPLACE "\r\n" "\n" err "${err}")
string(STRIP "${err}" err)
string(REGEX REPLACE ".*\n" "" last "${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "${name} ran to its end (status 0); expected: ${expected}")
endif()
if(NOT last STREQUAL expected)
  message(FATAL_ERROR "${name}: expected\n  ${expected}\ngot\n  ${err}")
endif()
