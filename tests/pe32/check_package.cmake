# Makes the user's package afresh with CPack and checks it: the zip holds exactly PELLUMOR.x32
# (the built file, byte for byte), the README and the licence in one folder, and the SHA-256
# file beside it names the zip and its true hash.
# Usage: cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DWORK=<folder> -DVERSION=<version>
#              -DLIBRARY=<PELLUMOR.x32> -P check_package.cmake
cmake_minimum_required(VERSION 3.25)
foreach(input CPACK CONFIG WORK VERSION LIBRARY)
  if(NOT ${input})
    message(FATAL_ERROR "${input} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}")
endif()

set(name pellumor-${VERSION}-win32)
set(zip ${WORK}/${name}.zip)
set(faults "")
if(NOT EXISTS ${zip} OR NOT EXISTS ${zip}.sha256)
  message(FATAL_ERROR "cpack made no ${name}.zip with its .sha256 in ${WORK}:\n${out}")
endif()

# The checksum file: "<hash>  <file name>", as sha256sum -c reads it.
file(READ ${zip}.sha256 sum_line)
file(SHA256 ${zip} actual)
if(NOT sum_line MATCHES "^${actual}  ${name}\\.zip\n?$")
  list(APPEND faults "checksum file reads '${sum_line}', expected '${actual}  ${name}.zip'")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "^$|/$")
list(SORT entries)
set(expected ${name}/LICENSE ${name}/PELLUMOR.x32 ${name}/README.md)
if(NOT entries STREQUAL expected)
  list(APPEND faults "the zip holds [${entries}], expected [${expected}]")
endif()

file(MAKE_DIRECTORY ${WORK}/unpacked)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked)
file(SHA256 ${LIBRARY} built)
if(EXISTS ${WORK}/unpacked/${name}/PELLUMOR.x32)
  file(SHA256 ${WORK}/unpacked/${name}/PELLUMOR.x32 packed)
  if(NOT packed STREQUAL built)
    list(APPEND faults "the packed PELLUMOR.x32 is not the built one")
  endif()
endif()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "${zip}:\n  ${shown}")
endif()
list(JOIN entries " " shown)
message(STATUS "${name}.zip: ${shown}; sha256 ${actual}")
