#include "PopupMenu.h"

#include "core/UnhandledException.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

PopupMenu::PopupMenu(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &PopupMenu::selectionChanged);
}

// QComboBox hands a new font to its list window at once, building that
// window (a list view in a window of its own) when there is none yet. While
// the form is being built there is no need: the list window, once made,
// takes the pop-up's font as its child. Most lists are never opened, and
// start-up builds many pop-ups.
void PopupMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && !testAttribute(Qt::WA_WState_Polished) && !isEditable()
        && !hasListWindow()) {
        QWidget::changeEvent(event);
        updateGeometry();
        return;
    }
    QComboBox::changeEvent(event);
}

bool PopupMenu::hasListWindow() const
{
    return findChild<QAbstractItemView *>() != nullptr;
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

void PopupMenu::replaceRows(const QStringList &texts)
{
    const int selected = ListIndex();
    DeleteAllRows();
    AddRows(texts);
    showRow(selected);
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
