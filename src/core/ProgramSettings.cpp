#include "core/ProgramSettings.h"

#include "core/DataFolder.h"

#include <QSettings>

namespace ProgramSettings {

QString filePath() { return DataFolder::filePath(QStringLiteral("Settings.ini")); }

QString seededText(const QString &key, const QString &seed)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    if (!settings.contains(key)) {
        settings.setValue(key, seed);
        settings.sync();
        return seed;
    }
    return settings.value(key).toString();
}

} // namespace ProgramSettings
