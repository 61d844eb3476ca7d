#include "core/ProgramSettings.h"

#include "core/DataFolder.h"
#include "core/FileReader.h"
#include "core/FileWriter.h"

#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace ProgramSettings {

namespace {

constexpr char FileName[] = "Settings.ini";
// Far more than the few settings the file holds.
constexpr qint64 MaxFileSize = 1024 * 1024;

// The seeds that could not be stored, by file and key, for the rest of the run.
QHash<QString, QString> &unstoredSeeds()
{
    static QHash<QString, QString> seeds;
    return seeds;
}

QString seedId(const QString &path, const QString &key) { return path + QLatin1Char('\n') + key; }

// The file's bytes, read once and without waiting (a pipe put in its place
// would hold a plain read up for good); empty when there is no file. Fails
// when something stands in the file's place that cannot be read: it is then
// neither read nor replaced.
FileResult readStored(const QString &path, QByteArray &bytes)
{
    // The reader refuses anything but a file without opening it.
    FileReader::Result file = FileReader::readAll(path, MaxFileSize);
    switch (file.status) {
    case FileReader::Status::Ok:
        bytes = std::move(file.bytes);
        return FileResult::success(path);
    case FileReader::Status::TooLarge:
        return FileResult::failure(path, QStringLiteral("the file is too large to be read"));
    case FileReader::Status::Unreadable:
        break;
    }
    // What stands there says why it was not read.
    const QFileInfo info(path);
    if (!info.exists())
        return FileResult::success(path);
    return FileResult::failure(path, info.isFile() ? QStringLiteral("the file cannot be read")
                                                   : QStringLiteral("something other than a file is in its place"));
}

// A setting's text, and the write that stored it.
struct StoredText {
    QString text;
    FileResult written;
};

// Writes the bytes to a copy and reads it back: a failure unless they hold
// every setting the settings hold. A second copy under a name of its own is
// read: QSettings answers a file it has written itself from what it keeps in
// memory.
FileResult readBackWhole(const QByteArray &bytes, const QString &copy, const QSettings &settings)
{
    if (const FileResult written = FileWriter::writeUtf8(copy, bytes); !written)
        return written;
    const QSettings readBack(copy, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    const bool whole = readBack.status() == QSettings::NoError && readBack.allKeys() == keys &&
                       std::all_of(keys.cbegin(), keys.cend(),
                                   [&](const QString &key) { return readBack.value(key) == settings.value(key); });
    return whole ? FileResult::success(copy) : FileResult::failure(copy, QStringLiteral("it does not read back whole"));
}

// The text under the key in the stored bytes, or, when the key is not there,
// stores the seed under it and answers that. QSettings reads and lays out a
// scratch copy of the bytes alone, so that the file keeps its format and
// nothing but FileReader reads the file itself; the file is then written
// through FileWriter as every other file is, all or nothing. The scratch
// copies are written through FileWriter too, and the laid-out bytes count
// only once they read back whole: QSettings, like a plain write, does not
// see its last bytes refused by a full disk and may leave its copy empty or
// cut short.
StoredText lookUpOrStore(const QString &path, const QByteArray &stored, const QString &key, const QString &seed)
{
    const FileResult notLaidOut = FileResult::failure(path, QStringLiteral("the settings cannot be laid out"));
    // A scratch copy that could not be written says why, as the system put it.
    const auto notLaidOutBy = [&](const FileResult &scratchWrite) {
        return FileResult::failure(path, notLaidOut.reason() + QStringLiteral(": ") + scratchWrite.reason());
    };
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {seed, FileResult::failure(path, scratch.errorString())};
    const QString copy = scratch.filePath(QLatin1String(FileName));
    if (!stored.isEmpty()) {
        if (const FileResult copied = FileWriter::writeUtf8(copy, stored); !copied)
            return {seed, notLaidOutBy(copied)};
    }
    QSettings settings(copy, QSettings::IniFormat);
    if (settings.contains(key))
        return {settings.value(key).toString(), FileResult::success(path)};
    settings.setValue(key, seed);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return {seed, notLaidOut};
    const FileReader::Result laidOut = FileReader::readAll(copy, MaxFileSize);
    if (!laidOut.ok())
        return {seed, notLaidOut};
    if (const FileResult readBack =
            readBackWhole(laidOut.bytes, scratch.filePath(QStringLiteral("Read back.ini")), settings);
        !readBack)
        return {seed, notLaidOutBy(readBack)};
    if (const FileResult folder = DataFolder::existing(); !folder)
        return {seed, folder};
    return {seed, FileWriter::writeUtf8(path, laidOut.bytes)};
}

} // namespace

QString filePath() { return DataFolder::filePath(QLatin1String(FileName)); }

SeededText seeded(const QString &key, const QString &seed)
{
    const QString path = filePath();
    const QString id = seedId(path, key);
    if (const auto kept = unstoredSeeds().constFind(id); kept != unstoredSeeds().cend())
        return {*kept, FileResult::success(path), FileResult::success(path)};

    // While the folder is gone the user may be about to put it back: the
    // seed answers, nothing is written and no folder is made, and nothing is
    // kept, so that the settings of the folder put back are read.
    if (DataFolder::missing())
        return {seed, FileResult::success(path), FileResult::success(path)};

    QByteArray stored;
    const FileResult read = readStored(path, stored);
    if (!read) {
        unstoredSeeds().insert(id, seed);
        return {seed, read, FileResult::success(path)};
    }
    const auto [text, written] = lookUpOrStore(path, stored, key, seed);
    if (!written)
        unstoredSeeds().insert(id, seed);
    return {text, read, written};
}

QString seededText(const QString &key, const QString &seed) { return seeded(key, seed).text; }

} // namespace ProgramSettings
