# Installs the built program into a staging folder below the build tree
# (DESTDIR) and checks that the program, its desktop entry and the MIME type
# of label files land where a desktop looks for them. Never installs into the
# system itself.
set(stage ${BINARY_DIR}/install-check)
file(REMOVE_RECURSE ${stage})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
            ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix /usr
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${output}")
endif()

foreach(file bin/ombix share/applications/ombix.desktop share/mime/packages/ombix.xml)
    if(NOT EXISTS ${stage}/usr/${file})
        message(FATAL_ERROR "not installed: /usr/${file}")
    endif()
endforeach()

file(READ ${stage}/usr/share/applications/ombix.desktop desktop)
foreach(line "Exec=ombix %F" "MimeType=application/x-ombix-label;" "Type=Application")
    string(FIND "${desktop}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "desktop entry lacks \"${line}\"")
    endif()
endforeach()
file(READ ${stage}/usr/share/mime/packages/ombix.xml mime)
foreach(part "type=\"application/x-ombix-label\"" "<comment>Label File</comment>" "pattern=\"*.lbl\"")
    string(FIND "${mime}" "${part}" at)
    if(at LESS 0)
        message(FATAL_ERROR "MIME type lacks ${part}")
    endif()
endforeach()

find_program(validate desktop-file-validate)
if(validate)
    execute_process(COMMAND ${validate} ${stage}/usr/share/applications/ombix.desktop
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "desktop entry not valid: ${output}")
    endif()
endif()
file(REMOVE_RECURSE ${stage})
