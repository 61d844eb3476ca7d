cmake_minimum_required(VERSION 3.25)
# Fails when code makes or derives from one of Qt's text control fields
# (QPlainTextEdit, QTextEdit, QTextBrowser) anywhere but in PlainTextField,
# the one field of that kind every multi-line text field is built on. The
# Qt here crashes on a paste from a clipboard that nobody owns; the guard
# against it lives in PlainTextField, so a field that passes it by is
# refused at build time.
#
# Refused, in every .h and .cpp below SOURCE_DIR:
#   new QTextEdit(...)            a field made on the heap
#   QTextEdit field(...);         a field as a variable or member
#   make_unique<QTextEdit>(...)   a field made by a helper
#   class X : public QTextEdit    a class derived from one
#   X() : QTextEdit(parent)       a base constructed in an initializer
# Pointers, references, forward declarations and the classes' own names
# (QPlainTextEdit::WidgetWidth, &QPlainTextEdit::textChanged) pass.
set(exempt platform/PlainTextField.h platform/PlainTextField.cpp)

set(types "QPlainTextEdit|QTextEdit|QTextBrowser")
set(named "(::)?(${types})")
set(patterns
    "(^|[^A-Za-z0-9_])new[ \t]+${named}([^A-Za-z0-9_:]|$)"
    "(^|[^A-Za-z0-9_:])(${types})[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[;({=]"
    "make_(unique|shared)<[ \t]*${named}[ \t]*>"
    "(public|protected|private|virtual)[ \t]+${named}([^A-Za-z0-9_:]|$)"
    "[:,][ \t]*${named}[ \t]*[({]")

set(violations "")
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file IN LISTS files)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    if(shown IN_LIST exempt)
        continue()
    endif()
    file(STRINGS ${file} lines REGEX "(${types})")
    foreach(line IN LISTS lines)
        foreach(pattern IN LISTS patterns)
            if(line MATCHES "${pattern}")
                string(STRIP "${line}" line)
                string(APPEND violations "  ${shown}: ${line}\n")
                break()
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "A text field passes by PlainTextField, the guard against Qt's crash on a paste "
                        "from an empty clipboard; build it on platform/PlainTextField.h:\n${violations}")
endif()
