#include "core/FileWriter.h"

#include <QSaveFile>

FileResult FileWriter::writeLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return writeText(path, text);
}

FileResult FileWriter::writeText(const QString &path, const QString &text)
{
    QString lf = text;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = lf.toUtf8();

    // QSaveFile writes beside the target and renames over it on commit; when
    // anything fails the temporary file is dropped and the target untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(path, reason);
    }
    if (!file.commit())
        return FileResult::failure(path, file.errorString());
    return FileResult::success(path);
}

QString FileWriter::joinCells(const QStringList &cells)
{
    QString row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            row += QLatin1Char(',');
        row += safeCell(cells.at(i));
    }
    return row;
}

QString FileWriter::safeCell(QString cell)
{
    cell.replace(QLatin1Char(','), QChar(CommaStandIn));
    cell.replace(QLatin1String("\r\n"), QString(QChar(LineEndStandIn)));
    cell.replace(QLatin1Char('\r'), QChar(LineEndStandIn));
    cell.replace(QLatin1Char('\n'), QChar(LineEndStandIn));
    return cell;
}
