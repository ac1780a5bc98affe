# Tests of the Windows build.
#
# The loader's view of PELLUMOR.x32 (image format, export names, imports): checked on the
# DLL of the Windows tree, and in a native tree on a cross-built copy when the i686
# toolchain is on the machine.
set(PELLUMOR_PE32_CHECK ${CMAKE_SOURCE_DIR}/tests/pe32/check_library.cmake)

if(WIN32)
  add_test(NAME pe32_library
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:pellumor>
            -P ${PELLUMOR_PE32_CHECK})

  add_test(NAME pe32_runner
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DRUNNER=$<TARGET_FILE:pellumor-run>
            -P ${CMAKE_SOURCE_DIR}/tests/pe32/check_runner.cmake)

  # The package a user installs (cmake/package.cmake).
  add_test(NAME win32_package
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
            -DWORK=${CMAKE_BINARY_DIR}/package-check -DVERSION=${PROJECT_VERSION}
            -DLIBRARY=$<TARGET_FILE:pellumor> -DRUNNER=$<TARGET_FILE:pellumor-run> -DSOURCE=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/tests/pe32/check_package.cmake)

  # The package as a user runs it: unpacked into a folder whose name has a space and a letter
  # beyond ASCII, pellumor-run.exe started there loads the PELLUMOR.x32 beside it, runs the
  # tour, plays a movie and writes its pictures (tests/pe32/run_package.cmake).
  add_test(NAME win32_package_runs
    COMMAND ${CMAKE_COMMAND} -DZIP=${CMAKE_BINARY_DIR}/package-check/pellumor-${PROJECT_VERSION}-win32.zip
            -DWORK=${CMAKE_BINARY_DIR}/package-run -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}
            -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/pe32/run_package.cmake)
  set_tests_properties(win32_package PROPERTIES FIXTURES_SETUP win32_package)
  set_tests_properties(win32_package_runs PROPERTIES FIXTURES_REQUIRED win32_package)

  # The built file as Windows reads it: its version resource.
  file(GLOB PELLUMOR_PE32_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/pe32/*.cpp)
  add_executable(pellumor_pe32_tests ${PELLUMOR_PE32_TEST_SOURCES})
  target_link_libraries(pellumor_pe32_tests PRIVATE pellumor_version GTest::gtest GTest::gtest_main version)
  target_compile_options(pellumor_pe32_tests PRIVATE ${PELLUMOR_WARNINGS})
  target_compile_definitions(pellumor_pe32_tests PRIVATE PELLUMOR_LIBRARY_FILE="$<TARGET_FILE:pellumor>"
                             PELLUMOR_RUNNER_FILE="$<TARGET_FILE:pellumor-run>")
  add_dependencies(pellumor_pe32_tests pellumor pellumor-run)
  include(GoogleTest)
  gtest_discover_tests(pellumor_pe32_tests DISCOVERY_TIMEOUT 60)

  # The desktop methods on the real desktop. They run alone: they share one cursor and one
  # screen, and under Wine a process starting meanwhile can cost a synthesised click its
  # button-up.
  file(GLOB PELLUMOR_WIN32_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.cpp)
  add_executable(pellumor_win32_tests ${PELLUMOR_WIN32_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/main.cpp)
  target_include_directories(pellumor_win32_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(pellumor_win32_tests PRIVATE refhost GTest::gtest user32 advapi32)
  target_compile_options(pellumor_win32_tests PRIVATE ${PELLUMOR_WARNINGS})
  add_dependencies(pellumor_win32_tests pellumor)
  include(GoogleTest)
  gtest_discover_tests(pellumor_win32_tests DISCOVERY_TIMEOUT 60 PROPERTIES RUN_SERIAL TRUE)
  # Once more in the prefix that tools/windows-tests.sh sets to a Wine virtual desktop.
  add_test(NAME Win32Desktop.InAVirtualDesktop
    COMMAND ${CMAKE_SOURCE_DIR}/tests/win32/in-virtual-desktop.sh $<TARGET_FILE:pellumor_win32_tests>
            --gtest_filter=Win32Desktop.InAVirtualDesktop*)
  set_tests_properties(Win32Desktop.InAVirtualDesktop PROPERTIES
    RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")

  # saveMedia's write falling short under Wine: the file-size limit is set before Wine starts
  # the test, which is skipped where it runs without it. Here it must run, not be skipped.
  add_test(NAME MediaMethods.SaveMediaWhoseWriteFallsShortLeavesWhatWasThere.UnderAFileSizeLimit
    COMMAND ${CMAKE_SOURCE_DIR}/tests/media/under-file-size-limit.sh $<TARGET_FILE:pellumor_tests>
            --gtest_filter=MediaMethods.SaveMediaWhoseWriteFallsShortLeavesWhatWasThere)
  set_tests_properties(MediaMethods.SaveMediaWhoseWriteFallsShortLeavesWhatWasThere.UnderAFileSizeLimit PROPERTIES
    FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]|\\[  FAILED  \\]")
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
