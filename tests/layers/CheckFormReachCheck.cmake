# Runs cmake/CheckFormReach.cmake on a made-up source tree: a control of the
# form named in a command, a painter or the print layer is refused; StripSide,
# SheetInput, the form itself and look-alike names pass.
set(tree ${BINARY_DIR}/form-reach-check-tree)
file(REMOVE_RECURSE ${tree})

function(source path text)
    file(WRITE ${tree}/${path} "${text}\n")
endfunction()

source(editor/form/ToolbarControls.h "struct ToolbarControls {\n    QLineEdit *TextFieldWidth = nullptr;\n    PopupMenu *ComboFontSize;\n    QTimer *KeyTimer = nullptr;\n    PlainTextField *TextNotes = nullptr;\n};")
source(editor/form/ContainerControl1.cpp "void f() { TextFieldWidth->setText(QString()); }")
source(editor/commands/Arrow.cpp "double w = TextNumber::toNumber(e.TextFieldWidth->text());")
source(editor/commands/Dot.cpp "int r = m_editor.toolbar().ComboFontSize.ListIndex();")
source(editor/strips/Painter.cpp "  e.ComboFontSize->showRow(-1);")
source(print/Renderer.cpp "editor.TextFieldWidth->text();")
source(editor/commands/Notes.cpp "QString notes = e.TextNotes->toPlainText();")
source(editor/strips/StripSide.cpp "e.TextFieldWidth->text();")
source(print/SheetInput.cpp "e.TextFieldWidth->text();")
source(editor/commands/Alike.cpp "e.TextFieldWidthText(); e.KeyTimer->start(); int ComboFontSize = 0; spacing().TextFieldWidths;")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "reaches into the form passed the check:\n${output}")
endif()
foreach(refused editor/commands/Arrow.cpp editor/commands/Dot.cpp editor/strips/Painter.cpp print/Renderer.cpp
                editor/commands/Notes.cpp)
    string(FIND "${output}" "  ${refused}:" at)
    if(at LESS 0)
        message(FATAL_ERROR "${refused} was not refused:\n${output}")
    endif()
endforeach()
foreach(allowed StripSide.cpp SheetInput.cpp ContainerControl1.cpp Alike.cpp)
    string(FIND "${output}" "${allowed}" at)
    if(NOT at LESS 0)
        message(FATAL_ERROR "${allowed} was refused:\n${output}")
    endif()
endforeach()

file(REMOVE ${tree}/editor/commands/Arrow.cpp ${tree}/editor/commands/Dot.cpp
     ${tree}/editor/strips/Painter.cpp ${tree}/print/Renderer.cpp ${tree}/editor/commands/Notes.cpp)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "code that names no control was refused:\n${output}")
endif()
file(REMOVE_RECURSE ${tree})
