#include "platform/ListCellEditor.h"

ListCellEditor::ListCellEditor(QWidget *parent) : QLineEdit(parent) { setFrame(false); }

int ListCellEditor::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void ListCellEditor::setSelStart(int start) { setCursorPosition(qBound(0, start, text().size())); }

void ListCellEditor::setSelLength(int length)
{
    const int start = SelStart();
    setSelection(start, qBound(0, length, text().size() - start));
}
