# Runs cmake/CheckTextFields.cmake on a made-up source tree: every way of
# making or deriving from one of Qt's text control fields outside
# PlainTextField is refused; the guard's own files, pointers, forward
# declarations and the classes' names in other uses pass.
set(tree ${BINARY_DIR}/text-fields-check-tree)
file(REMOVE_RECURSE ${tree})

function(source path text)
    file(WRITE ${tree}/${path} "${text}\n")
endfunction()

source(platform/PlainTextField.h "class PlainTextField : public QPlainTextEdit {")
source(platform/PlainTextField.cpp "PlainTextField::PlainTextField(QWidget *parent) : QPlainTextEdit(parent) {}")
source(editor/form/Made.cpp "    Notes = new QPlainTextEdit(&editor);")
source(app/Derived.h "class Licence : public QTextEdit {")
source(app/Initialized.cpp "Licence::Licence(QWidget *parent)\n    : QTextEdit(parent)")
source(bays/Member.h "    QTextBrowser m_page;")
source(print/Helper.cpp "auto page = std::make_unique<QTextBrowser>(this);")
source(listcontrol/Bare.h "struct Field : QPlainTextEdit {")
source(clipboard/Alike.cpp "class QTextEdit;\nQPlainTextEdit *notes = nullptr;\nconnect(f, &QPlainTextEdit::textChanged, this, g);\nsetLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);\nQPlainTextEdit::keyPressEvent(e);\nconst QTextEdit &shown = *page;\nauto *text = new PlainTextField(this);\n#include <QTextEdit>")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "text fields made past the guard passed the check:\n${output}")
endif()
foreach(refused editor/form/Made.cpp app/Derived.h app/Initialized.cpp bays/Member.h print/Helper.cpp
                listcontrol/Bare.h)
    string(FIND "${output}" "  ${refused}:" at)
    if(at LESS 0)
        message(FATAL_ERROR "${refused} was not refused:\n${output}")
    endif()
endforeach()
foreach(allowed PlainTextField Alike.cpp)
    string(FIND "${output}" "  platform/${allowed}" at_platform)
    string(FIND "${output}" "  clipboard/${allowed}" at_clipboard)
    if(NOT at_platform LESS 0 OR NOT at_clipboard LESS 0)
        message(FATAL_ERROR "${allowed} was refused:\n${output}")
    endif()
endforeach()

file(REMOVE ${tree}/editor/form/Made.cpp ${tree}/app/Derived.h ${tree}/app/Initialized.cpp
     ${tree}/bays/Member.h ${tree}/print/Helper.cpp ${tree}/listcontrol/Bare.h)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "code that makes no text field past the guard was refused:\n${output}")
endif()
file(REMOVE_RECURSE ${tree})
