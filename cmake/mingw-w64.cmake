# Cross-building the Windows programs with Debian's mingw-w64 (the POSIX-threads flavour, for
# std::thread and the C++20 library), linked statically so that they need no DLL of the
# compiler beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries and headers from the cross compiler's tree and from the folder of libraries built
# for Windows (TANKPLOT_WINDOWS_DEPS: googletest, the JSON header); programs from the host.
if(DEFINED ENV{TANKPLOT_WINDOWS_DEPS})
  set(TANKPLOT_WINDOWS_DEPS $ENV{TANKPLOT_WINDOWS_DEPS} CACHE PATH "Libraries built for Windows")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TANKPLOT_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The briefing's drawing libraries built for Windows (TANKPLOT_WINDOWS_STACK: cairo, pango and
# what they need, static), found by pkg-config there and nowhere else.
if(DEFINED ENV{TANKPLOT_WINDOWS_STACK})
  set(TANKPLOT_WINDOWS_STACK $ENV{TANKPLOT_WINDOWS_STACK} CACHE PATH "The drawing libraries built for Windows")
endif()
if(TANKPLOT_WINDOWS_STACK)
  set(ENV{PKG_CONFIG_LIBDIR} "${TANKPLOT_WINDOWS_STACK}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/x86_64-w64-mingw32/lib/pkgconfig")
endif()
set(ENV{PKG_CONFIG_PATH} "")
