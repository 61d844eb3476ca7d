#pragma once

#include "OpenedEditorTest.h"

#include "editor/strips/StripSide.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/TextEdit.h"

#include <QLineEdit>
#include <QStringList>

// The base of tests that run the label commands on the shown patchbay: the
// strips' geometry, the grid's cells by attribute, the current cell and the
// multi-selection set as the clicks set them.
class StripCommandTest : public OpenedEditorTest {
protected:
    using Attribute = StripSide::Attribute;

    ContainerControl1 &e() { return *m_editor; }

    // The spacing fields applied to the strips (Points 48 unless given).
    void layout(const QString &gaps, const QString &points = QStringLiteral("48"))
    {
        e().TextFieldPoints->setText(points);
        e().TextFieldGaps->setText(gaps);
        e().LabelLayoutTOValueWindow();
    }

    QString grid(Attribute attribute, int strip, int row, int column)
    {
        return e().side(strip).gridText(attribute, row, column);
    }
    void setGrid(Attribute attribute, int strip, int row, int column, const QString &text)
    {
        e().document().setCell(e().side(strip).gridRow(attribute, row), column, text);
    }
    // A whole grid row of the shown patchbay, columns 0 to 49.
    QStringList gridRow(Attribute attribute, int strip, int row)
    {
        QStringList texts;
        for (int c = 0; c < ValueGrid::ColumnTotal; ++c)
            texts << grid(attribute, strip, row, c);
        return texts;
    }

    // The strips rebuilt from the grid, and the document clean again, so
    // that a command's own dirty mark shows.
    void recall()
    {
        e().RecallPatchbay();
        e().document().markClean();
    }

    ListboxModule::ListboxMergable &strip(int number) { return e().side(number).strip(); }
    int undoLevel() { return e().document().history().UndoCurrentLevel(); }

    // A plain click's state: the current cell and the selection's anchor.
    void focus(int strip, int row, int column)
    {
        e().GridSelected = strip;
        e().chooseCurrentCell(row, column);
        e().setSelectionAnchor(row, column);
        e().clearSelectionEnd();
        e().shift = 0;
    }
    // An edit opened in a strip cell, with a text typed and not yet
    // committed; editOpen() tells whether it still is.
    bool openEdit(int number, int row, int column, const QString &text)
    {
        e().window()->show();
        if (!QTest::qWaitForWindowExposed(e().window()))
            return false;
        strip(number).setCellType(row, column, CellTypeCode::Editable);
        strip(number).EditCell(row, column);
        TextEdit *field = strip(number).ActiveCell();
        if (!field || !field->Visible())
            return false;
        field->setText(text);
        return true;
    }
    bool editOpen(int number) { return strip(number).ActiveCell() && strip(number).ActiveCell()->Visible(); }

    // A Shift-click's state after focus(): the end of the selection.
    void extendTo(int row, int column)
    {
        e().setSelectionEnd(row, column);
        e().shift = 1;
        e().RowsSelected = e().anchorRowNumber() == row ? 1 : 2;
    }
};
