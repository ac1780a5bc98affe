# Checks the built pellumor-run.exe as Windows loads it: a 32-bit console program that imports
# only DLLs every Windows has (the C++ runtime and the thread library are linked in).
# Usage: cmake -DOBJDUMP=<i686 objdump> -DRUNNER=<pellumor-run.exe> -P check_runner.cmake
cmake_minimum_required(VERSION 3.25)
foreach(input OBJDUMP RUNNER)
  if(NOT ${input})
    message(FATAL_ERROR "${input} not given")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${RUNNER} OUTPUT_VARIABLE dump ERROR_VARIABLE dump_errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump -p failed (${status}): ${dump_errors}")
endif()

set(faults "")
if(NOT dump MATCHES "file format pei-i386" OR NOT dump MATCHES "\nMagic[ \t]+010b")
  list(APPEND faults "not a PE32 i386 image")
endif()
if(NOT dump MATCHES "\nSubsystem[ \t]+0+3[ \t]")
  list(APPEND faults "not a console program")
endif()

# The system's own DLLs: the C library, GDI+ for the pictures, WinINet for the downloads.
set(system KERNEL32.DLL USER32.DLL ADVAPI32.DLL MSVCRT.DLL GDIPLUS.DLL SHLWAPI.DLL OLE32.DLL WININET.DLL WS2_32.DLL)
string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${dump}")
set(imports "")
foreach(line IN LISTS import_lines)
  string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOUPPER "${dll}" dll)
  list(APPEND imports ${dll})
  if(NOT dll IN_LIST system)
    list(APPEND faults "imports ${dll}, which Windows does not have")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "${RUNNER}:\n  ${shown}")
endif()
list(JOIN imports " " shown)
message(STATUS "pellumor-run.exe imports ${shown}")
