cmake_minimum_required(VERSION 3.25)
# Fails when a file under src/ includes a header of a layer it may not use.
# Each layer may include itself and the layers listed for it. An include
# names its layer by its first folder, in quotes or angle brackets
# ("editor/X.h", <editor/X.h>); one that starts with ./ or ../ names the
# layer of the folder it leads to from the including file ("../editor/X.h").
# Files in a layer's subfolders are checked as the layer's own.
set(allowed_core        core)
set(allowed_project     core project)
set(allowed_platform    core project platform)
set(allowed_listcontrol core project platform listcontrol)
set(allowed_editor      core project platform listcontrol editor)
set(allowed_bays        core project platform listcontrol editor bays)
set(allowed_print       core project platform listcontrol editor print)
set(allowed_clipboard   core project platform listcontrol editor clipboard)
set(allowed_app         core project platform listcontrol editor bays print clipboard app)
set(layers core project platform listcontrol editor bays print clipboard app)

set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")

set(violations "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "${include_line}")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "${include_line}.*$" "\\1" included "${line}")
            if(included MATCHES "^\\.\\.?/")
                # A relative path: the layer of the folder it leads to.
                get_filename_component(folder ${file} DIRECTORY)
                cmake_path(SET resolved NORMALIZE "${folder}/${included}")
                cmake_path(IS_PREFIX SOURCE_DIR "${resolved}" NORMALIZE inside)
                if(NOT inside)
                    continue()
                endif()
                file(RELATIVE_PATH included ${SOURCE_DIR} ${resolved})
            endif()
            if(NOT included MATCHES "^([^/]+)/")
                continue()
            endif()
            set(target ${CMAKE_MATCH_1})
            if(NOT target IN_LIST allowed_${layer} AND target IN_LIST layers)
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                string(APPEND violations "  ${shown}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "A layer includes a header of a layer above it:\n${violations}")
endif()
