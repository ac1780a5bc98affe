# The package a user installs: pellumor-<version>-win32.zip with PELLUMOR.x32, the README and
# the licence, and pellumor-<version>-win32.zip.sha256 beside it (cmake --build <tree> --target package).
install(TARGETS pellumor LIBRARY DESTINATION . COMPONENT plugin)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT plugin)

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
