# `cmake --install` lays out what a plug-in project builds against:
#   include/ZOVEKQtManager.h
#   lib/ZOVEKQt5Manager_AI2x.so                      (Linux)
#   bin/ZOVEKQt5Manager_AI2x.dll, lib/lib*.dll.a     (Windows; bin/ is a deployment folder: the Qt
#                                                     and mingw runtime DLLs and platforms/ beside)
#   lib/cmake/ZOVEKQt5Manager/                       (package config and version file)
#   plugins/styles/                                  (the style plugin "spectrum")
#   bin/zovek_example_host                           (the host that runs examples/plugin)
# A plug-in project then writes
#   find_package(ZOVEKQt5Manager 1.0 REQUIRED COMPONENTS AI26)
#   target_link_libraries(myplugin PRIVATE ZOVEKQt5Manager::AI26)
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(ZOVEK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZOVEKQt5Manager)

function(zovek_install_windows_runtime)
    zovek_windows_runtime_dlls(runtime)
    zovek_windows_qt_files(qt_dlls platform_plugin)
    install(FILES ${qt_dlls} ${runtime} DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${platform_plugin} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
endfunction()

function(zovek_add_install)
    install(FILES ${PROJECT_SOURCE_DIR}/include/ZOVEKQtManager.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    foreach(host IN LISTS ZOVEK_HOST_VERSIONS)
        install(TARGETS ZOVEKQt5Manager_AI${host}
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endforeach()
    if(WIN32)
        zovek_install_windows_runtime()
        set(ZOVEK_LIBRARY_DIR ${CMAKE_INSTALL_BINDIR})
    else()
        set(ZOVEK_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR})
    endif()

    # Values the package config is made with.
    set(ZOVEK_HOSTS ${ZOVEK_HOST_VERSIONS})
    set(ZOVEK_LIBRARY_PREFIX "")
    set(ZOVEK_LIBRARY_SUFFIX ${CMAKE_SHARED_LIBRARY_SUFFIX})
    set(ZOVEK_IMPORT_PREFIX ${CMAKE_IMPORT_LIBRARY_PREFIX})
    set(ZOVEK_IMPORT_SUFFIX ${CMAKE_IMPORT_LIBRARY_SUFFIX})
    set(ZOVEK_IMPORT_DIR ${CMAKE_INSTALL_LIBDIR})
    set(ZOVEK_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR})
    set(ZOVEK_BIN_DIR ${CMAKE_INSTALL_BINDIR})
    set(ZOVEK_WINDOWS ${WIN32})
    set(ZOVEK_EXECUTABLE_SUFFIX ${CMAKE_EXECUTABLE_SUFFIX})
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZOVEKQt5ManagerConfig.cmake.in
        ${PROJECT_BINARY_DIR}/package/ZOVEKQt5ManagerConfig.cmake
        INSTALL_DESTINATION ${ZOVEK_PACKAGE_DIR}
        PATH_VARS ZOVEK_LIBRARY_DIR ZOVEK_IMPORT_DIR ZOVEK_INCLUDE_DIR ZOVEK_BIN_DIR)
    write_basic_package_version_file(
        ${PROJECT_BINARY_DIR}/package/ZOVEKQt5ManagerConfigVersion.cmake
        VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/package/ZOVEKQt5ManagerConfig.cmake
                  ${PROJECT_BINARY_DIR}/package/ZOVEKQt5ManagerConfigVersion.cmake
            DESTINATION ${ZOVEK_PACKAGE_DIR})
endfunction()
