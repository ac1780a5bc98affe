# tools/run.sh SCRIPT [OPTIONS] takes the script and the paths among the options from the
# folder it was started in. Run as written, from a copy of the repository's tools whose
# set-up and build do nothing (a cmake of the test's own first in PATH) and whose built
# runner is this build's.
#   -DRUNNER=... -DSOURCE=repository -DWORK=folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/repo/tools ${WORK}/repo/build/release/runner ${WORK}/bin ${WORK}/elsewhere/movies)
file(COPY ${SOURCE}/tools/run.sh DESTINATION ${WORK}/repo/tools)
file(WRITE ${WORK}/repo/tools/setup.sh "#!/bin/sh\nexit 0\n")
file(WRITE ${WORK}/bin/cmake "#!/bin/sh\nexit 0\n")
file(CHMOD ${WORK}/repo/tools/setup.sh ${WORK}/bin/cmake PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(CREATE_LINK ${RUNNER} ${WORK}/repo/build/release/runner/pellumor-run SYMBOLIC)
file(WRITE ${WORK}/elsewhere/hello.ls "put \"hello from\" && the movieName && castCount(new(xtra \"Pellumor\"))\n")
file(WRITE ${WORK}/elsewhere/movies/one.json "{\"casts\": [{\"members\": []}]}\n")
execute_process(COMMAND env PATH=${WORK}/bin:$ENV{PATH} bash ${WORK}/repo/tools/run.sh hello.ls --movie movies/one.json
                WORKING_DIRECTORY ${WORK}/elsewhere OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "-- \"hello from [^\n]* 1\"")
  message(FATAL_ERROR "tools/run.sh hello.ls --movie movies/one.json from elsewhere: status ${rc}\n${out}${err}")
endif()
