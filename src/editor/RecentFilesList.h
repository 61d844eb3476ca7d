#pragma once

#include "platform/Listbox.h"

#include <functional>

// The list of recently used files beside the file drop-down: it hands its
// open, row painting, clicks and the pointer's moves and leaving to its
// holder. (x, y) are in the list's own coordinates.
class RecentFilesList : public Listbox {
    Q_OBJECT
public:
    explicit RecentFilesList(QWidget *parent = nullptr);

    struct Handlers {
        std::function<void()> Open;
        std::function<bool(Graphics &g, int row, int column)> CellBackgroundPaint;
        std::function<void(int x, int y)> MouseMove;
        std::function<void()> MouseExit;
        std::function<bool(int row, int column, int x, int y)> CellClick;
    };
    Handlers handlers;

protected:
    void onOpen() override;
    bool onCellBackgroundPaint(Graphics &g, int row, int column) override;
    bool onCellClick(int row, int column, int x, int y) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
