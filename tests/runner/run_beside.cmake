# pellumor-run with the library beside it, as a package unpacked anywhere has them: without
# --library and PELLUMOR_LIBRARY it loads that one, and says so in --help.
#   -DRUNNER=<pellumor-run> -DLIBRARY=<the built library> -DWORK=scratch-folder -DSCRIPT=<a script>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${RUNNER} ${LIBRARY} DESTINATION ${WORK})
get_filename_component(program ${RUNNER} NAME)
get_filename_component(library ${LIBRARY} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PELLUMOR_LIBRARY ${WORK}/${program} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE rc)
string(FIND "${help}" "(default: ${WORK}/${library};" at)
if(NOT rc EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "--help does not name ${WORK}/${library} as the default library:\n${help}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PELLUMOR_LIBRARY ${WORK}/${program} ${SCRIPT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} with the library beside the program: status ${rc}\n${out}${err}")
endif()
