#include "editor/DebugAccessCode.h"

#include "core/ProgramSettings.h"

namespace DebugAccessCode {

namespace {

// The code the program has always answered to; written into the settings
// file the first time the prompt is used, and read from there ever after.
constexpr char SeedAccessCode[] = "InspectorKeyWombat4261";

} // namespace

bool matches(const QString &typed)
{
    const QString code =
        ProgramSettings::seededText(QLatin1String(SettingKey), QLatin1String(SeedAccessCode));
    return !code.isEmpty() && QString::compare(typed, code, Qt::CaseInsensitive) == 0;
}

} // namespace DebugAccessCode
