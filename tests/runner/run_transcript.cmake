# Runs pellumor-run and compares what it printed (standard output and errors, in order) with
# a transcript. Lines marked "(varies)" hold run-dependent numbers (handles, the desktop's
# answers): only their label is compared.
#   -DRUNNER=... -DARGS="a;b" -DTRANSCRIPT=... [-DINPUT=file] [-DWORKDIR=dir] [-DEMULATOR=wine]
separate_arguments(ARGS)
set(command ${EMULATOR} ${RUNNER} ${ARGS})
if(NOT WORKDIR)
  get_filename_component(WORKDIR ${TRANSCRIPT} DIRECTORY)
endif()
if(INPUT)
  execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORKDIR} INPUT_FILE ${INPUT}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
else()
  execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORKDIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
endif()
function(normalise text var)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX REPLACE "\\(varies\\)[^\n]*" "(varies)" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
normalise("${out}" got)
file(READ ${TRANSCRIPT} want)
normalise("${want}" want)
set(got "${got}exit status ${rc}\n")
if(NOT got STREQUAL want)
  file(WRITE ${TRANSCRIPT}.actual "${got}")
  message(FATAL_ERROR "pellumor-run's output differs from ${TRANSCRIPT}; it is in ${TRANSCRIPT}.actual:\n${got}")
endif()
