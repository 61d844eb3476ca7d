#include "core/ProgramSettings.h"

#include "core/DataFolder.h"
#include "core/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>

namespace ProgramSettings {

namespace {

constexpr char FileName[] = "Settings.ini";

// The seeds that could not be stored, by file and key, for the rest of the run.
QHash<QString, QString> &unstoredSeeds()
{
    static QHash<QString, QString> seeds;
    return seeds;
}

QString seedId(const QString &path, const QString &key) { return path + QLatin1Char('\n') + key; }

// Stores the value under the key. QSettings lays the file out, in a scratch
// copy, so that the file keeps its format; the file itself is then written
// through FileWriter as every other file is, all or nothing.
FileResult store(const QString &path, const QString &key, const QString &value)
{
    if (const FileResult folder = DataFolder::ensure(); !folder)
        return folder;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return FileResult::failure(path, scratch.errorString());
    const QString copy = scratch.filePath(QLatin1String(FileName));
    if (QFileInfo::exists(path)) {
        // The copy is the scratch's own to write, whatever the file allows.
        if (!QFile::copy(path, copy) || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
            return FileResult::failure(path, QStringLiteral("the file cannot be read"));
    }
    {
        QSettings settings(copy, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return FileResult::failure(path, QStringLiteral("the settings cannot be laid out"));
    }
    QFile laidOut(copy);
    if (!laidOut.open(QIODevice::ReadOnly))
        return FileResult::failure(path, laidOut.errorString());
    return FileWriter::writeUtf8(path, laidOut.readAll());
}

} // namespace

QString filePath() { return DataFolder::filePath(QLatin1String(FileName)); }

SeededText seeded(const QString &key, const QString &seed)
{
    const QString path = filePath();
    const QString id = seedId(path, key);
    if (const auto kept = unstoredSeeds().constFind(id); kept != unstoredSeeds().cend())
        return {*kept, FileResult::success(path)};

    // Something other than a file in the file's place (a pipe would hold
    // every read up for good) is neither read nor replaced.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        unstoredSeeds().insert(id, seed);
        return {seed, FileResult::failure(path, QStringLiteral("something other than a file is in its place"))};
    }
    if (const QSettings settings(path, QSettings::IniFormat); settings.contains(key))
        return {settings.value(key).toString(), FileResult::success(path)};

    FileResult written = store(path, key, seed);
    if (!written)
        unstoredSeeds().insert(id, seed);
    return {seed, std::move(written)};
}

QString seededText(const QString &key, const QString &seed) { return seeded(key, seed).text; }

} // namespace ProgramSettings
