# Runs pellumor-run with the dynamic loader's list of the libraries it opens (LD_DEBUG=libs)
# and checks which of the given ones it opened: a run that draws, downloads and edits nothing
# opens none of cairo, zlib, the HTTP client and libedit, and a run that draws opens cairo and
# zlib.
#   -DRUNNER=... -DARGS="a;b" -DWORKDIR=dir [-DOPENED=libcairo.so.2] -DNOT_OPENED="libcurl.so.4;..."
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs ${RUNNER} ${ARGS} WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ARGS}: exit status ${rc}\n${out}${err}")
endif()
foreach(library IN LISTS OPENED)
  if(NOT err MATCHES "calling init: [^\n]*${library}")
    message(FATAL_ERROR "${ARGS}: did not open ${library}\n${err}")
  endif()
endforeach()
foreach(library IN LISTS NOT_OPENED)
  if(err MATCHES "calling init: [^\n]*${library}")
    message(FATAL_ERROR "${ARGS}: opened ${library}, which it never uses")
  endif()
endforeach()
