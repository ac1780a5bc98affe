# Makes the user's package afresh with CPack and checks it: the zip holds exactly, in one folder,
# PELLUMOR.x32 (the built file, byte for byte), the README and the licence, and in its folder
# pellumor-run/ the built pellumor-run.exe with the built PELLUMOR.x32 beside it, the README,
# the licence, the pages of docs/ and every example; the SHA-256 file beside the zip names it
# and its true hash.
# Usage: cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DWORK=<folder> -DVERSION=<version>
#              -DLIBRARY=<PELLUMOR.x32> -DRUNNER=<pellumor-run.exe> -DSOURCE=<sources> -P check_package.cmake
cmake_minimum_required(VERSION 3.25)
foreach(input CPACK CONFIG WORK VERSION LIBRARY RUNNER SOURCE)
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
set(runner ${name}/pellumor-run)
set(expected ${name}/LICENSE ${name}/PELLUMOR.x32 ${name}/README.md
    ${runner}/LICENSE ${runner}/PELLUMOR.x32 ${runner}/README.md ${runner}/pellumor-run.exe)
file(GLOB_RECURSE pages RELATIVE ${SOURCE} ${SOURCE}/docs/*.md ${SOURCE}/docs/*.png)
file(GLOB_RECURSE examples RELATIVE ${SOURCE} ${SOURCE}/examples/*)
foreach(file IN LISTS pages examples)
  list(APPEND expected ${runner}/${file})
endforeach()
list(SORT expected)
if(NOT entries STREQUAL expected)
  list(APPEND faults "the zip holds [${entries}], expected [${expected}]")
endif()

file(MAKE_DIRECTORY ${WORK}/unpacked)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked)
foreach(pair "${LIBRARY}|${name}/PELLUMOR.x32" "${LIBRARY}|${runner}/PELLUMOR.x32" "${RUNNER}|${runner}/pellumor-run.exe")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 built_file)
  list(GET pair 1 packed_file)
  file(SHA256 ${built_file} built)
  if(EXISTS ${WORK}/unpacked/${packed_file})
    file(SHA256 ${WORK}/unpacked/${packed_file} packed)
    if(NOT packed STREQUAL built)
      list(APPEND faults "the packed ${packed_file} is not the built one")
    endif()
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "${zip}:\n  ${shown}")
endif()
list(JOIN entries " " shown)
message(STATUS "${name}.zip: ${shown}; sha256 ${actual}")
