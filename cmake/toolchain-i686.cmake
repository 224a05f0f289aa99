# Cross build of calc/ and its tests for 32-bit x86: x87 arithmetic, no 128-bit integer type.
# Debian's g++-i686-linux-gnu, linked statically so that qemu-i386 runs the tests without
# the target's libraries; ctest and test discovery run them through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)

# Libraries and packages only from the target's places: Debian's cross libraries, and
# VOREK_CROSS_PREFIX, where scripts/cross-test.sh installs GoogleTest built for the target.
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu ${VOREK_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
