#pragma once

#include <QComboBox>
#include <QStringList>
#include <QVariant>

#include <functional>

// A pop-up menu over QComboBox with the behaviour the program relies on:
// filling never selects a row and never runs the change handler; the change
// handler runs whenever the selected row changes, by the user or by code,
// and has finished when setListIndex() returns; indexes out of range are
// ignored. ListIndex -1 means no selection. The holder hears it through
// handlers, as it hears the lists (platform/Listbox.h).
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *parent = nullptr);
    ~PopupMenu() override;

    struct Handlers {
        // Runs after every change of the selected row. A selection made from
        // inside the handler (a refill that restores it, say) does not run it
        // again.
        std::function<void()> Change;
    };
    Handlers handlers;
    void clearHandlers() { handlers = Handlers(); }

    int ListIndex() const { return currentIndex(); }
    // Selects a row, or none with -1; any other index out of range is ignored.
    void setListIndex(int index);
    // Selects a row as choosing it from the list does: the change handler
    // runs even when the row is selected already.
    void chooseRow(int index);
    // Shows a row, or none with -1, without running the change handler: the
    // pop-up follows a value that was set elsewhere.
    void showRow(int index);
    // Puts (texts) in place of every row; the selected index is shown again,
    // or none where there is no such row, without running the change
    // handler.
    void replaceRows(const QStringList &texts);

    int ListCount() const { return count(); }
    // The text of a row; empty for a row that does not exist.
    QString List(int row) const { return itemText(row); }
    // The text of the selected row; empty when none is selected.
    QString Text() const { return currentText(); }

    void AddRow(const QString &text, const QVariant &tag = {});
    // Appends rows in one go, as many AddRow calls would.
    void AddRows(const QStringList &texts);
    void InsertRow(int row, const QString &text, const QVariant &tag = {});
    void RemoveRow(int row);
    void DeleteAllRows();

    QVariant RowTag(int row) const { return itemData(row); }
    void setRowTag(int row, const QVariant &tag);

protected:
    void changeEvent(QEvent *event) override;

private:
    bool isRow(int row) const { return row >= 0 && row < count(); }
    void selectionChanged();
    bool hasListWindow() const;

    bool m_handlerRunning = false;
};
