#include "project/UserBayFile.h"

#include "core/DataFolder.h"
#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "core/LineEndings.h"
#include "project/PatchbayTypes.h"


namespace UserBayFile {

QList<QStringList> parse(const QString &text)
{
    QString normal = LineEndings::ReplaceLineEndings(text);
    if (normal.startsWith(QChar(0xFEFF)))
        normal.remove(0, 1);
    QList<QStringList> rows;
    if (normal.isEmpty())
        return rows;
    QStringList fileLines = normal.split(LineEndings::EndOfLine());
    // The last line ends with a line end like every other: nothing follows it.
    if (fileLines.constLast().isEmpty())
        fileLines.removeLast();
    for (const QString &line : std::as_const(fileLines)) {
        const QStringList pieces = line.split(QLatin1Char(','));
        QStringList row;
        for (int field = 0; field < PatchbayTypes::FieldCount; ++field)
            row << pieces.value(field).trimmed();
        rows << row;
    }
    return rows;
}

QStringList lines(const QList<QStringList> &rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (const QStringList &row : rows) {
        QStringList fields;
        for (int field = 0; field < PatchbayTypes::FieldCount; ++field)
            fields << row.value(field);
        out << FileWriter::joinCells(fields);
    }
    return out;
}

std::optional<QList<QStringList>> read(const QString &path)
{
    const FileReader::Result file = FileReader::readAll(path, MaxFileSize);
    if (!file.ok())
        return std::nullopt;
    return parse(FileReader::decodeText(file.bytes));
}

FileResult save(const QList<QStringList> &rows)
{
    // As every file the program keeps: into a folder of the user's own,
    // made again if need be, never another user's.
    if (const FileResult folder = DataFolder::ensure(); !folder)
        return folder;
    const QStringList text = lines(rows);
    FileResult result = FileWriter::writeLines(DataFolder::filePath(QString::fromLatin1(FileName)), text);
    if (!result)
        return result;
    // The backup is a copy of what was just written; it is never read, so a
    // failure to renew it does not fail the save.
    (void)FileWriter::writeLines(DataFolder::filePath(QString::fromLatin1(BackupName)), text);
    return result;
}

} // namespace UserBayFile
