#include "editor/form/DebugAccessCode.h"

#include "core/LineEndings.h"
#include "core/ProgramSettings.h"
#include "platform/MessageBoxService.h"

namespace DebugAccessCode {

namespace {

// The code the program has always answered to; written into the settings
// file the first time the prompt is used, and read from there ever after.
constexpr char SeedAccessCode[] = "InspectorKeyWombat4261";

} // namespace

bool matches(const QString &typed)
{
    const ProgramSettings::SeededText code =
        ProgramSettings::seeded(QLatin1String(SettingKey), QLatin1String(SeedAccessCode));
    // The code still answers when the settings could not be read or it
    // could not be stored; the failure is shown as every failed read or
    // write is.
    const bool readRefused = !code.read;
    if (const FileResult &failure = readRefused ? code.read : code.written; !failure)
        MessageBoxService::ask((readRefused ? QStringLiteral("The settings could not be read.")
                                            : QStringLiteral("The settings could not be saved.")) +
                                   LineEndings::EndOfLine() + failure.errorText(),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    return !code.text.isEmpty() && QString::compare(typed, code.text, Qt::CaseInsensitive) == 0;
}

} // namespace DebugAccessCode
