#pragma once

#include <QString>

// The code that shows and hides the debug panel. It is a setting of the
// program ("Debug/AccessCode" in the settings file), never text kept in the
// program, and the typed text is never logged or shown.
namespace DebugAccessCode {

// The setting's key in the settings file.
inline constexpr char SettingKey[] = "Debug/AccessCode";

// Whether the typed text is the access code, ignoring letter case. An empty
// code in the settings matches nothing, so a cleared setting turns the
// prompt off rather than opening the panel on an empty field. A code that
// cannot be read from or stored in the settings file still answers, and the
// failed read or write is shown once.
bool matches(const QString &typed);

} // namespace DebugAccessCode
