// The user types dialog's handlers: how the list is painted, moved through
// and edited with the mouse and the keys, and what the buttons do.

#include "bays/UserPatchbays.h"

#include "editor/widgets/PlainList.h"
#include "platform/CellCodes.h"
#include "platform/FieldTextRule.h"
#include "platform/Graphics.h"
#include "platform/KeyCode.h"
#include "project/CellText.h"
#include "project/PatchbayTypes.h"
#include "project/UserBayList.h"

#include <QLineEdit>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int LastColumn = PatchbayTypes::FieldCount - 1;
const QColor CurrentCellColour(0, 128, 255);

} // namespace

// --- The list ---------------------------------------------------------------------------------

void UserPatchbays::GridlistUserBays_Open()
{
    // The rows of a new list, which the list shows as it follows the types.
    m_types.setRows(QList<QStringList>(UserPatchbayRows + 1));
    for (int column = 1; column <= LastColumn; ++column)
        GridlistUserBays->setColumnAlignment(column, Align::Centre);
}

bool UserPatchbays::currentCellExists() const
{
    return mRow >= 0 && mRow < GridlistUserBays->ListCount() && mColumn >= 0 && mColumn <= LastColumn;
}

bool UserPatchbays::GridlistUserBays_KeyDown(const QString &key)
{
    // Escape belongs to the window: it is the Cancel button's key.
    if (KeyCode::is(key, KeyCode::Escape))
        return false;
    // Rows deleted from under the current cell leave it nowhere: the keys
    // then do nothing until a click sets it again.
    if (!currentCellExists())
        return true;

    int r = mRow;
    int c = mColumn;
    if (FieldTextRule::refuseTypedKey(key)) {
        // a comma: refused, with its message
    } else if (KeyCode::is(key, KeyCode::Backspace) || KeyCode::is(key, KeyCode::Delete)) {
        m_types.setCell(mRow, mColumn, QString());
    } else if (KeyCode::is(key, KeyCode::Return)) {
        EditCurrentCell(mRow, mColumn);
    } else if (KeyCode::is(key, KeyCode::Up)) {
        if (mRow == 0)
            return false;
        r = mRow - 1;
    } else if (KeyCode::is(key, KeyCode::Down)) {
        if (mRow == GridlistUserBays->ListCount() - 1)
            return false;
        r = mRow + 1;
    } else if (KeyCode::is(key, KeyCode::Left)) {
        c = std::max(mColumn - 1, 0);
    } else if (KeyCode::is(key, KeyCode::Right)) {
        c = std::min(mColumn + 1, LastColumn);
    }
    GridlistUserBays->InvalidateCell(mRow, mColumn);
    GridlistUserBays->InvalidateCell(r, c);
    mRow = r;
    mColumn = c;
    return true;
}

bool UserPatchbays::GridlistUserBays_CellKeyDown(int, int, const QString &key)
{
    return FieldTextRule::refuseTypedKey(key);
}

void UserPatchbays::GridlistUserBays_CellTextChange(int, int)
{
    // A paste or a drop brings its text past the keys: its line ends are
    // dropped and its commas refused, so that no row of "user.bay" can be
    // split by a name.
    if (auto *field = qobject_cast<QLineEdit *>(GridlistUserBays->ActiveCell()->widget()))
        FieldTextRule::cleanField(field, FieldTextRule::LineEnds::Drop);
}

bool UserPatchbays::GridlistUserBays_CellClick(int row, int column, int, int)
{
    mRow = row;
    mColumn = column;
    GridlistUserBays->InvalidateCell(-1, -1);
    // The list's own click handling follows: the row becomes the selected
    // one, and a cell edited before opens again.
    return false;
}

void UserPatchbays::GridlistUserBays_DoubleClick()
{
    // Only the double-click spares the first row; Return edits it.
    if (mRow == 0 || !currentCellExists())
        return;
    EditCurrentCell(mRow, mColumn);
}

void UserPatchbays::GridlistUserBays_CellAction(int row, int column)
{
    mEditing = false;
    // An edit ended by the list as it follows the types (its row going) is
    // not the user's: nothing is written back. The text goes in trimmed, as
    // reading "user.bay" gives it back, and the cell then shows it so.
    if (!m_followingTypes)
        m_types.setCell(row, column, CellText::trimmed(GridlistUserBays->Cell(row, column)));
    // A cell edited once opens again at a click in its selected row.
    GridlistUserBays->setCellType(row, column, CellTypeCode::Editable);
}

void UserPatchbays::GridlistUserBays_CellGotFocus(int, int)
{
    QWidget *field = GridlistUserBays->ActiveCell()->widget();
    QPalette p = field->palette();
    p.setColor(QPalette::Base, CurrentCellColour);
    field->setPalette(p);
    field->setAutoFillBackground(true);
}

bool UserPatchbays::GridlistUserBays_CellBackgroundPaint(Graphics &g, int row, int column)
{
    g.setForeColor(QColor(242, 242, 242));
    g.FillRect(0, 0, g.Width(), g.Height());
    if (row == mRow && column == mColumn && row < GridlistUserBays->ListCount()) {
        g.setForeColor(CurrentCellColour);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    // The list draws no background and no selection of its own.
    return true;
}

bool UserPatchbays::GridlistUserBays_CellTextPaint(Graphics &g, int, int, int, int)
{
    g.setForeColor(QColor(0, 0, 0));
    return false;
}

// --- Editing ----------------------------------------------------------------------------------

void UserPatchbays::EditCurrentCell(int row, int column)
{
    if (row < 0 || row >= GridlistUserBays->ListCount() || column < 0 || column > LastColumn)
        return;
    GridlistUserBays->EditCell(row, column);
    mEditing = true;
    mRow = row;
    mColumn = column;
}

void UserPatchbays::SetCurrentRow()
{
    mRow = GridlistUserBays->ListCount() - 1;
    if (mRow < 0)
        return;
    GridlistUserBays->EditCell(mRow, PatchbayTypes::Name);
    mEditing = true;
}

// --- Buttons ----------------------------------------------------------------------------------

void UserPatchbays::BottonNew_Action()
{
    GridlistUserBays->CommitEdit();
    m_types.appendRow();
    mRow = GridlistUserBays->ListCount() - 1;
    mColumn = 0;
    GridlistUserBays->InvalidateCell(-1, -1);
    EditCurrentCell(mRow, 0);
}

void UserPatchbays::ButtonDelete_Action()
{
    // Without a question; the current cell stays where it is.
    GridlistUserBays->CommitEdit();
    for (int row = GridlistUserBays->ListCount() - 1; row >= 0; --row)
        if (GridlistUserBays->Selected(row))
            m_types.removeRow(row);
}

void UserPatchbays::ButtonCancel_Action()
{
    // The rows stay as edited, a name being typed included, until the list
    // is next read from "user.bay".
    GridlistUserBays->CommitEdit();
    hide();
    m_types.keepEdits();
}

void UserPatchbays::ButtonOK_Action()
{
    // A name still being typed is saved with the rest.
    GridlistUserBays->CommitEdit();
    if (SaveUserBays())
        hide();
}

void UserPatchbays::ButtonImport_Action()
{
    GridlistUserBays->CommitEdit();
    Import();
}
