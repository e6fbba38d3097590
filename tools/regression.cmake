# The tests that play the game program itself (the regression log, every save of a play): they
# are told where it is and built after it.
function(chalkdust_played_game_tests)
  chalkdust_program_command(chalkdust game)
  foreach(t regression_tests regression_game_tests saves_tests saves_game_tests)
    if(TARGET ${t})
      target_compile_definitions(${t} PRIVATE CHALKDUST_GAME_PROGRAM="${game}")
      add_dependencies(${t} chalkdust)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL chalkdust_played_game_tests)
