#include "PopupMenu.h"

#include "core/UnhandledException.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

PopupMenu::PopupMenu(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &PopupMenu::selectionChanged);
}

PopupMenu::~PopupMenu()
{
    // The box's own teardown may change its selection: the holder hears none.
    clearHandlers();
}

void PopupMenu::setListIndex(int index)
{
    if (index == -1 || isRow(index))
        setCurrentIndex(index);
}

void PopupMenu::chooseRow(int index)
{
    if (index != -1 && !isRow(index))
        return;
    if (index == currentIndex())
        selectionChanged();
    else
        setCurrentIndex(index);
}

void PopupMenu::showRow(int index)
{
    if (index != -1 && !isRow(index))
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void PopupMenu::AddRow(const QString &text, const QVariant &tag)
{
    InsertRow(count(), text, tag);
}

void PopupMenu::AddRows(const QStringList &texts)
{
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    addItems(texts);
    setCurrentIndex(selected);
}

void PopupMenu::InsertRow(int row, const QString &text, const QVariant &tag)
{
    // QComboBox selects the first row put into an empty box; the selection
    // stays what it was.
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    const int at = qBound(0, row, count());
    insertItem(at, text, tag);
    setCurrentIndex(selected >= at && selected != -1 ? selected + 1 : selected);
}

void PopupMenu::RemoveRow(int row)
{
    if (!isRow(row))
        return;
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    removeItem(row);
    setCurrentIndex(selected == row ? -1 : (selected > row ? selected - 1 : selected));
}

void PopupMenu::DeleteAllRows()
{
    const QSignalBlocker blocker(this);
    clear();
}

void PopupMenu::setRowTag(int row, const QVariant &tag)
{
    if (isRow(row))
        setItemData(row, tag);
}

void PopupMenu::selectionChanged()
{
    if (m_handlerRunning || !handlers.Change)
        return;
    const QScopedValueRollback running(m_handlerRunning, true);
    // A copy, so that a handler may install another one while it runs. It
    // runs inside Qt's signal delivery: nothing may escape it.
    const std::function<void()> handler = handlers.Change;
    guardEvent(handler);
}
