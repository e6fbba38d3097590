# Save files: the save tool, the .NET interoperability program, the fuzz target and the
# sanitized damaged-input test.

add_executable(chalkdust-save ${CMAKE_SOURCE_DIR}/src/tools/SaveTool.cpp)
target_link_libraries(chalkdust-save PRIVATE game)

# The test programs are made after the tools; what the save tests need is added once they exist.
# The save tool is run as the build runs its programs (in a cross build, under the emulator); the
# played screens' tests read the save a play leaves with it too.
function(chalkdust_saves_tests)
  chalkdust_program_command(chalkdust-save save_tool)
  if(TARGET saves_tests)
    target_compile_definitions(saves_tests PRIVATE
      CHALKDUST_INTEROP_SOURCE="${CMAKE_SOURCE_DIR}/tests/saves/interop/SaveInterop.cs"
      CHALKDUST_SAVE_TOOL="${save_tool}")
    add_dependencies(saves_tests chalkdust-save)
  endif()
  if(TARGET screens_tests)
    target_compile_definitions(screens_tests PRIVATE CHALKDUST_SAVE_TOOL="${save_tool}")
    add_dependencies(screens_tests chalkdust-save)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL chalkdust_saves_tests)

# The serializer's own sources, built again with sanitizers by the two programs below.
set(NRBF_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/nrbf/Model.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/nrbf/Writer.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/nrbf/Reader.cpp)
# The damaged-input test once more, with the serializer built under address and
# undefined-behaviour sanitizers (for this program only).
if(CHALKDUST_TESTS)
  find_package(GTest REQUIRED)
  # The game save's records are plain headers; GameSaver and the files beneath it come along.
  add_executable(saves_sanitized_tests ${NRBF_SOURCES}
    ${CMAKE_SOURCE_DIR}/src/engine/nrbf/DataFile.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/Files.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/Log.cpp
    ${CMAKE_SOURCE_DIR}/src/core/GameSaver.cpp
    ${CMAKE_SOURCE_DIR}/tests/saves/TruncationMutationTest.cpp)
  target_include_directories(saves_sanitized_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(saves_sanitized_tests PRIVATE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(saves_sanitized_tests PRIVATE -fsanitize=address,undefined)
  # SDL for the data folder's fallback (SDL_GetPrefPath).
  target_link_libraries(saves_sanitized_tests PRIVATE PkgConfig::SDL2 GTest::gtest GTest::gtest_main)
  # One entry per part, so that ctest runs the slow parts side by side.
  foreach(subject Sample GameSave)
    add_test(NAME saves_sanitized_truncations_${subject} COMMAND saves_sanitized_tests --gtest_filter=DamagedSave/${subject}.EveryTruncation*)
    add_test(NAME saves_sanitized_mutations_${subject} COMMAND saves_sanitized_tests --gtest_filter=DamagedSave/${subject}.SeededMutations*)
  endforeach()
endif()

# A libFuzzer target for the reader (clang only; not part of the normal build):
#   CXX=clang++ cmake -S . -B build-fuzz -G Ninja && ninja -C build-fuzz chalkdust-save-fuzz
#   build-fuzz/chalkdust-save-fuzz -max_total_time=60 CORPUS_DIR
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(chalkdust-save-fuzz EXCLUDE_FROM_ALL ${NRBF_SOURCES} ${CMAKE_SOURCE_DIR}/src/tools/SaveReaderFuzzer.cpp)
  target_include_directories(chalkdust-save-fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(chalkdust-save-fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(chalkdust-save-fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
