#include "core/FileWriter.h"

#include "core/DataFolder.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace {

// Whether the file lies in the data folder (or below it), however either
// is named: a link, "..", a relative path.
bool liesInDataFolder(const QString &path)
{
    const QString folder = QFileInfo(DataFolder::path()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return parent == folder || parent.startsWith(folder + QLatin1Char('/'));
}

// The file a write to the path replaces: where a link leads, followed link
// by link as QSaveFile follows it, or the path itself.
QString writtenFile(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; file.isSymLink(); ++depth) {
        if (depth == 128)
            return path;
        file.setFile(file.symLinkTarget());
    }
    return file.filePath();
}

// Why the last system call failed, in the system's words.
QString systemError() { return QString::fromStdString(std::generic_category().message(errno)); }

} // namespace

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
    return writeUtf8(path, lf.toUtf8());
}

FileResult FileWriter::writeUtf8(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes beside the target and renames over it on commit; when
    // anything fails the temporary file is dropped and the target untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(path, file.errorString());
    // What the program keeps for itself is the user's alone, whatever the
    // umask or the file it replaces allowed; the rights are set before a
    // byte is written. A file system without rights keeps the file all the
    // same. Any other file keeps the rights QSaveFile gives it, also one a
    // link in the data folder leads to: the target decides, not the link.
    if (liesInDataFolder(writtenFile(path)))
        (void)file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile keeps a small write in its buffer, and commit() renames the
    // file over the target even when writing that buffer out fails, or
    // syncing it: on a full disk that left the target empty. Every byte is
    // written out and synced here, where a failure still drops the temporary
    // file; under delayed allocation a full disk may refuse the bytes only
    // at the sync.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written || ::fsync(file.handle()) != 0) {
        const QString reason = written ? systemError() : file.errorString();
        file.cancelWriting();
        return FileResult::failure(path, reason);
    }
    if (!file.commit())
        return FileResult::failure(path, file.errorString());
    return FileResult::success(path);
}

namespace {

// Copies the cell to out with its stand-ins: "," becomes U+201A and each line
// end (CR LF, CR or LF) one U+2028. Never writes more characters than the
// cell has. One pass over the characters: a label file has some 48,000 cells.
QChar *copySafely(QChar *out, const QString &cell)
{
    const QChar *in = cell.constData();
    const QChar *const end = in + cell.size();
    for (; in != end; ++in) {
        const char16_t c = in->unicode();
        if (c == u',') {
            *out++ = QChar(FileWriter::CommaStandIn);
        } else if (c == u'\r') {
            *out++ = QChar(FileWriter::LineEndStandIn);
            if (in + 1 != end && in[1] == u'\n')
                ++in;
        } else if (c == u'\n') {
            *out++ = QChar(FileWriter::LineEndStandIn);
        } else {
            *out++ = *in;
        }
    }
    return out;
}

} // namespace

QString FileWriter::joinCells(const QStringList &cells)
{
    if (cells.isEmpty())
        return QString();
    qsizetype length = cells.size() - 1;
    for (const QString &cell : cells)
        length += cell.size();
    QString row(length, Qt::Uninitialized);
    QChar *const begin = row.data();
    QChar *out = begin;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            *out++ = QLatin1Char(',');
        out = copySafely(out, cells.at(i));
    }
    row.resize(out - begin);
    return row;
}

QString FileWriter::safeCell(QString cell)
{
    QString safe(cell.size(), Qt::Uninitialized);
    QChar *const begin = safe.data();
    safe.resize(copySafely(begin, cell) - begin);
    return safe;
}
