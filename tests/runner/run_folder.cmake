# The movie's folder given relative to the working folder (--movie-dir) or to the movie
# description ("folder"), from a working folder that is neither: the file methods write and
# read there, and the files land in that folder.
#   -DRUNNER=... -DSCRIPT=folder.ls -DWORK=scratch-folder [-DEMULATOR=wine]
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/here ${WORK}/description/files)
file(WRITE ${WORK}/description/movie.json
     "{\"folder\": \"files\", \"casts\": [{\"members\": [{\"index\": 1, \"type\": \"bitmap\", \"media\": \"PL\"}]}]}\n")
set(expected "-- \"new file\"\n-- <Void>\n-- <Void>\n")
# case: arguments; the folder where the files must land
set(cases "--movie-dir|here|here" "--movie|description/movie.json|description/files")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 option)
  list(GET parts 1 value)
  list(GET parts 2 folder)
  execute_process(COMMAND ${EMULATOR} ${RUNNER} ${SCRIPT} ${option} ${value} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REPLACE "\r\n" "\n" out "${out}")
  if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${option} ${value}: status ${rc}, printed\n${out}${err}expected\n${expected}")
  endif()
  foreach(made myfile.txt logo.media)
    if(NOT EXISTS ${WORK}/${folder}/${made})
      message(FATAL_ERROR "${option} ${value}: no ${made} in ${folder}")
    endif()
  endforeach()
endforeach()
