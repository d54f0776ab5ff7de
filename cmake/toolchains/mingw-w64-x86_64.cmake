# Cross-compiles for 64-bit Windows with Debian's mingw-w64 posix-thread compilers, against the Qt
# for Windows in ZOVEK_WINDOWS_QT (built in namespace and with library infix _vemra).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

if(NOT ZOVEK_WINDOWS_QT)
    set(ZOVEK_WINDOWS_QT /opt/qt5-mingw-vemra)
endif()
set(ZOVEK_WINDOWS_QT ${ZOVEK_WINDOWS_QT} CACHE PATH "Qt for Windows (namespace and infix _vemra)")
set(ZOVEK_QT_LIBINFIX _vemra CACHE STRING "")

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${ZOVEK_WINDOWS_QT})
set(CMAKE_PREFIX_PATH ${ZOVEK_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test executables run under wine, each in its own copy of the build's wine prefix and on its own
# X display (tools/wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run.sh)
