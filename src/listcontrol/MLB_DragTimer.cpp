/*
 * Repaints a mergeable list while a mouse drag changes its selection, by polling it every 10 ms.
 * Start binds the list and seeds the last index and selection count. Each tick of Action compares
 * them with the list and repaints what moved. A tick stops the timer when the list is gone, an
 * editor shows, or no mouse button is held.
 */
#include "listcontrol/MLB_DragTimer.h"

#include "listcontrol/ListboxMergable.h"
#include "core/UnhandledException.h"

#include <QGuiApplication>

namespace ListboxModule {

MLB_DragTimer::MLB_DragTimer(QObject *parent) : QTimer(parent)
{
    // Replaceable check; Action stops the timer when it is empty.
    MouseButtonDown = [] { return QGuiApplication::mouseButtons() != Qt::NoButton; };
    // Each tick runs Action through guardEvent.
    connect(this, &QTimer::timeout, this, [this] { guardEvent([this] { Action(); }); });
}

void MLB_DragTimer::Start(ListboxMergable *list, int32_t row)
{
    LBM = list;
    setInterval(10);
    setSingleShot(false);
    ListIdx = row;
    // One more than the real count, so that the first tick repaints.
    SelCount = list->SelCount() + 1;
    start();
}

void MLB_DragTimer::Action()
{
    if (!LBM) {
        stop();
        return;
    }
    const TextEdit *editor = LBM->ActiveCell();
    if (editor && editor->widget()->isVisible()) {
        stop();
        LBM = nullptr;
        return;
    }
    const int li = LBM->ListIndex();
    if (li != ListIdx || LBM->SelCount() != SelCount) {
        // Selection type 1 repaints every selected row; otherwise only the previous and new index
        // rows are repainted, skipping -1.
        if (LBM->SelectionType() == 1) {
            LBM->InvalidateSelectedRows(-1);
        } else {
            if (ListIdx >= 0)
                LBM->InvalidateRow(ListIdx);
            if (li >= 0)
                LBM->InvalidateRow(li);
        }
        ListIdx = li;
        SelCount = LBM->SelCount();
    }
    // Tested after the repaint, so the last change still paints before the timer stops.
    if (!MouseButtonDown || !MouseButtonDown()) {
        stop();
        LBM = nullptr;
    }
}

} // namespace ListboxModule
