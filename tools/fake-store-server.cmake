# The fake store (tests/support/FakeStoreServer.h) as a program for manual play, bound to
# 127.0.0.1 only, and the services' test program that starts one per test. cpp-httplib is a
# test-only package (scripts/test-packages.txt); without it both are left out.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
if(HTTPLIB_FOUND)
  add_executable(fake-store-server ${CMAKE_SOURCE_DIR}/tools/fake-store-server/main.cpp)
  target_include_directories(fake-store-server PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(fake-store-server PRIVATE game PkgConfig::HTTPLIB)
  # The test program is made after the tools; link it once the whole folder has been read.
  function(chalkdust_link_fake_store)
    if(TARGET services_tests)
      target_link_libraries(services_tests PRIVATE PkgConfig::HTTPLIB)
    endif()
  endfunction()
  cmake_language(DEFER CALL chalkdust_link_fake_store)
else()
  message(WARNING "cpp-httplib not found (scripts/install-deps --test): no fake store, no services tests")
  set(CHALKDUST_NO_FAKE_STORE ON)
endif()
