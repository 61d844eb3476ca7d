#include "project/LabelFileWriter.h"

#include "core/FileWriter.h"
#include "project/ValueGrid.h"

#include <QFileInfo>

QStringList LabelFileWriter::lines(const ValueGrid &grid)
{
    QStringList lines;
    lines.reserve(grid.ListCount());
    for (int row = 0; row < grid.ListCount(); ++row)
        lines.append(FileWriter::joinCells(grid.row(row)));
    return lines;
}

FileResult LabelFileWriter::write(const QString &path, const ValueGrid &grid)
{
    if (isReservedFileName(path))
        return FileResult::failure(path, QStringLiteral("the name is kept for the program's own file"));
    return FileWriter::writeLines(path, lines(grid));
}

bool LabelFileWriter::isReservedFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.compare(QLatin1String("Config.dat"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("user.bay"), Qt::CaseInsensitive) == 0;
}
