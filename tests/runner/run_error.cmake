# Runs pellumor-run where it must fail: a non-zero exit status, and the expected message,
# exactly, as the last line of its errors; a refusal (-DARGS) prints nothing on standard output.
#   -DRUNNER=... -DSCRIPT=file.ls   (the message is the script's first line, "-- expect: ...")
#   -DRUNNER=... -DARGS="a;b" -DEXPECTED=... -DWORKDIR=dir
#   [-DEMULATOR=wine]
if(SCRIPT)
  file(READ ${SCRIPT} content)
  string(REGEX MATCH "^-- expect: ([^\r\n]*)" matched "${content}")
  set(EXPECTED "${CMAKE_MATCH_1}")
  get_filename_component(WORKDIR ${SCRIPT} DIRECTORY)
  get_filename_component(name ${SCRIPT} NAME)
  set(ARGS ${name})
  if(name MATCHES "^steps_")
    list(APPEND ARGS --max-steps 1000)
  endif()
else()
  separate_arguments(ARGS)
  set(name "${ARGS}")
endif()
execute_process(COMMAND ${EMULATOR} ${RUNNER} ${ARGS} WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REPLACE "\r\n" "\n" err "${err}")
string(STRIP "${err}" err)
string(REGEX REPLACE ".*\n" "" last "${err}")
# A refusal comes before anything runs: the script prints nothing.
if(NOT SCRIPT AND NOT out STREQUAL "")
  message(FATAL_ERROR "${name}: printed before it was refused:\n${out}")
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "${name} ran to its end (status 0); expected: ${EXPECTED}")
endif()
if(NOT last STREQUAL EXPECTED)
  message(FATAL_ERROR "${name}: expected\n  ${EXPECTED}\ngot\n  ${err}")
endif()
