# Runs pellumor-run with a picture option and checks what it wrote: a PNG file of the
# expected width and height (its header's IHDR fields); the pixels are the picture tests'.
#   -DRUNNER=... -DARGS="a;b c" (a list: an argument may hold spaces) -DWORKDIR=dir -DPICTURE=file -DWIDTH=n -DHEIGHT=n
#   [-DEMULATOR=wine]
file(REMOVE ${PICTURE})
execute_process(COMMAND ${EMULATOR} ${RUNNER} ${ARGS} WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ARGS}: exit status ${rc}\n${out}${err}")
endif()
if(NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "${ARGS}: wrote no ${PICTURE}")
endif()
file(READ ${PICTURE} header LIMIT 24 HEX)
file(REMOVE ${PICTURE})
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 8 width)
string(SUBSTRING "${header}" 40 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
  message(FATAL_ERROR "${ARGS}: ${PICTURE} is no ${WIDTH} by ${HEIGHT} PNG (header ${header})")
endif()
