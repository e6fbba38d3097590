# Save files: the save tool, the .NET interoperability program, the fuzz target and the
# sanitized damaged-input test.

add_executable(chalkdust-save ${CMAKE_SOURCE_DIR}/src/tools/SaveTool.cpp)
target_link_libraries(chalkdust-save PRIVATE game)

# The test programs are made after the tools; what the save tests need is added once they exist.
function(chalkdust_saves_tests)
  if(TARGET saves_tests)
    target_compile_definitions(saves_tests PRIVATE
      CHALKDUST_INTEROP_SOURCE="${CMAKE_SOURCE_DIR}/tests/saves/interop/SaveInterop.cs")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL chalkdust_saves_tests)
