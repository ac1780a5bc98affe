# The project's one version number (project() in CMakeLists.txt) and copyright line, as a
# generated header for every program that reports them: the library's version resource and
# pellumor-run --version.
set(PELLUMOR_COPYRIGHT "Copyright (c) 2026 the Pellumor developers")
configure_file(${CMAKE_SOURCE_DIR}/cmake/version.h.in ${CMAKE_BINARY_DIR}/generated/pellumor_version.h @ONLY)
add_library(pellumor_version INTERFACE)
target_include_directories(pellumor_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
message(STATUS "Pellumor ${PROJECT_VERSION}")
