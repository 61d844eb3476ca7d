cmake_minimum_required(VERSION 3.25)
# Fails when code outside the editor's form reaches one of the form's
# controls by name (`e.TextFieldWidth->text()`, `editor.GridList->Cell(...)`).
# Commands change the document and the strips through StripSide and the
# form's typed calls; the print layer reads the editor once, in SheetInput.
#
# The control names are read from the form's headers: every pointer member
# of a widget class declared in src/editor/form/*.h. A file is refused when
# one of its lines names such a member after "." or "->".
#
# Checked: src/editor/commands/, src/editor/strips/ but StripSide itself, and
# src/print/ but SheetInput, its one reader of the editor.
set(form_dir ${SOURCE_DIR}/editor/form)
set(checked_dirs editor/commands editor/strips print)
set(exempt editor/strips/StripSide.h editor/strips/StripSide.cpp print/SheetInput.h print/SheetInput.cpp)

# "    PopupMenu *PatchbayInventoryCombo = nullptr;" declares a control.
set(control_line "^[ \t]+([A-Za-z_:]+)[ \t]*\\*[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*(=[ \t]*nullptr)?[ \t]*;")
set(widget_types
    PictureButton QLabel Canvas QLineEdit PopupMenu QPushButton QFrame PlainList RecentFilesList
    QPlainTextEdit PlainTextField QCheckBox Listbox ListboxMergable MergedLBEF
    ListboxModule::ListboxMergable ListboxModule::MergedLBEF)

set(controls "")
file(GLOB form_headers ${form_dir}/*.h)
foreach(header IN LISTS form_headers)
    file(STRINGS ${header} lines REGEX "${control_line}")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "${control_line}" _ "${line}")
        if(CMAKE_MATCH_1 IN_LIST widget_types)
            list(APPEND controls ${CMAKE_MATCH_2})
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES controls)
if(NOT controls)
    message(FATAL_ERROR "No form control was found in ${form_dir}: the check would pass anything.")
endif()
list(JOIN controls "|" names)
set(reach "(\\.|->)(${names})([^A-Za-z0-9_]|$)")

set(violations "")
foreach(dir IN LISTS checked_dirs)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        if(shown IN_LIST exempt)
            continue()
        endif()
        file(STRINGS ${file} hits REGEX "${reach}")
        foreach(line IN LISTS hits)
            string(STRIP "${line}" line)
            string(APPEND violations "  ${shown}: ${line}\n")
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Code outside the form names a form control; use StripSide or the form's typed calls:\n${violations}")
endif()
