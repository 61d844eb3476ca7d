#include "editor/commands/EditingCommands.h"

#include "editor/form/ContainerControl1.h"

#include "core/TextNumber.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/CellCodes.h"
#include "platform/FieldTextRule.h"
#include "platform/KeyCode.h"
#include "platform/KeyboardState.h"
#include "project/CellText.h"
#include "project/LabelGeometry.h"
#include "project/ValueGrid.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

using ListboxModule::ListboxMergable;

namespace {

// A merge span of the value grid as a width in columns: a text that is no
// number, and any span below 1 (a damaged file), count as 0.
qint64 spanWidth(const QString &span)
{
    return std::max(0, LabelGeometry::whole(TextNumber::toNumber(span)));
}

} // namespace

// --- Opening and committing an edit -------------------------------------------------------------

void EditingCommands::EditCurrentCell(int row, int column)
{
    ContainerControl1 &e = m_editor;
    const std::optional<StripSide> side = e.selectedSide();
    if (!side || !side->hasCell(row, column))
        return;
    ListboxMergable &strip = side->strip();
    strip.setCellType(row, column, CellTypeCode::Editable);
    strip.EditCell(row, column);
    TextEdit *editor = strip.ActiveCell();
    // A label is one line; Option+Return still puts a line end into it.
    if (editor)
        editor->setMultiLine(false);
    e.mEditing = true;
    e.chooseCurrentCell(row, column);
    if (editor)
        editor->setSelStart(int(editor->Text().size()));
}

void EditingCommands::CommitCell()
{
    ContainerControl1 &e = m_editor;
    const std::optional<StripSide> side = e.selectedSide();
    const std::optional<CellPosition> cell = side ? e.currentCellIn(*side) : std::nullopt;
    if (!cell) {
        e.TempFileUndoMethod();
        return;
    }
    commitCell(*side, cell->row, cell->column);
}

void EditingCommands::commitCell(const StripSide &side, int row, int column)
{
    ContainerControl1 &e = m_editor;
    const ListboxMergable &strip = side.strip();
    // A covered column of a merged label stands for the label: its text
    // lives at the label's first column, which a recall reads.
    const int top = strip.CellTop(row, column);
    const int left = strip.CellLeft(row, column);
    e.TempFileUndoMethod();
    // The grid keeps the label without blanks at its ends, and the strip
    // shows it so at once, as it would after the file is opened again.
    if (side.storeStripText(top, left))
        side.showGridText(top, left);
    e.TitleUnsavedChanges();
}

void EditingCommands::DoubleClick(const StripSide &)
{
    ContainerControl1 &e = m_editor;
    // The clicks have made the cell current, in the strip clicked.
    if (const std::optional<CellPosition> cell = e.currentCell())
        e.EditCurrentCell(cell->row, cell->column);
}

void EditingCommands::CellLostFocus(const StripSide &side, int row, int column)
{
    const ListboxMergable &strip = side.strip();
    if (!side.hasCell(row, column))
        return;
    // The cell where the edit began, whatever the current cell is by now.
    const int top = strip.CellTop(row, column);
    const int left = strip.CellLeft(row, column);
    // Exactly: a change of case alone is a change too. Blanks added at the
    // label's ends are no change, since the label keeps no blanks there: the
    // strip only drops them.
    const QString typed = side.stripText(top, left);
    const QString kept = CellText::trimmed(typed);
    if (kept != side.gridText(StripSide::Attribute::Text, top, left))
        commitCell(side, top, left);
    else if (kept != typed)
        side.showGridText(top, left);
}

// --- Keys inside an edit ------------------------------------------------------------------------

bool EditingCommands::CellKeyDown(const StripSide &side, int, int, const QString &key)
{
    ContainerControl1 &e = m_editor;
    if (FieldTextRule::refusesKey(key)) {
        FieldTextRule::showCommaMessageAfterEvent();
        e.TitleUnsavedChanges();
        return true;
    }
    if (KeyCode::is(key, KeyCode::Tab)) {
        // The edit ends in its own cell; then Tab moves as it does with no
        // edit open: past the whole label, so that the next label typed
        // never lands in this one.
        ListboxMergable &strip = side.strip();
        strip.setFocus(Qt::TabFocusReason);
        strip.CommitEdit();
        return KeyDown(side, key);
    }
    e.TitleUnsavedChanges();
    return false;
}

bool EditingCommands::CellClipboardKey(const StripSide &, QKeySequence::StandardKey command)
{
    // A label's edit has no clipboard of its own: Copy and Paste end the
    // edit and act on its label, whichever window is active. The editor has
    // no Cut, so that key does nothing.
    ContainerControl1 &e = m_editor;
    if (command == QKeySequence::Copy)
        e.Copy();
    else if (command == QKeySequence::Paste)
        e.Paste();
    return true;
}

void EditingCommands::CellTextChange(const StripSide &side, int, int)
{
    TextEdit *editor = side.strip().ActiveCell();
    if (!editor || !editor->Visible())
        return;
    // A merged label's field keeps its line ends and tabs: Option+Return and
    // Option+Tab put them there. The one-line cell editor makes them blanks.
    const bool field = editor->widget() == &side.editField();
    QString text = editor->Text();
    if (!field)
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const FieldTextRule::Cleaned cleaned = FieldTextRule::clean(
        text, editor->SelStart(), field ? FieldTextRule::LineEnds::Keep : FieldTextRule::LineEnds::Space);
    if (cleaned.text != editor->Text()) {
        const QSignalBlocker quiet(editor->widget());
        editor->setText(cleaned.text);
        editor->setSelStart(cleaned.cursor);
    }
    if (cleaned.commaTakenOut)
        FieldTextRule::showCommaMessageAfterEvent();
}

bool EditingCommands::EditFieldKeyDown(const StripSide &, const QString &)
{
    // The field's own handling follows: Esc, Option+Return, Option+Tab, and
    // the strip's key filter for every other key.
    return false;
}

// --- Keys in a strip ---------------------------------------------------------------------------

bool EditingCommands::KeyDown(const StripSide &side, const QString &key)
{
    ContainerControl1 &e = m_editor;
    ListboxMergable &strip = side.strip();
    // With no current cell, a navigation key starts one past the strip's
    // end, in the row where the paste that left none ended; every other key
    // finds no cell to act on.
    const CellPosition last = e.lastChosenCell();
    const int row = last.row;
    const int column = e.hasCurrentCell() ? last.column : strip.ColumnCount();
    const std::optional<CellPosition> current = e.currentCellIn(side);
    int newRow = row;
    int newColumn = column;
    bool navigated = false;
    const int rangeShown = e.shift;
    e.shift = 0;
    e.EnableDisableMenuItems();

    // A letter held with Ctrl, Alt or Meta is a command whose menu item is
    // disabled just now (Qt then hands the key on), never text for the label.
    const bool commandHeld = KeyboardState::anyHeld(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Any character a label may hold starts it: punctuation, a space, a
    // letter of any script. The comma alone is refused, as in the open edit.
    const bool typing = !commandHeld && KeyCode::isTypedCharacter(key);
    const bool comma = typing && FieldTextRule::refusesKey(key);
    const bool character = typing && !comma;

    if (KeyCode::is(key, KeyCode::Tab) || KeyCode::is(key, KeyCode::Right)) {
        newColumn = columnRightOf(side, row, column);
        navigated = true;
    } else if (KeyCode::is(key, KeyCode::Left)) {
        if (column <= 0)
            return false;
        newColumn = blockStart(side, row, column - 1, column - 1);
        navigated = true;
    } else if (KeyCode::is(key, KeyCode::Up) || KeyCode::is(key, KeyCode::Down)) {
        newRow = moveVertically(side, row, KeyCode::is(key, KeyCode::Up), newColumn);
        navigated = true;
    } else if (KeyCode::is(key, KeyCode::Delete)) {
        // The range shown as the key came is the one it empties; the key
        // ends it all the same.
        const QScopedValueRollback shown(e.shift, rangeShown);
        e.Delete();
    } else if (current && comma) {
        FieldTextRule::showCommaMessageAfterEvent();
    } else if (current && (KeyCode::is(key, KeyCode::Backspace) || KeyCode::is(key, KeyCode::Return) || character)) {
        // On a covered column the key acts on the label's first column.
        newColumn = strip.CellLeft(current->row, current->column);
        if (KeyCode::is(key, KeyCode::Backspace)) {
            strip.setCell(current->row, newColumn, QString());
            commitCell(side, current->row, newColumn);
        } else {
            // The character keeps the case it was typed in (Shift or Caps
            // Lock), as the rest of the label typed into the open edit does.
            if (character)
                strip.setCell(current->row, newColumn, key);
            e.EditCurrentCell(current->row, newColumn);
        }
    }

    strip.InvalidateCell(-1, -1);
    if (navigated || e.hasCurrentCell())
        e.chooseCurrentCell(newRow, std::clamp(newColumn, 0, std::max(0, strip.ColumnCount() - 1)));
    return true;
}

int EditingCommands::columnRightOf(const StripSide &side, int row, int column) const
{
    qint64 next = column;
    const QString span = side.gridText(StripSide::Attribute::Span, row, column);
    // From a label's first column, past the label.
    if (!span.isEmpty())
        next = column + spanWidth(span) - 1;
    ++next;
    return int(std::clamp<qint64>(next, 0, std::max(0, side.strip().ColumnCount() - 1)));
}

int EditingCommands::blockStart(const StripSide &side, int row, int probe, int column) const
{
    // Only the nearest span at or left of the probe column counts.
    for (int n = std::min(probe, ValueGrid::ColumnTotal - 1); n >= 0; --n) {
        const QString span = side.gridText(StripSide::Attribute::Span, row, n);
        if (span.isEmpty())
            continue;
        return n + spanWidth(span) > probe ? n : column;
    }
    return column;
}

int EditingCommands::moveVertically(const StripSide &side, int fromRow, bool up, int &newColumn)
{
    ContainerControl1 &e = m_editor;
    const int column = newColumn;
    // The upper strip never passes the cursor upwards, the lower one never
    // downwards; between them the focus goes with it.
    const bool upper = side.number() == 1;
    const bool handOver = upper ? !up && fromRow == 1 : up && fromRow == 0;
    if (!handOver) {
        const int row = up ? 0 : 1;
        // Into the lower row of the upper strip, or the upper row of the
        // lower strip, the column stays as it is.
        if (upper != up)
            return row;
        newColumn = blockStart(side, row, column, newColumn);
        return row;
    }
    const StripSide target = e.side(upper ? 2 : 1);
    target.strip().setFocus(Qt::OtherFocusReason);
    e.GridSelected = target.number();
    const int row = upper ? 0 : 1;
    target.strip().InvalidateCell(-1, -1);
    newColumn = blockStart(target, row, column, newColumn);
    return row;
}
