# PELLUMOR.x32: the module as the 32-bit Windows host loads it.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(FATAL_ERROR "PELLUMOR.x32 is a 32-bit library; configure with cmake/mingw-i686.cmake")
endif()

# The platform headers stay lean, so that their own class-object declarations do not
# meet the module's entry points.
target_compile_definitions(pellumor_module PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)

# Small by construction: the module throws nothing, and the C++ exception runtime would
# be most of the DLL once the runtime is linked in statically. Nothing unwinds through the
# module's frames either (no exception, and no new-handler but the module's own private
# runtime's can run), so its objects carry no unwind tables.
target_compile_options(pellumor_module PRIVATE -Os -fno-exceptions -fno-asynchronous-unwind-tables
                       -ffunction-sections -fdata-sections)

# A module library: a DLL with no import library, loaded by path.
# Its version resource is compiled by the toolchain's resource compiler.
enable_language(RC)
add_library(pellumor MODULE ${CMAKE_SOURCE_DIR}/module/library.cpp ${CMAKE_SOURCE_DIR}/module/version.rc)
target_link_libraries(pellumor PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,pellumor_module>" pellumor_version)
set_target_properties(pellumor PROPERTIES
  PREFIX ""
  OUTPUT_NAME PELLUMOR
  SUFFIX .x32
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/module/exports.def)
# The .def file maps each plain name to its decorated stdcall symbol and exports
# nothing else. The runtime goes in statically, so only system DLLs are imported.
target_link_options(pellumor PRIVATE
  ${CMAKE_SOURCE_DIR}/module/exports.def
  -static -static-libgcc -static-libstdc++
  -s -Wl,--gc-sections -Wl,--no-undefined)
set(PELLUMOR_LIBRARY_FILE $<TARGET_FILE:pellumor>)
include(cmake/package.cmake)

# Test programs carry their runtime too, so that Wine needs no MinGW DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)

if(PELLUMOR_TESTS)
  # GoogleTest built from Debian's sources with the cross compiler; its GTest:: targets
  # are what find_package(GTest) answers in this tree.
  set(PELLUMOR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to cross-build")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PELLUMOR_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "" FORCE)
  file(WRITE ${GTest_DIR}/GTestConfig.cmake "# The cross-built GoogleTest targets exist already.\nset(GTest_FOUND TRUE)\n")
  # Every program that uses GoogleTest ends only once its threads have finished starting:
  # under Wine a thread still starting when its process ends takes the process down with it.
  set_property(TARGET gtest APPEND PROPERTY INTERFACE_SOURCES
    "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_SOURCE_DIR}/tests/process_exit/wait_for_thread_start.cpp>")

  # Tests are listed when CTest runs, through Wine, never at build time.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
