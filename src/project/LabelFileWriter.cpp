#include "project/LabelFileWriter.h"

#include "core/FileWriter.h"
#include "project/ValueGrid.h"

#include <QFileInfo>
#include <QStringEncoder>

QByteArray LabelFileWriter::bytes(const ValueGrid &grid)
{
    // One buffer for the whole file, each line encoded straight into it:
    // room for the worst case (three bytes per UTF-16 unit) is only reserved
    // address space, and the unused tail is cut off at the end.
    qsizetype units = 0;
    for (int row = 0; row < grid.ListCount(); ++row) {
        units += ValueGrid::ColumnTotal; // 49 commas and the line end
        for (const QString &cell : grid.row(row))
            units += cell.size();
    }
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray bytes;
    bytes.resize(utf8.requiredSpace(units));
    char *const begin = bytes.data();
    char *out = begin;

    const int lastColumn = ValueGrid::ColumnTotal - 1;
    for (int row = 0; row < grid.ListCount(); ++row) {
        const QStringList &cells = grid.row(row);
        if (cells.at(lastColumn).isEmpty()) {
            out = utf8.appendToBuffer(out, FileWriter::joinCells(cells));
        } else {
            // The last field is always written empty: no reader takes it, so
            // text there would only be lost on the way back.
            QStringList kept = cells;
            kept[lastColumn].clear();
            out = utf8.appendToBuffer(out, FileWriter::joinCells(kept));
        }
        *out++ = '\n';
    }
    bytes.truncate(out - begin);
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
