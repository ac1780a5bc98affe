# The package as a user runs it: the zip unpacked into a folder whose name has a space and
# letters beyond ASCII, pellumor-run.exe started in its folder with Windows' own spelling of
# paths: --help names the PELLUMOR.x32 beside it as the library it loads; the tour runs as its
# transcript says; a movie plays with --stage frames\ and --score, and each picture is a PNG
# of its size.
# Usage: cmake -DZIP=<pellumor-<version>-win32.zip> -DWORK=<folder> -DEMULATOR=<wine> -DSOURCE=<sources>
#              -P run_package.cmake
cmake_minimum_required(VERSION 3.25)
foreach(input ZIP WORK SOURCE)
  if(NOT ${input})
    message(FATAL_ERROR "${input} not given")
  endif()
endforeach()

set(unpacked "${WORK}/Movies déjà vu")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE status)
file(GLOB folder LIST_DIRECTORIES true "${unpacked}/pellumor-*-win32/pellumor-run")
if(NOT status EQUAL 0 OR NOT IS_DIRECTORY "${folder}")
  message(FATAL_ERROR "${ZIP} does not unpack to a folder pellumor-run (status ${status})")
endif()
set(runner "${folder}/pellumor-run.exe")
set(faults "")

function(run)
  execute_process(COMMAND ${EMULATOR} ${runner} ${ARGN} WORKING_DIRECTORY ${folder}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

# The default library: the one beside the program, in Windows' spelling (the folder's letters
# in the user's code page, one byte or more each).
run(--help)
string(REPLACE "\r\n" "\n" out "${out}")
if(NOT out MATCHES "--library FILE +the library to load \\(default: [A-Z]:\\\\[^\n]*\\\\Movies d[^\n]+ vu\\\\pellumor-[^\n]*-win32\\\\pellumor-run\\\\PELLUMOR\\.x32;")
  list(APPEND faults "--help names another default library:\n${out}")
endif()

# The tour, as the README says to run it.
execute_process(COMMAND ${CMAKE_COMMAND} -DRUNNER=${runner} "-DARGS=examples\\tour.ls --keep-going"
                        -DTRANSCRIPT=${SOURCE}/examples/tour.transcript -DWORKDIR=${folder} -DEMULATOR=${EMULATOR}
                        -P ${SOURCE}/tests/runner/run_transcript.cmake
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  list(APPEND faults "the tour:\n${out}")
endif()

# A movie played, each frame drawn into frames\, and the score drawn under a name with a space.
# (Given to execute_process directly: in a CMake list a backslash before the separator would
# join "frames\\" to the next argument.)
file(MAKE_DIRECTORY ${folder}/frames)
execute_process(COMMAND ${EMULATOR} ${runner} examples\\filmloop_play.ls --play --stage frames\\ --score "score of the walk.png"
                WORKING_DIRECTORY ${folder} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REPLACE "\r\n" "\n" out "${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "-- \"played 3 frames\"\n$")
  list(APPEND faults "the play: status ${rc}\n${out}${err}")
endif()
function(expect_png path width height)
  if(NOT EXISTS "${path}")
    set(faults ${faults} "wrote no ${path}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${path}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 w)
  string(SUBSTRING "${header}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL width OR NOT h EQUAL height)
    set(faults ${faults} "${path} is no ${width} by ${height} PNG (header ${header})" PARENT_SCOPE)
  endif()
endfunction()
foreach(n 1 2 3)
  expect_png("${folder}/frames/frame-000${n}.png" 640 480)
endforeach()
expect_png("${folder}/score of the walk.png" 176 48)

if(faults)
  list(JOIN faults "\n" shown)
  message(FATAL_ERROR "${shown}")
endif()
message(STATUS "${runner}: the library beside it, the tour, a movie played and its pictures")
