# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-thread
# compilers: std::mutex and std::thread need them).
#   cmake -DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw-w64.cmake \
#         -DCMAKE_FIND_ROOT_PATH=<folder the Windows libraries are installed in> ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZARKOVIA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZARKOVIA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZARKOVIA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZARKOVIA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW tree and from the folder the
# Windows builds of our libraries were installed in, never from the Linux
# system; programs (code generators, pkg-config) are the build machine's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZARKOVIA_MINGW_TRIPLET})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config is the build machine's too, but the packages it finds must be the
# Windows ones: a Linux library's development files (PipeWire's, installed for
# something else) would otherwise be taken for a Windows library's.
set(ZARKOVIA_PKG_CONFIG_LIBDIR "")
foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
  string(APPEND ZARKOVIA_PKG_CONFIG_LIBDIR "${root}/lib/pkgconfig:${root}/share/pkgconfig:")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${ZARKOVIA_PKG_CONFIG_LIBDIR}")
unset(ENV{PKG_CONFIG_PATH})

# libgcc, libstdc++ and winpthread are linked into every program and DLL, so
# a player needs no MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
