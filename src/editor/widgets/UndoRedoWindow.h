#pragma once

#include "editor/widgets/GridWindow.h"
#include "platform/SingleInstance.h"

class PopupMenu;
class UndoHistory;

// "Undo Redo": a view of the undo history, for inspection from the debug
// panel. Its pop-up names each snapshot the history holds, the undo
// snapshots newest first, then the redo snapshot; the list shows the chosen
// one cell by cell. It reads the history each time it is shown or comes to
// the front and never writes it; the history belongs to the editor's
// document.
class UndoRedoWindow : public GridWindow, public SingleInstance<UndoRedoWindow> {
    Q_OBJECT
public:
    explicit UndoRedoWindow(QWidget *parent = nullptr);
    ~UndoRedoWindow() override;

    // The history the window shows; null shows nothing. The caller keeps it
    // alive while it is set (the editor clears it as it goes).
    void setHistory(const UndoHistory *history);
    const UndoHistory *history() const { return m_history; }

    // One entry per snapshot: "Undo 1" (the newest) and on, then "Redo".
    PopupMenu *SnapshotPopup = nullptr;

protected:
    QList<QStringList> currentRows() const override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Names the snapshots held now, keeping the chosen entry where it can.
    void listSnapshots();

    const UndoHistory *m_history = nullptr;
};
