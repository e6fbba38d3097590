# Save files: the save tool, the .NET interoperability program, the fuzz target and the
# sanitized damaged-input test.

add_executable(chalkdust-save ${CMAKE_SOURCE_DIR}/src/tools/SaveTool.cpp)
target_link_libraries(chalkdust-save PRIVATE game)
