#include "platform/ListCellEditor.h"

#include <limits>

ListCellEditor::ListCellEditor(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    // A line edit keeps 32767 characters unless told otherwise: a longer
    // cell would come back cut from an edit that never touched its end.
    setMaxLength(std::numeric_limits<int>::max());
}

int ListCellEditor::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void ListCellEditor::setSelStart(int start) { setCursorPosition(qBound(0, start, text().size())); }

void ListCellEditor::setSelLength(int length)
{
    const int start = SelStart();
    setSelection(start, qBound(0, length, text().size() - start));
}
