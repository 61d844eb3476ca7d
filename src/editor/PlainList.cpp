/*
 * Hands the base list's cell-background and cell-text painting to the holder's handlers. A handler
 * that is unset counts as False, so the list draws that cell itself.
 */
#include "editor/PlainList.h"

PlainList::PlainList(QWidget *parent)
    : Listbox(parent, std::make_unique<Handlers>()), handlers(static_cast<Handlers &>(Listbox::handlers))
{
}

PlainList::~PlainList() { handlers.clear(); }

bool PlainList::onCellBackgroundPaint(Graphics &g, int row, int column)
{
    return handlers.CellBackgroundPaint && handlers.CellBackgroundPaint(g, row, column);
}

bool PlainList::onCellTextPaint(Graphics &g, int row, int column, int x, int y)
{
    return handlers.CellTextPaint && handlers.CellTextPaint(g, row, column, x, y);
}
