# Cross build for 64-bit Windows with Debian's MinGW-w64 (GCC, posix threads: std::thread and
# std::mutex as Qt expects them). Libraries and packages come from the target's places only:
# MinGW's own, and VOREK_WIN_PREFIX, where packaging/windows/build-qt.sh installs Qt, zlib and
# libxlsxwriter built for Windows. Tests run through Wine (packaging/windows/wine-run.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Try-compile and the project's own builds see the prefix through the cache variable.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOREK_WIN_PREFIX VOREK_CROSS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VOREK_WIN_PREFIX} ${VOREK_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/wine-run.sh)

# pkg-config reads the target's .pc files alone (libxlsxwriter's), never the build machine's.
if(VOREK_WIN_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR} ${VOREK_WIN_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
endif()

