#include "project/LabelFileWriter.h"

#include "core/FileWriter.h"
#include "project/ValueGrid.h"

#include <QFileInfo>

QByteArray LabelFileWriter::bytes(const ValueGrid &grid)
{
    // Sized once for the whole file (exact for ASCII text), so that a save
    // touches one fresh buffer rather than a chain of growing ones.
    qsizetype size = 0;
    for (int row = 0; row < grid.ListCount(); ++row) {
        size += ValueGrid::ColumnTotal; // 49 commas and the line end
        for (const QString &cell : grid.row(row))
            size += cell.size();
    }
    QByteArray bytes;
    bytes.reserve(size);
    for (int row = 0; row < grid.ListCount(); ++row) {
        bytes += FileWriter::joinCells(grid.row(row)).toUtf8();
        bytes += '\n';
    }
    return bytes;
}

FileResult LabelFileWriter::write(const QString &path, const ValueGrid &grid)
{
    if (isReservedFileName(path))
        return FileResult::failure(path, QStringLiteral("the name is kept for the program's own file"));
    // joinCells leaves no line end inside a line: the bytes are LF-only UTF-8.
    return FileWriter::writeUtf8(path, bytes(grid));
}

bool LabelFileWriter::isReservedFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.compare(QLatin1String("Config.dat"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("user.bay"), Qt::CaseInsensitive) == 0;
}
