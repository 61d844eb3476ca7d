#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class Listbox;
class QLabel;

// A window that shows a table of texts row by row, for inspection from the
// debug panel: the value grid, the import grid, the label clipboard. It is
// only a view: it reads its rows each time it is shown or comes to the
// front, never writes them, and closing it only hides it.
class GridWindow : public QWidget {
    Q_OBJECT
public:
    ~GridWindow() override;

    // Reads the rows into the list again when they changed since the last
    // read.
    void refresh();

    // The view's list, one list row per row shown.
    Listbox *GridlistMerged = nullptr;
    // The names of the rows, one per line.
    QLabel *HiddenMergedCellsLabel = nullptr;
    // Row numbers, one per line.
    QLabel *HiddenRow = nullptr;

protected:
    struct Form {
        QString title;
        QRect list;
        QStringList legend;
        QRect legendRect;
        int lastRowNumber = 0;
        QRect rowNumbersRect;
        bool white = false;
    };
    GridWindow(const Form &form, QWidget *parent);

    // The rows to show now; none when there is nothing to show.
    virtual QList<QStringList> currentRows() const = 0;
    // The source changed: the next refresh reads it whole.
    void sourceChanged();
    // The form of the clipboard's windows (the label clipboard's and the
    // import grid's): never smaller than 64 x 64, and Tab passes their list by.
    void useClipboardWindowForm();

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // What the list shows now: shared copies of the rows, so that unchanged
    // rows cost no refill.
    std::optional<QList<QStringList>> m_shown;
};
