# The window's editing and history on a pseudo-terminal (editing.steps), with a history
# folder of the test's own; then the history file holds what was typed, and a window read
# from a pipe writes none.
# A history folder that cannot be made (a file stands there) leaves the window as it is.
#   -DRUNNER=... -DPTY=pty_session -DSTEPS=editing.steps -DWORK=folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_STATE_HOME} ${WORK}/state)
set(ENV{EDITRC} ${WORK}/no-editrc)
# No locale named: the window reads UTF-8 all the same.
unset(ENV{LANG})
unset(ENV{LC_ALL})
unset(ENV{LC_CTYPE})
execute_process(COMMAND ${PTY} ${STEPS} -- ${RUNNER} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window on a terminal did not go as ${STEPS} says")
endif()
set(history ${WORK}/state/pellumor/history)
if(NOT EXISTS ${history})
  message(FATAL_ERROR "no history file at ${history}")
endif()
file(READ ${history} kept)
# (libedit's form: a blank is \040)
if(NOT kept MATCHES "put.040132" OR NOT kept MATCHES "on.040spin")
  message(FATAL_ERROR "the history file lacks the lines typed:\n${kept}")
endif()
# Without XDG_STATE_HOME, under the home folder; and from a pipe nothing at all.
unset(ENV{XDG_STATE_HOME})
execute_process(COMMAND ${RUNNER} INPUT_FILE ${STEPS} OUTPUT_QUIET ERROR_QUIET)
if(EXISTS ${WORK}/home/.local/state/pellumor/history)
  message(FATAL_ERROR "a window read from a pipe wrote a history file")
endif()
# The state folder is a file: no history, and the window works (no_history.steps).
file(WRITE ${WORK}/not-a-folder "")
set(ENV{XDG_STATE_HOME} ${WORK}/not-a-folder)
get_filename_component(steps_folder ${STEPS} DIRECTORY)
execute_process(COMMAND ${PTY} ${steps_folder}/no_history.steps -- ${RUNNER} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window failed where its history cannot be kept")
endif()
