#include "project/RecentFiles.h"

#include "core/DataFolder.h"
#include "core/FileReader.h"
#include "core/FileWriter.h"


bool RecentFiles::canStore(const QString &path)
{
    return !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
}

QString RecentFiles::filePath()
{
    return DataFolder::filePath(QStringLiteral("Config.dat"));
}

bool RecentFiles::readFile()
{
    const FileReader::Result file = FileReader::readAll(filePath(), MaxFileSize);
    if (!file.ok())
        return false;
    QString text = FileReader::decodeText(file.bytes);
    // Accept LF, CR LF and CR line ends; the line end after the last line
    // ends it and starts no empty entry.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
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
    if (!canStore(path)) {
        m_enteredCount = int(m_entries.size());
        return FileResult::failure(filePath(), QStringLiteral("a path holding a line end is not stored"));
    }
    readFile();
    m_entries.prepend(path);
    m_enteredCount = int(m_entries.size());
    m_entries.removeDuplicates();

    // Never made here: the user may be putting the folder back.
    const FileResult folder = DataFolder::existing();
    if (!folder)
        return folder;
    return FileWriter::writeLines(filePath(), m_entries.mid(0, MaxEntries));
}
