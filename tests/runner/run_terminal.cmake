# The message window on a terminal (a pseudo-terminal that script(1) makes): one line of
# greeting that says how to leave and where the language is described, then a prompt before
# each line (the line editor shows the line typed after it); "quit" leaves it with status 0.
# From a pipe there is neither (the transcripts).
#   -DRUNNER=... -DSCRIPT_TOOL=/usr/bin/script -DINPUT=file -DWORK=folder
# The history goes to the test's own folder, not the user's.
file(REMOVE_RECURSE ${WORK})
set(ENV{XDG_STATE_HOME} ${WORK}/state)
execute_process(COMMAND ${SCRIPT_TOOL} -qec ${RUNNER} /dev/null INPUT_FILE ${INPUT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
string(REPLACE "\r\n" "\n" out "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window on a terminal ended with status ${rc}:\n${out}${err}")
endif()
string(FIND "${out}" "message window" first)
string(FIND "${out}" "message window" last REVERSE)
string(REGEX MATCH "message window[^\n]*" greeting "${out}")
if(first LESS 0 OR NOT first EQUAL last OR NOT greeting MATCHES "quit.*docs/language.md")
  message(FATAL_ERROR "expected one greeting naming quit and docs/language.md:\n${out}")
endif()
if(NOT out MATCHES "\n> (put 1 \\+ 1\n)?-- 2\n> ")
  message(FATAL_ERROR "expected a prompt before each line:\n${out}")
endif()
