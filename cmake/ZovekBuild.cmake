# Helpers for the three host libraries, the resource bundles and the internal test libraries.

# Fails the configuration when ZOVEK_QT_LIBINFIX is set but the Qt found is not built with it.
function(zovek_check_qt_infix)
    if(ZOVEK_QT_LIBINFIX STREQUAL "")
        return()
    endif()
    get_target_property(location Qt5::Core LOCATION)
    get_filename_component(name "${location}" NAME)
    if(NOT name MATCHES "Qt5Core${ZOVEK_QT_LIBINFIX}")
        message(FATAL_ERROR
            "ZOVEK_QT_LIBINFIX is '${ZOVEK_QT_LIBINFIX}' but the Qt found links ${name}; "
            "point CMAKE_PREFIX_PATH at a Qt built with -qtlibinfix ${ZOVEK_QT_LIBINFIX}")
    endif()
    message(STATUS "Linking against infixed Qt: ${name}")
endfunction()

# Adds every header and source of the calling folder to the library's objects, except the sources
# named after EXCEPT (file names).
function(zovek_add_folder_sources)
    cmake_parse_arguments(F "" "" "EXCEPT" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(name IN LISTS F_EXCEPT)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    endforeach()
    target_sources(zovek_core PRIVATE ${sources})
endfunction()

# One shared library for host major version HOST, requesting USER_SUITE of the user suite, plus an
# internal static library of the same objects for the tests, the gallery and the benchmarks (those
# reach hidden functions and the simulated desktop's controls).
function(zovek_add_host_library host user_suite)
    set(name ZOVEKQt5Manager_AI${host})
    set(version_source ${PROJECT_SOURCE_DIR}/qtmanager/usersuiteversion.cpp)

    zovek_library_objects(objects)
    add_library(${name} SHARED ${version_source} ${objects})
    target_compile_definitions(${name} PRIVATE ZOVEK_AI_USER_SUITE_VERSION=${user_suite})
    target_compile_definitions(${name} PRIVATE ZOVEK_QTMANAGER_BUILD)
    target_link_libraries(${name} PUBLIC zovek_usage)
    set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
    if(NOT WIN32 AND NOT APPLE)
        # Only the three public classes leave the library, not even inline template code.
        target_link_options(${name} PRIVATE -Wl,--no-undefined
            -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    endif()

    set(internal zovek_internal_ai${host})
    add_library(${internal} STATIC ${version_source} ${objects})
    target_compile_definitions(${internal} PRIVATE ZOVEK_AI_USER_SUITE_VERSION=${user_suite})
    target_compile_definitions(${internal} PRIVATE ZOVEK_QTMANAGER_BUILD
        INTERFACE ZOVEK_QTMANAGER_STATIC)
    target_link_libraries(${internal} PUBLIC zovek_usage)
endfunction()

# Compiles QRC into TARGET as a resource collection of format version 1 named NAME. The generated
# source has no static initializer: the library registers and unregisters the bundle itself.
function(zovek_add_resource_bundle name qrc)
    set(raw ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}_raw.cpp)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
    add_custom_command(OUTPUT ${out}
        COMMAND Qt5::rcc --format-version 1 --name ${name} ${qrc} -o ${raw}
        COMMAND ${CMAKE_COMMAND} -DIN=${raw} -DOUT=${out}
                -P ${PROJECT_SOURCE_DIR}/cmake/StripRccInitializer.cmake
        DEPENDS ${qrc} ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/StripRccInitializer.cmake
        COMMENT "Compiling resource bundle ${name}"
        VERBATIM)
    # Generated sources are known only in their own directory: the bundle is an object library
    # of its own that every host library takes in beside zovek_core.
    add_library(zovek_bundle_${name} OBJECT ${out})
    set_target_properties(zovek_bundle_${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(zovek_bundle_${name} PRIVATE Qt5::Core)
    set_property(GLOBAL APPEND PROPERTY ZOVEK_BUNDLE_OBJECT_LIBRARIES zovek_bundle_${name})
endfunction()

function(zovek_library_objects out)
    set(objects $<TARGET_OBJECTS:zovek_core>)
    get_property(bundles GLOBAL PROPERTY ZOVEK_BUNDLE_OBJECT_LIBRARIES)
    foreach(bundle IN LISTS bundles)
        list(APPEND objects $<TARGET_OBJECTS:${bundle}>)
    endforeach()
    set(${out} ${objects} PARENT_SCOPE)
endfunction()
