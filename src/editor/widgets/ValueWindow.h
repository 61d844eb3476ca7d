#pragma once

#include "editor/widgets/GridWindow.h"
#include "platform/SingleInstance.h"
#include "project/ValueGrid.h"

// "Saved and Tracked Values": a view of a value grid cell by cell, for
// inspection from the debug panel. The grid belongs to the editor; the
// window reads it each time it is shown and never writes it.
class ValueWindow : public GridWindow, public SingleInstance<ValueWindow> {
    Q_OBJECT
public:
    explicit ValueWindow(QWidget *parent = nullptr);
    ~ValueWindow() override;

    // The grid the window shows; null shows an empty list. The caller keeps
    // the grid alive while it is set (the editor clears it as it goes).
    void setGrid(const ValueGrid *grid);
    const ValueGrid *grid() const { return m_grid; }

    // The legend lines of a block's rows, offsets 0 to 49.
    static const QStringList &blockLegend();

protected:
    QList<QStringList> currentRows() const override;

private:
    const ValueGrid *m_grid = nullptr;
};
