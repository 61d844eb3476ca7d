#pragma once

#include "platform/Listbox.h"

#include <functional>

// The program's list as the editor uses it plain (the jack strips): besides
// the platform list's events, it hands its cell painting to the holder. A
// paint handler answering True has drawn the cell itself, and the list draws
// nothing of its own there.
//
// A paint handler may write cells (the jack strips keep their numbers up to
// date as they paint): such a write asks for no repaint, since the list is
// painting already, so a paint never sets off the next one. Each paint of
// any PlainList has a pass number of its own, so that a handler can do work
// that serves the whole pass once, at its first cell.
class PlainList : public Listbox {
    Q_OBJECT
public:
    explicit PlainList(QWidget *parent = nullptr);
    ~PlainList() override;

    struct Handlers : Listbox::Handlers {
        void clear() override { *this = Handlers(); }
        std::function<bool(Graphics &g, int row, int column)> CellBackgroundPaint;
        // (x, y): where the list would draw the text, baseline y.
        std::function<bool(Graphics &g, int row, int column, int x, int y)> CellTextPaint;
    };
    Handlers &handlers; // the platform list's set, as this class's

    void InvalidateCell(int row, int column) override;

    bool isPainting() const { return m_paintPass != 0; }
    // The number of the paint under way, unique for the program's run; 0
    // while the list is not painting.
    quint64 paintPass() const { return m_paintPass; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool onCellBackgroundPaint(Graphics &g, int row, int column) override;
    bool onCellTextPaint(Graphics &g, int row, int column, int x, int y) override;

private:
    quint64 m_paintPass = 0;
};
