# Windows deployment folders, as a host has them: the host library, the Qt and mingw runtime DLLs
# next to it, and the "platforms" folder with the Windows platform plug-in. One folder per host
# build under <build>/deploy/.
function(zovek_windows_runtime_dlls out)
    set(dlls)
    foreach(name libstdc++-6.dll libgcc_s_seh-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        list(APPEND dlls ${path})
    endforeach()
    find_file(ZOVEK_WINPTHREAD_DLL libwinpthread-1.dll
              PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
    list(APPEND dlls ${ZOVEK_WINPTHREAD_DLL})
    set(${out} ${dlls} PARENT_SCOPE)
endfunction()

# The Qt DLLs a host library needs beside it, and the Windows platform plug-in.
function(zovek_windows_qt_files out_dlls out_platform_plugin)
    set(qt_dlls)
    foreach(module Core Gui Widgets)
        get_target_property(location Qt5::${module} IMPORTED_LOCATION_RELEASE)
        if(NOT location)
            get_target_property(location Qt5::${module} LOCATION)
        endif()
        list(APPEND qt_dlls ${location})
    endforeach()
    get_target_property(qt_core Qt5::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(qt_prefix ${qt_core} DIRECTORY)
    get_filename_component(qt_prefix ${qt_prefix} DIRECTORY)
    set(${out_dlls} ${qt_dlls} PARENT_SCOPE)
    set(${out_platform_plugin} ${qt_prefix}/plugins/platforms/qwindows.dll PARENT_SCOPE)
endfunction()

function(zovek_add_deployment)
    zovek_windows_runtime_dlls(runtime)
    zovek_windows_qt_files(qt_dlls platform_plugin)

    set(commands)
    set(libraries)
    foreach(host IN LISTS ZOVEK_HOST_VERSIONS)
        set(folder ${PROJECT_BINARY_DIR}/deploy/ZOVEKQt5Manager_AI${host})
        list(APPEND commands
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/platforms
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:ZOVEKQt5Manager_AI${host}>
                    ${qt_dlls} ${runtime} ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platform_plugin} ${folder}/platforms)
        list(APPEND libraries ZOVEKQt5Manager_AI${host})
    endforeach()
    add_custom_target(zovek_deploy ALL ${commands}
        COMMENT "Deployment folders in ${PROJECT_BINARY_DIR}/deploy" VERBATIM)
    add_dependencies(zovek_deploy ${libraries})
endfunction()
