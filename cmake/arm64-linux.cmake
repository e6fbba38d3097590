# Cross build for 64-bit ARM Linux: Debian's aarch64 compiler against a folder of unpacked arm64
# packages (scripts/test-arm64 makes it), the programs run under qemu-aarch64 user emulation.
# The folder is CHALKDUST_ARM64_SYSROOT, given on the command line or in the environment.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT CHALKDUST_ARM64_SYSROOT)
  set(CHALKDUST_ARM64_SYSROOT "$ENV{CHALKDUST_ARM64_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${CHALKDUST_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "CHALKDUST_ARM64_SYSROOT must name a folder of unpacked arm64 packages")
endif()
# try_compile reads this file again in its own project.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CHALKDUST_ARM64_SYSROOT)

set(CMAKE_SYSROOT "${CHALKDUST_ARM64_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${CHALKDUST_ARM64_SYSROOT}")

# pkg-config reads the folder's own .pc files only.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CHALKDUST_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${CHALKDUST_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CHALKDUST_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# GCC's note that aarch64 passes some pairs differently since GCC 10 concerns only linking with
# objects of an older compiler; everything here is built by one.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
