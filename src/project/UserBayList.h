#pragma once

#include "core/FileResult.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

// The user's patchbay types while the program runs: one row per type, each
// row the five fields of PatchbayTypes (name, height, width, points per bay,
// group spacing) as typed. "user.bay" is read into it and written from it,
// the types dialog shows and edits it, and the editor's user pop-up lists its
// names. Views follow it through its signals.
class UserBayList : public QObject {
    Q_OBJECT
public:
    explicit UserBayList(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    const QList<QStringList> &rows() const { return m_rows; }
    // A row's five fields; none outside the list.
    std::optional<QStringList> row(int row) const;
    // Empty outside the list.
    QString cell(int row, int column) const;
    // Every row's name, in list order.
    QStringList names() const;

    // A row always holds five fields: fields past the fifth are dropped,
    // missing ones are empty. Writes outside the list change nothing.
    void setRows(const QList<QStringList> &rows);
    void appendRow(const QStringList &fields = {});
    void removeRow(int row);
    void setCell(int row, int column, const QString &text);

    // Replaces the rows with the types of "user.bay" in the data folder and
    // announces loaded(). False when the file cannot be read: nothing
    // changes then.
    bool load();
    // Appends the types of a types file (an older ".bay" file); false, and
    // nothing appended, when it cannot be read.
    bool appendFile(const QString &path);
    // Writes the rows to "user.bay", and its backup, in the data folder.
    [[nodiscard]] FileResult save() const;

    // The edits made since the last load are kept without a save (the
    // dialog's Cancel): announces editsKept().
    void keepEdits();

signals:
    void rowsReset();
    void rowAppended(int row);
    void rowRemoved(int row);
    void cellChanged(int row, int column);
    // The rows are those of "user.bay" now.
    void loaded();
    // The rows stand as edited, unsaved; a list of their names is renewed
    // without choosing one.
    void editsKept();

private:
    QList<QStringList> m_rows;
};
