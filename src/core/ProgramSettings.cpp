#include "core/ProgramSettings.h"

#include "core/DataFolder.h"

#include <QFileInfo>
#include <QSettings>

namespace ProgramSettings {

QString filePath() { return DataFolder::filePath(QStringLiteral("Settings.ini")); }

QString seededText(const QString &key, const QString &seed)
{
    // Something other than a file in the file's place (a pipe would hold
    // every read up for good) is neither read nor replaced.
    if (const QFileInfo info(filePath()); info.exists() && !info.isFile())
        return seed;
    QSettings settings(filePath(), QSettings::IniFormat);
    if (!settings.contains(key)) {
        settings.setValue(key, seed);
        settings.sync();
        return seed;
    }
    return settings.value(key).toString();
}

} // namespace ProgramSettings
