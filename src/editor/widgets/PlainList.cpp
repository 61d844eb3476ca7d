/*
 * Hands cell painting to the holder's handlers and numbers each paint pass. InvalidateCell reads
 * that number to drop repaint requests made while a paint is under way.
 */
#include "editor/widgets/PlainList.h"

#include <QScopedValueRollback>

PlainList::PlainList(QWidget *parent)
    : Listbox(parent, std::make_unique<Handlers>()), handlers(static_cast<Handlers &>(Listbox::handlers))
{
}

PlainList::~PlainList() { handlers.clear(); }

bool PlainList::onCellBackgroundPaint(Graphics &g, int row, int column)
{
    // With no handler set the answer is False, and the list draws the cell itself.
    return handlers.CellBackgroundPaint && handlers.CellBackgroundPaint(g, row, column);
}

bool PlainList::onCellTextPaint(Graphics &g, int row, int column, int x, int y)
{
    return handlers.CellTextPaint && handlers.CellTextPaint(g, row, column, x, y);
}

void PlainList::InvalidateCell(int row, int column)
{
    if (!isPainting())
        Listbox::InvalidateCell(row, column);
}

void PlainList::paintEvent(QPaintEvent *event)
{
    // The counter is shared by every PlainList, so no two passes get the same number. The rollback
    // puts back the earlier value, 0 outside a paint, when the paint ends.
    static quint64 passes = 0;
    const QScopedValueRollback painting(m_paintPass, ++passes);
    Listbox::paintEvent(event);
}
