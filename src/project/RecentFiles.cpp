#include "project/RecentFiles.h"

#include "core/DataFolder.h"
#include "core/FileWriter.h"

#include <QFile>
#include <QStringDecoder>

namespace {

bool holdsLineEnd(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

QString RecentFiles::filePath()
{
    return DataFolder::filePath(QStringLiteral("Config.dat"));
}

bool RecentFiles::readFile()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(file.readAll());
    // Accept LF, CR LF and CR line ends; the line end after the last line
    // ends it and starts no empty entry.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_entries = lines;
    return true;
}

void RecentFiles::load()
{
    readFile();
}

FileResult RecentFiles::enter(const QString &path)
{
    if (holdsLineEnd(path))
        return FileResult::success(filePath());
    readFile();
    m_entries.prepend(path);
    m_enteredCount = int(m_entries.size());
    m_entries.removeDuplicates();

    const FileResult folder = DataFolder::ensure();
    if (!folder)
        return folder;
    return FileWriter::writeLines(filePath(), m_entries.mid(0, MaxEntries));
}
