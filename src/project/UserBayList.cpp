/*
 * Keeps the user's patchbay types in memory as rows of exactly five fields, and announces every
 * change by a signal so that views can follow. Rows from a file come in through setRows or
 * appendRow, so they are cut or padded the same way as typed rows. save() passes the rows
 * unchanged to UserBayFile. Reads outside the list give none or an empty text; writes outside it
 * change nothing and emit nothing.
 */
#include "project/UserBayList.h"

#include "core/DataFolder.h"
#include "project/PatchbayTypes.h"
#include "project/UserBayFile.h"

namespace {

QStringList fiveFields(const QStringList &fields)
{
    // For example {"A", "5"} becomes {"A", "5", "", "", ""}, and a row of seven fields keeps only
    // its first five.
    QStringList row = fields.mid(0, PatchbayTypes::FieldCount);
    while (row.size() < PatchbayTypes::FieldCount)
        row << QString();
    return row;
}

} // namespace

UserBayList::UserBayList(QObject *parent)
    : QObject(parent)
{
}

std::optional<QStringList> UserBayList::row(int row) const
{
    if (row < 0 || row >= count())
        return std::nullopt;
    return m_rows.at(row);
}

QString UserBayList::cell(int row, int column) const
{
    if (row < 0 || row >= count())
        return {};
    return m_rows.at(row).value(column);
}

QStringList UserBayList::names() const
{
    QStringList names;
    names.reserve(count());
    for (const QStringList &row : m_rows)
        names << row.at(PatchbayTypes::Name);
    return names;
}

void UserBayList::setRows(const QList<QStringList> &rows)
{
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QStringList &row : rows)
        m_rows << fiveFields(row);
    // One rowsReset for the whole replacement, not one signal per row.
    emit rowsReset();
}

void UserBayList::appendRow(const QStringList &fields)
{
    m_rows << fiveFields(fields);
    // The new row is always the last one, so its index is count() - 1.
    emit rowAppended(count() - 1);
}

void UserBayList::removeRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_rows.removeAt(row);
    emit rowRemoved(row);
}

void UserBayList::setCell(int row, int column, const QString &text)
{
    // Keeping column below five means a write can never grow a row past its five fields.
    if (row < 0 || row >= count() || column < 0 || column >= PatchbayTypes::FieldCount)
        return;
    m_rows[row][column] = text;
    emit cellChanged(row, column);
}

bool UserBayList::load()
{
    const std::optional<QList<QStringList>> rows =
        UserBayFile::read(DataFolder::filePath(QString::fromLatin1(UserBayFile::FileName)));
    if (!rows)
        return false;
    // A successful load emits rowsReset, from setRows, and then loaded.
    setRows(*rows);
    emit loaded();
    return true;
}

bool UserBayList::appendFile(const QString &path)
{
    const std::optional<QList<QStringList>> rows = UserBayFile::read(path);
    if (!rows)
        return false;
    // The current rows are kept, and each appended row emits its own rowAppended.
    for (const QStringList &row : *rows)
        appendRow(row);
    return true;
}

FileResult UserBayList::save() const
{
    return UserBayFile::save(m_rows);
}

void UserBayList::keepEdits()
{
    // No row changes; only the signal tells views to renew themselves.
    emit editsKept();
}
