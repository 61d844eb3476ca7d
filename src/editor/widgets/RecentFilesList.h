#pragma once

#include "platform/Listbox.h"

#include <functional>

// The list of recently used files beside the file drop-down: besides the
// platform list's events (its holder hears Open and CellClick there), it
// hands its row painting and the pointer's moves and leaving to its holder.
// (x, y) are in the list's own coordinates. The wheel scrolls its rows and
// goes no further: it never slides what lies behind the list.
class RecentFilesList : public Listbox {
    Q_OBJECT
public:
    explicit RecentFilesList(QWidget *parent = nullptr);
    ~RecentFilesList() override;

    struct Handlers : Listbox::Handlers {
        void clear() override { *this = Handlers(); }
        std::function<bool(Graphics &g, int row, int column)> CellBackgroundPaint;
        std::function<void(int x, int y)> MouseMove;
        std::function<void()> MouseExit;
    };
    Handlers &handlers; // the platform list's set, as this class's

protected:
    bool onCellBackgroundPaint(Graphics &g, int row, int column) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
