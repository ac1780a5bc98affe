# Inputs larger than their bounds are refused before they are read: a script or a movie
# description past 256 MiB, and a library call that would have the reference host take more
# than --max-memory at once (readMedia of a file larger than the bound), which fails at its
# place with the library's code and why.
#   -DRUNNER=... -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND truncate -s 256M ${WORK}/large.bin RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "truncate failed")
endif()
file(WRITE ${WORK}/read.ls "on startMovie\n  obj = new(xtra \"Pellumor\")\n  readMedia(obj, 10, \"${WORK}/large.bin\")\n  put \"read\"\nend\n")
execute_process(COMMAND ${RUNNER} read.ls --max-memory 20000000 WORKING_DIRECTORY ${WORK} TIMEOUT 60
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(STRIP "${err}" err)
set(expected "read.ls:3:3: readMedia returned 0x80047A07 (no media handle); a block of 268435456 bytes was refused, past --max-memory (--max-memory N allows more)")
if(NOT rc EQUAL 1 OR NOT err STREQUAL expected OR NOT out STREQUAL "")
  message(FATAL_ERROR "expected status 1 and\n  ${expected}\ngot status ${rc} and\n  ${err}\n${out}")
endif()

execute_process(COMMAND truncate -s 300M ${WORK}/large.ls)
foreach(case "large.ls;pellumor-run: cannot read large.ls: is larger than 268435456 bytes, the most an input may be"
             "read.ls;--movie;large.ls;pellumor-run: cannot read large.ls: is larger than 268435456 bytes, the most an input may be")
  list(POP_BACK case expected)
  execute_process(COMMAND ${RUNNER} ${case} WORKING_DIRECTORY ${WORK} TIMEOUT 60
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(STRIP "${err}" err)
  if(NOT rc EQUAL 1 OR NOT err STREQUAL expected OR NOT out STREQUAL "")
    message(FATAL_ERROR "${case}: expected status 1 and\n  ${expected}\ngot status ${rc} and\n  ${err}")
  endif()
endforeach()
file(REMOVE ${WORK}/large.ls ${WORK}/large.bin)
