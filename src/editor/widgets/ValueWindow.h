#pragma once

#include "platform/SingleInstance.h"
#include "project/ValueGrid.h"

#include <QWidget>

#include <optional>

class Listbox;
class QLabel;

// "Saved and Tracked Values": a window that shows the value grid cell by
// cell, for inspection from the debug panel. It is only a view: the grid
// belongs to the editor, the window reads it each time it is shown and never
// writes it, and closing the window only hides it.
class ValueWindow : public QWidget, public SingleInstance<ValueWindow> {
    Q_OBJECT
public:
    explicit ValueWindow(QWidget *parent = nullptr);
    ~ValueWindow() override;

    // The grid the window shows; null shows an empty list. The caller keeps
    // the grid alive while it is set (the editor clears it as it goes).
    void setGrid(const ValueGrid *grid);
    const ValueGrid *grid() const { return m_grid; }

    // Reads the grid into the list again when it changed since the last read.
    void refresh();

    // The view's list of the grid's cells, one list row per grid row.
    Listbox *GridlistMerged = nullptr;
    // The names of the 50 rows of a patchbay block, one per line.
    QLabel *HiddenMergedCellsLabel = nullptr;
    // Row numbers "0" to "78", one per line.
    QLabel *HiddenRow = nullptr;

    // The legend lines of a block's rows, offsets 0 to 49.
    static const QStringList &blockLegend();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    const ValueGrid *m_grid = nullptr;
    // What the list shows now: a shared copy, so that an unchanged grid
    // costs no refill.
    std::optional<ValueGrid> m_shown;
};
