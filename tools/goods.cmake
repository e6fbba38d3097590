# The stock's tests once more, with the goods sources and the tests built under address and
# undefined-behaviour sanitizers (the rest of the game as usual): an entry held across gains,
# losses and its removal must never be read after it was freed.
if(CHALKDUST_TESTS)
  find_package(GTest REQUIRED)
  file(GLOB GOODS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/goods/*.cpp)
  # The goods objects come before the game library, so the library's own copies stay out.
  add_executable(goods_sanitized_tests ${GOODS_SOURCES} ${CMAKE_SOURCE_DIR}/tests/goods/StockTest.cpp)
  target_include_directories(goods_sanitized_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(goods_sanitized_tests PRIVATE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(goods_sanitized_tests PRIVATE -fsanitize=address,undefined)
  target_link_libraries(goods_sanitized_tests PRIVATE game chalkdust_paths GTest::gtest GTest::gtest_main)
  add_test(NAME goods_sanitized_stock COMMAND goods_sanitized_tests)
  set_tests_properties(goods_sanitized_stock PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
