#include "editor/commands/SelectionCommands.h"

#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/KeyboardState.h"

void SelectionCommands::EnableDisableMenuItems()
{
    ContainerControl1 &e = m_editor;
    // A multi-selection has no single format to show: Merge, Draw and Bold
    // give way to look-alikes that do nothing.
    if (e.shift == 1)
        e.showFormatLookAlikes(true);
    else if (e.shift == 0)
        e.showFormatLookAlikes(false);
}

bool SelectionCommands::CellClick(const StripSide &side, int row, int column, int, int)
{
    ContainerControl1 &e = m_editor;
    // The strips take no focus by themselves (a right press must not move
    // it): a left press gives it. An edit still open ends first, in its own
    // cell.
    e.commitOpenEdits();
    side.strip().setFocus(Qt::MouseFocusReason);
    e.GridSelected = side.number();
    e.mCurrentColumn = column;

    if (KeyboardState::shiftKey()) {
        // The end of a multi-selection; the anchor and the current cell stay.
        e.toRow = row;
        e.toColumn = column;
        e.setSelectionEnd(e.toRow, e.toColumn);
        e.showShiftClickRow(e.toRow);
        e.shift = 1;
        e.EnableDisableMenuItems();
        e.RowsSelected = e.selection().rowsToSelect();
        return false;
    }

    e.chooseCurrentCell(row, column);
    e.setSelectionAnchor(row, column);
    e.clearSelectionEnd();
    e.toRow = 0;
    e.toColumn = 0;
    e.shift = 0;
    e.EnableDisableMenuItems();
    // A coloured column opens the palette, to show or change its colour; a
    // white one leaves the palette as it is.
    const QString code = side.gridText(StripSide::Attribute::Colour, 0, column);
    if (QString::compare(code, QStringLiteral("0"), Qt::CaseInsensitive) > 0) {
        e.pinColourPaletteOpen();
    }
    side.strip().InvalidateCell(-1, -1);
    return false;
}

void SelectionCommands::endMultiSelection()
{
    ContainerControl1 &e = m_editor;
    e.shift = 0;
    // The range was chosen by clicks: the cell right of it becomes current.
    e.chooseCurrentCell(e.rangeRow(), e.selection().endColumn + 1);
    e.clearSelectionEnd();
    e.keepCurrentColumnInStrip();
}
