# The fake store (tests/support/FakeStoreServer.h) as a program for manual play, bound to
# 127.0.0.1 only, and the services' test programs that start one per test. cpp-httplib is a
# test-only package (scripts/test-packages.txt); without it both are left out.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
if(HTTPLIB_FOUND)
  add_executable(fake-store-server ${CMAKE_SOURCE_DIR}/tools/fake-store-server/main.cpp)
  target_include_directories(fake-store-server PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(fake-store-server PRIVATE game PkgConfig::HTTPLIB)
  # The test programs are made after the tools; link them once the whole folder has been read.
  function(chalkdust_link_fake_store)
    foreach(t services_tests services_game_tests)
      if(TARGET ${t})
        target_link_libraries(${t} PRIVATE PkgConfig::HTTPLIB)
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER CALL chalkdust_link_fake_store)
else()
  # Every services test starts a fake store: their programs are not made (the test programs'
  # loop reads this). The arm64 libraries never hold cpp-httplib: a cross build says so quietly.
  if(CMAKE_CROSSCOMPILING)
    message(STATUS "cpp-httplib not found: no fake store, no services tests")
  else()
    message(WARNING "cpp-httplib not found (scripts/install-deps --test): no fake store, no services tests")
  endif()
  set(CHALKDUST_NO_FAKE_STORE ON)
endif()
