#pragma once

#include "StripCommandTest.h"

#include "editor/commands/DragDropCommands.h"
#include "platform/Listbox.h"
#include "support/MouseDrag.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <memory>

// The base of tests that drag labels between the strips of a shown editor:
// drags marked as the strips mark them, entered and released over a cell as
// real events, and real presses that start a drag through the strips'
// dragStarter seam (QDrag::exec does nothing offscreen).
class LabelDragTest : public StripCommandTest {
public:
    // A cell of a strip: the strip's number, its text row and column.
    struct Cell {
        int strip = 1;
        int row = 0;
        int column = 0;
    };

protected:
    // A drag as the strips mark it: this editor's identity unless another is
    // given.
    std::unique_ptr<QMimeData> labelDrag(const QByteArray &identity = DragDropCommands::labelDragIdentity())
    {
        ListDragItem item;
        item.row = 0;
        item.text = QStringLiteral("dragged");
        item.privateFormat = DragDropCommands::labelDragFormat();
        item.privateData = identity;
        return std::unique_ptr<QMimeData>(strip(1).dragMimeData(item));
    }
    // A cell's centre, or a point that far from it, in its viewport.
    QPoint pointOf(Cell at, QPoint nudge = QPoint())
    {
        ListboxModule::ListboxMergable &s = strip(at.strip);
        return s.viewport()->mapFrom(&s, s.cellRect(at.row, at.column).center()) + nudge;
    }
    // A left click on a cell, as the user chooses it.
    void clickOn(Cell at) { QTest::mouseClick(strip(at.strip).viewport(), Qt::LeftButton, {}, pointOf(at)); }

    // The drag enters a strip over a cell and is released there; whether the
    // strip took it.
    bool dropOn(Cell at, const QMimeData &mime, QPoint nudge = QPoint())
    {
        return enterOn(at, mime, nudge) && releaseOn(at, mime, nudge);
    }
    bool enterOn(Cell at, const QMimeData &mime, QPoint nudge = QPoint())
    {
        QDragEnterEvent enter(pointOf(at, nudge), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(strip(at.strip).viewport(), &enter);
        return enter.isAccepted();
    }
    // A drop event alone, as a hand-made one reaches the strip.
    bool releaseOn(Cell at, const QMimeData &mime, QPoint nudge = QPoint())
    {
        QDropEvent drop(pointOf(at, nudge), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip(at.strip).viewport(), &drop);
        return drop.isAccepted();
    }
    bool drop(Cell at) { return dropOn(at, *labelDrag()); }

    // A real press on a cell, a move far enough to start a drag, a release.
    void mouseDrag(Cell from, QPoint by = QPoint(30, 0))
    {
        QWidget *viewport = strip(from.strip).viewport();
        const QPoint at = pointOf(from);
        const QPoint to = at + by;
        pressMoveRelease(viewport, at, to);
    }
    // A label pressed on one of its cells and dragged onto another cell,
    // where the drag is released; whether the strip took the drop. A label
    // is dragged once the row worked in is the other one, as a click there
    // leaves it.
    bool dragLabel(Cell pressed, Cell target)
    {
        clickOn({pressed.strip, 1 - pressed.row, 40});
        bool taken = false;
        ListboxModule::ListboxMergable &s = strip(pressed.strip);
        s.dragStarter = [&](const ListDragItem &item) {
            std::unique_ptr<QMimeData> mime(s.dragMimeData(item));
            taken = dropOn(target, *mime);
        };
        mouseDrag(pressed);
        s.dragStarter = nullptr;
        return taken;
    }

    // A press on a strip, which records the drag range before its click.
    void press(int number) { number == 1 ? e().GridList_MouseDown(0, 0) : e().GridList2_MouseDown(0, 0); }
};

Q_DECLARE_METATYPE(LabelDragTest::Cell)
