# The desktop the module reaches past the host.
if(WIN32)
  # user32 for the display mode, cursor, mouse and windows; kernel32 (Sleep) is always linked.
  target_link_libraries(pellumor_module PUBLIC user32)
else()
  # libpellumor_desktop: the one table of desktop functions in a process, shared by the
  # module (which calls it) and whatever program loaded the module (which may install a
  # virtual desktop into it). It is a library of its own so that both reach the same table
  # while the module still exports its five entry points alone.
  add_library(pellumor_desktop SHARED ${CMAKE_SOURCE_DIR}/platform/virtual_desktop/binding.cpp)
  target_include_directories(pellumor_desktop PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(pellumor_desktop PRIVATE ${PELLUMOR_WARNINGS})
  set_target_properties(pellumor_desktop PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(pellumor_module PUBLIC pellumor_desktop)
endif()
