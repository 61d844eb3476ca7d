/*
 * Names the history's snapshots in a pop-up and shows the chosen one through the grid window. The
 * pop-up is rebuilt when the history is set, when the window is shown and when it comes to the
 * front. Each rebuild is done before GridWindow's refresh runs, so the rows follow the current
 * choice. Changing the choice calls sourceChanged, so the list reads the chosen snapshot anew.
 */
#include "editor/widgets/UndoRedoWindow.h"

#include "editor/widgets/ValueWindow.h"
#include "platform/PopupMenu.h"
#include "project/UndoHistory.h"

#include <QEvent>

namespace {

const QString RedoEntry = QStringLiteral("Redo");

} // namespace

// The value grid's window, moved down under the snapshot pop-up.
UndoRedoWindow::UndoRedoWindow(QWidget *parent)
    : GridWindow({QStringLiteral("Undo Redo"), QRect(120, 34, 1693, 960), ValueWindow::blockLegend(),
                  QRect(0, 54, 100, 643), 75, QRect(110, 54, 10, 940), true},
                 parent)
{
    SnapshotPopup = new PopupMenu(this);
    SnapshotPopup->setObjectName(QStringLiteral("SnapshotPopup"));
    SnapshotPopup->setGeometry(120, 4, 200, 25);
    // The destructor clears this handler, so a change during teardown runs nothing of the window.
    SnapshotPopup->handlers.Change = [this] { sourceChanged(); };
}

UndoRedoWindow::~UndoRedoWindow() { SnapshotPopup->clearHandlers(); }

void UndoRedoWindow::setHistory(const UndoHistory *history)
{
    m_history = history;
    listSnapshots();
    sourceChanged();
}

void UndoRedoWindow::listSnapshots()
{
    const int chosen = SnapshotPopup->ListIndex();
    QStringList entries;
    if (m_history) {
        const qsizetype undos = m_history->undoSnapshots().size();
        for (qsizetype i = 1; i <= undos; ++i)
            entries << QStringLiteral("Undo %1").arg(i);
        if (m_history->redoSnapshot())
            entries << RedoEntry;
    }
    SnapshotPopup->DeleteAllRows();
    SnapshotPopup->AddRows(entries);
    // The earlier choice is kept within the new entries. With 3 entries, index 4 becomes 2, and -1
    // (no choice) becomes 0. No entries gives -1.
    SnapshotPopup->showRow(entries.isEmpty() ? -1 : qBound(0, chosen, int(entries.size()) - 1));
}

QList<QStringList> UndoRedoWindow::currentRows() const
{
    QList<QStringList> rows;
    const int chosen = SnapshotPopup->ListIndex();
    if (!m_history || chosen < 0)
        return rows;
    const QList<ValueGrid> undos = m_history->undoSnapshots();
    const ValueGrid *grid = nullptr;
    // Indexes below the undo count pick that undo snapshot. The next index is taken as the redo
    // snapshot only when the entry reads "Redo".
    if (chosen < undos.size())
        grid = &undos.at(chosen);
    else if (SnapshotPopup->Text() == RedoEntry)
        grid = m_history->redoSnapshot();
    if (!grid)
        return rows;
    rows.reserve(grid->ListCount());
    for (int row = 0; row < grid->ListCount(); ++row)
        rows << grid->row(row);
    return rows;
}

void UndoRedoWindow::showEvent(QShowEvent *event)
{
    // The pop-up is rebuilt before GridWindow's showEvent refreshes, so the refresh reads the
    // current choice.
    listSnapshots();
    GridWindow::showEvent(event);
}

bool UndoRedoWindow::event(QEvent *event)
{
    // The snapshots may have changed while the window was in the back.
    if (event->type() == QEvent::WindowActivate)
        listSnapshots();
    return GridWindow::event(event);
}
