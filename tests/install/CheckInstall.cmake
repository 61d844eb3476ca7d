# Installs the built program into a staging folder below the build tree
# (DESTDIR) and checks that the program, its desktop entry, its icon and the
# MIME type of label files land where a desktop looks for them. Never installs into the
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
foreach(line "Exec=ombix %F" "Icon=ombix\n" "MimeType=application/x-ombix-label;" "Type=Application")
    string(FIND "${desktop}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "desktop entry lacks \"${line}\"")
    endif()
endforeach()
# The icon the entry names, as PNG files of their theme folder's size; the
# width and height stand in the PNG heading at bytes 16 to 23.
foreach(side 16 32 48 64 128 256)
    set(icon ${stage}/usr/share/icons/hicolor/${side}x${side}/apps/ombix.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "icon not installed: ${side}x${side}")
    endif()
    file(READ ${icon} signature LIMIT 8 HEX)
    file(READ ${icon} dimensions OFFSET 16 LIMIT 8 HEX)
    math(EXPR expected "${side}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${expected}" 2 -1 expected)
    string(LENGTH "${expected}" digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    string(TOLOWER "${zeros}${expected}${zeros}${expected}" expected)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL expected)
        message(FATAL_ERROR "icon ${side}x${side} is not a ${side} x ${side} PNG (${signature}, ${dimensions})")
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
