cmake_minimum_required(VERSION 3.25)
# Fails when code below SOURCE_DIR names one of Qt's text control fields
# (QPlainTextEdit, QTextEdit, QTextBrowser) anywhere but in PlainTextField,
# the one field of that kind every multi-line text field is built on. The
# Qt here crashes on a paste from a clipboard that nobody owns; the guard
# against it lives in PlainTextField, so a field that passes it by is
# refused at build time.
#
# A field can be made or derived in too many spellings to tell them from a
# harmless pointer (an alias, a template's argument, `new` on a line of its
# own, a base whose brace is on the next line), so any mention of the names
# outside a comment is refused: in code, an include or a string. The rest
# of the program names PlainTextField, which has all of theirs
# (PlainTextField::WidgetWidth, &PlainTextField::textChanged). Lines joined
# by a backslash count as one. A name the preprocessor pastes together
# from pieces is beyond any such check.
set(exempt platform/PlainTextField.h platform/PlainTextField.cpp)

set(types "QPlainTextEdit|QTextEdit|QTextBrowser")
set(mention "(^|[^A-Za-z0-9_])(${types})([^A-Za-z0-9_]|$)")

# The text of the code with its comments taken out; a comment over several
# lines leaves its line ends, so the lines stay as they were. Strings and
# character literals are read as such, so that a "//" in one starts no
# comment.
function(code_without_comments text out)
    set(code "")
    while(NOT text STREQUAL "")
        set(kept "")
        if(text MATCHES "^[^\"'/R]+")
            set(kept "${CMAKE_MATCH_0}")
            set(taken "${CMAKE_MATCH_0}")
        elseif(text MATCHES "^//[^\n]*")
            set(taken "${CMAKE_MATCH_0}")
        elseif(text MATCHES "^/\\*([^*]|\\*+[^*/])*\\*+/")
            set(taken "${CMAKE_MATCH_0}")
            string(REGEX REPLACE "[^\n]" "" kept "${taken}")
        elseif(text MATCHES "^/\\*")
            # A comment that never ends runs to the end of the file.
            break()
        elseif(text MATCHES "^R\"([^()\\\\ \t\n]*)\\(")
            string(FIND "${text}" ")${CMAKE_MATCH_1}\"" end)
            if(end LESS 0)
                set(kept "${text}")
                set(taken "${text}")
            else()
                string(LENGTH ")${CMAKE_MATCH_1}\"" closing)
                math(EXPR end "${end} + ${closing}")
                string(SUBSTRING "${text}" 0 ${end} taken)
                set(kept "${taken}")
            endif()
        elseif(text MATCHES "^\"(\\\\.|[^\"\\\\\n])*\"")
            set(kept "${CMAKE_MATCH_0}")
            set(taken "${CMAKE_MATCH_0}")
        elseif(text MATCHES "^'(\\\\.|[^'\\\\\n])*'")
            set(kept "${CMAKE_MATCH_0}")
            set(taken "${CMAKE_MATCH_0}")
        else()
            string(SUBSTRING "${text}" 0 1 taken)
            set(kept "${taken}")
        endif()
        string(APPEND code "${kept}")
        string(LENGTH "${taken}" length)
        string(SUBSTRING "${text}" ${length} -1 text)
    endwhile()
    set(${out} "${code}" PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE files ${SOURCE_DIR}/*)
foreach(file IN LISTS files)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    get_filename_component(name ${file} NAME)
    if(shown IN_LIST exempt OR name STREQUAL "CMakeLists.txt" OR name MATCHES "\\.cmake$")
        continue()
    endif()
    file(READ ${file} text)
    string(REGEX REPLACE "\\\\\r?\n" "" text "${text}")
    if(NOT text MATCHES "${types}")
        continue()
    endif()
    code_without_comments("${text}" code)
    if(NOT code MATCHES "${mention}")
        continue()
    endif()
    while(NOT code STREQUAL "")
        string(FIND "${code}" "\n" end)
        if(end LESS 0)
            set(line "${code}")
            set(code "")
        else()
            string(SUBSTRING "${code}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${code}" ${end} -1 code)
        endif()
        if(line MATCHES "${mention}")
            string(STRIP "${line}" line)
            string(APPEND violations "  ${shown}: ${line}\n")
        endif()
    endwhile()
endforeach()

if(violations)
    message(FATAL_ERROR "A text field passes by PlainTextField, the guard against Qt's crash on a paste "
                        "from an empty clipboard; name PlainTextField (platform/PlainTextField.h) instead:\n"
                        "${violations}")
endif()
