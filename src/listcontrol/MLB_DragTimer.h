#pragma once

#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace ListboxModule {

class ListboxMergable;

// Follows the selection every 10 ms while the mouse button is held after a
// press in a mergeable grid, and repaints the rows (with their blocks) whose
// selection changed. Runs on the GUI thread.
class MLB_DragTimer : public QTimer {
    Q_OBJECT
public:
    explicit MLB_DragTimer(QObject *parent = nullptr);

    QPointer<ListboxMergable> LBM; // null when stopped
    int32_t ListIdx = -1;
    int32_t SelCount = -1;

    // Whether the mouse button is still down; tests replace it.
    std::function<bool()> MouseButtonDown;

    virtual void Start(ListboxMergable *list, int32_t row);
    // One tick.
    virtual void Action();
};

} // namespace ListboxModule
