# The package a user installs: pellumor-<version>-win32.zip, and pellumor-<version>-win32.zip.sha256
# beside it (cmake --build <tree> --target package). At its top PELLUMOR.x32, the README and the
# licence: the Xtra's users copy the one file into the host's folder. In its folder pellumor-run/,
# pellumor-run.exe with PELLUMOR.x32 beside it (the library it loads when none is named), the
# pages and the examples, for those who write movie scripts on Windows.
install(TARGETS pellumor LIBRARY DESTINATION . COMPONENT plugin)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT plugin)

set(PELLUMOR_RUNNER_FOLDER pellumor-run)
install(PROGRAMS $<TARGET_FILE:pellumor-run> DESTINATION ${PELLUMOR_RUNNER_FOLDER} COMPONENT plugin)
install(FILES $<TARGET_FILE:pellumor> ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${PELLUMOR_RUNNER_FOLDER} COMPONENT plugin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${PELLUMOR_RUNNER_FOLDER}/docs COMPONENT plugin
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${PELLUMOR_RUNNER_FOLDER}/examples COMPONENT plugin)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME pellumor)
set(CPACK_PACKAGE_VENDOR "the Pellumor developers")
set(CPACK_PACKAGE_FILE_NAME pellumor-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_COMPONENTS_ALL plugin)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
