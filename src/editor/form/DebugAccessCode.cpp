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
    // The code still answers when it could not be stored; the failure is
    // shown as every failed write is.
    if (!code.written)
        MessageBoxService::ask(QStringLiteral("The settings could not be saved.") + LineEndings::EndOfLine() +
                                   code.written.errorText(),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    return !code.text.isEmpty() && QString::compare(typed, code.text, Qt::CaseInsensitive) == 0;
}

} // namespace DebugAccessCode
