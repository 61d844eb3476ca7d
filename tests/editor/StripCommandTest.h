#pragma once

#include "OpenedEditorTest.h"

#include "editor/strips/StripSide.h"
#include "listcontrol/ListboxMergable.h"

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
        e().mRow = row;
        e().mColumn = column;
        e().setSelectionAnchor(row, column);
        e().clearSelectionEnd();
        e().shift = 0;
    }
    // A Shift-click's state after focus(): the end of the selection.
    void extendTo(int row, int column)
    {
        e().setSelectionEnd(row, column);
        e().shift = 1;
        e().RowsSelected = e().anchorRowNumber() == row ? 1 : 2;
    }
};
