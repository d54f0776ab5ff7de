# Writes the gallery's screenshot set at ratios 1 and 2 into WORK and compares it with REFERENCE
# (pixel for pixel, diff images in WORK/diff), or with UPDATE=ON makes it the new reference.
# Inputs: GALLERY, COMPARE, REFERENCE, WORK, FONTCONFIG, UPDATE.
foreach(ratio 1 2)
    set(folder ${WORK}/ratio${ratio})
    file(REMOVE_RECURSE ${folder})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=${FONTCONFIG}
                ${GALLERY} --output ${folder} --ratio ${ratio}
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the gallery failed at ratio ${ratio}: ${errors}")
    endif()
endforeach()

if(UPDATE)
    foreach(ratio 1 2)
        file(REMOVE_RECURSE ${REFERENCE}/ratio${ratio})
        file(MAKE_DIRECTORY ${REFERENCE}/ratio${ratio})
        file(GLOB shots ${WORK}/ratio${ratio}/*.png)
        file(COPY ${shots} DESTINATION ${REFERENCE}/ratio${ratio})
    endforeach()
    message(STATUS "reference screenshots rewritten in ${REFERENCE}")
    return()
endif()

set(failed FALSE)
foreach(ratio 1 2)
    file(REMOVE_RECURSE ${WORK}/diff/ratio${ratio})
    execute_process(COMMAND ${COMPARE} ${REFERENCE}/ratio${ratio} ${WORK}/ratio${ratio}
                            ${WORK}/diff/ratio${ratio}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        set(failed TRUE)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "screenshots differ from the references; if the change is meant, run "
        "tools/update-screenshots.sh and commit the new references")
endif()
