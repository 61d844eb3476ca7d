#pragma once

#include "platform/Listbox.h"

#include <functional>

// The program's list as the editor uses it plain (the jack strips): it hands
// its open and its cell painting to the holder. A paint handler answering
// True has drawn the cell itself, and the list draws nothing of its own.
class PlainList : public Listbox {
    Q_OBJECT
public:
    explicit PlainList(QWidget *parent = nullptr);

    struct Handlers {
        std::function<void()> Open;
        std::function<bool(Graphics &g, int row, int column)> CellBackgroundPaint;
        std::function<bool(Graphics &g, int row, int column, int x, int y)> CellTextPaint;
    };
    Handlers handlers;

protected:
    void onOpen() override;
    bool onCellBackgroundPaint(Graphics &g, int row, int column) override;
    bool onCellTextPaint(Graphics &g, int row, int column, int x, int y) override;
};
