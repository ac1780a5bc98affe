# The loader's view of PELLUMOR.x32 (image format, export names, imports): checked on the
# DLL of the Windows tree, and in a native tree on a cross-built copy when the i686
# toolchain is on the machine.
set(PELLUMOR_PE32_CHECK ${CMAKE_SOURCE_DIR}/tests/pe32/check_library.cmake)

if(WIN32)
  add_test(NAME pe32_library
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:pellumor>
            -P ${PELLUMOR_PE32_CHECK})
  return()
endif()

find_program(PELLUMOR_MINGW_CXX i686-w64-mingw32-g++-posix)
find_program(PELLUMOR_MINGW_OBJDUMP i686-w64-mingw32-objdump)
if(PELLUMOR_MINGW_CXX AND PELLUMOR_MINGW_OBJDUMP)
  option(PELLUMOR_PE32_CROSS_BUILD "Cross-build PELLUMOR.x32 in the native tree and check it" ON)
endif()
if(NOT PELLUMOR_PE32_CROSS_BUILD)
  return()
endif()

include(ExternalProject)
set(PELLUMOR_X32_DIR ${CMAKE_BINARY_DIR}/x32)
# Only the DLL; under make it shares the outer build's job slots.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(PELLUMOR_X32_BUILD $(MAKE) -C ${PELLUMOR_X32_DIR} pellumor)
else()
  set(PELLUMOR_X32_BUILD ${CMAKE_COMMAND} --build ${PELLUMOR_X32_DIR} --target pellumor)
endif()
ExternalProject_Add(pellumor_x32
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${PELLUMOR_X32_DIR}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake -DPELLUMOR_TESTS=OFF
  BUILD_COMMAND ${PELLUMOR_X32_BUILD}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
add_test(NAME pe32_library
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${PELLUMOR_MINGW_OBJDUMP} -DLIBRARY=${PELLUMOR_X32_DIR}/PELLUMOR.x32
          -P ${PELLUMOR_PE32_CHECK})
