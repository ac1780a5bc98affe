# The runner's files are plain files alone: a script, a movie description or a library that
# is a pipe or a device is refused with its reason instead of waiting on it, and --trace-json
# replaces only a plain file (or makes one): a pipe, a device or a folder at its path is
# refused before the script runs and left as it was; a link is followed and stays; a write
# that falls short, or a run ended by a signal, leaves the old file as it was and nothing
# beside it.
#   -DRUNNER=... -DSCRIPTS=tests/runner -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND mkfifo ${WORK}/pipe RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
set(script ${SCRIPTS}/trace.ls)

# Runs the runner with the arguments after `expected`; a status other than `status` or a last
# line of errors other than `expected` fails. A run that waits is ended after 30 s and fails.
function(refused status expected)
  execute_process(COMMAND ${RUNNER} ${ARGN} WORKING_DIRECTORY ${WORK} TIMEOUT 30
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(STRIP "${err}" err)
  string(REGEX REPLACE ".*\n" "" last "${err}")
  if(NOT rc STREQUAL "${status}" OR NOT last STREQUAL "${expected}")
    message(FATAL_ERROR "${ARGN}: expected status ${status} and\n  ${expected}\ngot status ${rc} and\n  ${err}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${ARGN}: the script ran before the refusal:\n${out}")
  endif()
endfunction()

function(still kind path)
  execute_process(COMMAND test ${kind} ${path} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${path} is gone or changed (test ${kind})")
  endif()
endfunction()

function(nothing_beside name)
  file(GLOB left ${WORK}/${name}.partial*)
  if(left)
    message(FATAL_ERROR "left beside ${name}: ${left}")
  endif()
endfunction()

refused(1 "pellumor-run: cannot read ${WORK}/pipe: is a pipe" ${WORK}/pipe)
refused(1 "pellumor-run: cannot read pipe: is a pipe" ${script} --movie pipe)
refused(1 "pellumor-run: cannot load pipe: is a pipe" ${script} --library pipe)
refused(1 "pellumor-run: cannot write pipe: is a pipe" ${script} --trace-json pipe)
still(-p ${WORK}/pipe)
refused(1 "pellumor-run: cannot read /dev/null: is a device" /dev/null)
refused(1 "pellumor-run: cannot write /dev/null: is a device" ${script} --trace-json /dev/null)
still(-c /dev/null)
file(MAKE_DIRECTORY ${WORK}/empty)
refused(1 "pellumor-run: cannot write empty: is a folder" ${script} --trace-json empty)
still(-d ${WORK}/empty)
# An empty name (passed as such: a list would drop it).
execute_process(COMMAND ${RUNNER} ${script} --trace-json "" WORKING_DIRECTORY ${WORK} TIMEOUT 30
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(STRIP "${err}" err)
if(NOT rc EQUAL 2 OR NOT err STREQUAL "pellumor-run: --trace-json needs a file name, not \"\"" OR NOT out STREQUAL "")
  message(FATAL_ERROR "--trace-json \"\": status ${rc}, errors\n  ${err}")
endif()

# A plain file is replaced whole; a link's file is, and the link stays.
file(WRITE ${WORK}/old.json "old")
file(WRITE ${WORK}/target.json "old")
file(CREATE_LINK target.json ${WORK}/link.json SYMBOLIC)
foreach(name old.json link.json)
  execute_process(COMMAND ${RUNNER} ${script} --trace-json ${name} WORKING_DIRECTORY ${WORK} TIMEOUT 30
                  OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the trace to ${name} ended with status ${rc}")
  endif()
  file(READ ${WORK}/${name} written)
  string(JSON events LENGTH "${written}" traceEvents)
  nothing_beside(${name})
endforeach()
if(NOT IS_SYMLINK ${WORK}/link.json)
  message(FATAL_ERROR "the link was replaced instead of its file")
endif()
nothing_beside(target.json)

# A write cut short by a file-size limit of 1 KiB (SIGXFSZ ignored: the write fails).
file(WRITE ${WORK}/short.json "old")
execute_process(COMMAND sh -c "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"" ${RUNNER} ${script} --trace-json short.json
                WORKING_DIRECTORY ${WORK} TIMEOUT 30 OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
string(STRIP "${err}" err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "pellumor-run: cannot write [^\n]*short.json: the write failed$")
  message(FATAL_ERROR "a short write: status ${rc}, errors\n  ${err}")
endif()
file(READ ${WORK}/short.json kept)
if(NOT kept STREQUAL "old")
  message(FATAL_ERROR "a short write changed the file: ${kept}")
endif()
nothing_beside(short.json)

# A run ended by a signal while it writes its trace (SIGTERM: a shell starts a job in the
# background with ^C ignored): nothing is left of the new file.
file(WRITE ${WORK}/endless.ls "on startMovie\n  obj = new(xtra \"Pellumor\")\n  repeat while 1 = 1\n    c = castCount(obj)\n  end repeat\nend\n")
file(WRITE ${WORK}/interrupted.json "old")
execute_process(COMMAND sh -c "\"$0\" endless.ls --max-steps 1000000000000 --trace-json interrupted.json & pid=$!; sleep 2; kill -TERM $pid; wait $pid; echo $?"
                        ${RUNNER} WORKING_DIRECTORY ${WORK} TIMEOUT 30 OUTPUT_VARIABLE status ERROR_QUIET)
string(STRIP "${status}" status)
if(NOT status EQUAL 143)
  message(FATAL_ERROR "the endless run was not ended by its signal: status ${status}")
endif()
file(READ ${WORK}/interrupted.json kept)
if(NOT kept STREQUAL "old")
  message(FATAL_ERROR "an interrupted run changed the file: ${kept}")
endif()
nothing_beside(interrupted.json)
