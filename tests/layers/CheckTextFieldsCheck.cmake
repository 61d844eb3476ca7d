# Runs cmake/CheckTextFields.cmake on a made-up source tree: every mention
# of one of Qt's text control fields outside PlainTextField is refused,
# however it is spelt; the guard's own files, comments and names that only
# contain those names pass. Then, given PROGRAM_BINARY_DIR, builds the
# program's target alone there and sees the checks run with it.
set(tree ${BINARY_DIR}/text-fields-check-tree)
file(REMOVE_RECURSE ${tree})

function(source path text)
    file(WRITE ${tree}/${path} "${text}\n")
endfunction()

source(platform/PlainTextField.h "#include <QPlainTextEdit>\nclass PlainTextField : public QPlainTextEdit {")
source(platform/PlainTextField.cpp "PlainTextField::PlainTextField(QWidget *parent) : QPlainTextEdit(parent) {}")
# Each of these makes, derives from or reaches one of the fields.
set(paths "")
function(refused path text)
    source(${path} "${text}")
    set(paths ${paths} ${path} PARENT_SCOPE)
endfunction()

refused(editor/form/Made.cpp "    Notes = new QPlainTextEdit(&editor);")
refused(editor/form/SplitNew.cpp "    Notes = new\n        QTextEdit(&editor);")
refused(app/Derived.h "class Licence : public QTextEdit {")
refused(app/BraceBelow.h "struct Licence : QPlainTextEdit\n{")
refused(app/Initialized.cpp "Licence::Licence(QWidget *parent)\n    : QTextEdit(parent)")
refused(bays/Member.h "    QTextBrowser m_page;")
refused(bays/Alias.h "using Field = QPlainTextEdit;")
refused(print/Helper.cpp "auto page = std::make_unique<QTextBrowser>(this);")
refused(print/Factory.cpp "auto *page = createWidget<QTextEdit>(this);")
refused(print/Made.cpp "auto field = make<QTextEdit>();")
refused(listcontrol/Bare.h "struct Field : QPlainTextEdit {")
refused(listcontrol/Pointer.h "QPlainTextEdit *notes = nullptr;")
refused(listcontrol/Included.cpp "#include <QTextEdit>")
refused(listcontrol/Joined.cpp "auto *notes = new QPlain\\\nTextEdit(this);")
refused(clipboard/ByName.cpp "QMetaType::fromName(\"QTextBrowser\").create();")
refused(clipboard/AfterSlashes.cpp "const QString site = QStringLiteral(\"https://example.org\"); new QTextEdit;")
refused(clipboard/AfterComment.cpp "/* a comment */ QTextEdit field;")
# Comments, and names that only contain the fields' names, pass.
source(clipboard/Alike.cpp
       "// QTextEdit in a comment\n/* QPlainTextEdit\n   QTextBrowser */\nauto *text = new PlainTextField(this);\nsetLineWrapMode(PlainTextField::WidgetWidth);\nQTextEditHistory history;\nconst char *s = \"a//b\"; // QTextEdit\nconst char quote = '\"'; // QTextBrowser\"")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "text fields made past the guard passed the check:\n${output}")
endif()
foreach(path IN LISTS paths)
    string(FIND "${output}" "  ${path}:" at)
    if(at LESS 0)
        message(FATAL_ERROR "${path} was not refused:\n${output}")
    endif()
endforeach()
foreach(allowed platform/PlainTextField.h platform/PlainTextField.cpp clipboard/Alike.cpp)
    string(FIND "${output}" "  ${allowed}" at)
    if(NOT at LESS 0)
        message(FATAL_ERROR "${allowed} was refused:\n${output}")
    endif()
endforeach()

foreach(path IN LISTS paths)
    file(REMOVE ${tree}/${path})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "code that names no field but PlainTextField was refused:\n${output}")
endif()
file(REMOVE_RECURSE ${tree})

# The program's target built alone runs the build's checks before it.
if(DEFINED PROGRAM_BINARY_DIR)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${PROGRAM_BINARY_DIR} --target ombix
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the program did not build:\n${output}")
    endif()
    foreach(comment "Checking that every text field is built on PlainTextField"
                    "Checking include directions between layers" "Checking that only the form names its controls")
        string(FIND "${output}" "${comment}" at)
        if(at LESS 0)
            message(FATAL_ERROR "building the program alone did not run \"${comment}\":\n${output}")
        endif()
    endforeach()
endif()
