#include "core/FileWriter.h"

#include "core/DataFolder.h"
#include "core/FileReplacement.h"
#include "core/SystemReason.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <system_error>

#include <sys/stat.h>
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
// by link, or the path itself.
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
    const QString target = writtenFile(path);
    if (target.isEmpty())
        return FileResult::failure(path, systemReason(ENOENT));
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const bool replaces = ::stat(targetName.constData(), &old) == 0;
    if (replaces && S_ISDIR(old.st_mode))
        return FileResult::failure(path, systemReason(EISDIR));
    // A file the user may not write is not replaced behind its back.
    if (replaces && ::access(targetName.constData(), W_OK) != 0)
        return FileResult::failure(path, systemReason(errno));

    // What the program keeps for itself is the user's alone, whatever the
    // umask or the file it replaces allowed; the rights are set before a
    // byte is written. Any other file keeps the rights of the file it
    // replaces, or gets the umask's for a new one; also one a link in the
    // data folder leads to: the target decides, not the link.
    const bool ownersAlone = liesInDataFolder(target);
    FileReplacement file(targetName, ownersAlone || replaces ? S_IRUSR | S_IWUSR : 0666);
    if (!file.opened())
        return FileResult::failure(path, systemReason(file.error()));
    // The file stays in its group (or, for the superuser, with its owner):
    // saving a shared file must not take it from the others who use it.
    if (replaces)
        file.keepOwner(old.st_uid, old.st_gid);
    if (ownersAlone)
        file.setRights(S_IRUSR | S_IWUSR);
    else if (replaces)
        file.setRights(old.st_mode & 0777);
    if (!file.write(bytes) || !file.replaceTarget())
        return FileResult::failure(path, systemReason(file.error()));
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
