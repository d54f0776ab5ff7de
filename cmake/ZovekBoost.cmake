# zovek_boost: Boost.Thread's mutex for the dialog lock. On Windows the mutex is header-only, and
# the headers come from the build machine's Boost (only its boost/ folder is put on the path).
add_library(zovek_boost INTERFACE)
if(WIN32)
    find_path(ZOVEK_BOOST_ROOT boost/thread/mutex.hpp PATHS /usr/include
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(headers ${CMAKE_BINARY_DIR}/boost-headers)
    file(MAKE_DIRECTORY ${headers})
    if(NOT EXISTS ${headers}/boost)
        file(CREATE_LINK ${ZOVEK_BOOST_ROOT}/boost ${headers}/boost SYMBOLIC)
    endif()
    target_include_directories(zovek_boost SYSTEM INTERFACE ${headers})
else()
    find_package(Boost 1.58 REQUIRED COMPONENTS thread system)
    target_link_libraries(zovek_boost INTERFACE Boost::thread Boost::system)
endif()
