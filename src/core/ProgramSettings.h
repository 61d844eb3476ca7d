#pragma once

#include "core/FileResult.h"

#include <QString>

// The program's own settings (not the user's document), kept in
// "Settings.ini" in the data folder.
namespace ProgramSettings {

// The settings file's path.
QString filePath();

// A setting's text, how reading the file went and how the seeding write went.
struct SeededText {
    QString text;
    // The reading of the file: success when it was read or there is none.
    FileResult read;
    // The write this reading made: success when no write was due, also
    // when the file could not be read.
    FileResult written;
};

// The text stored under the key. The file is read once, through FileReader,
// without waiting. The first time the key is asked for it is stored with the
// seed, so the file shows the setting from then on; the seed is written like
// every other file, through FileWriter, into the data folder. A setting never
// makes the folder: while it is missing the seed is answered, nothing is
// written or kept, and both results are success, so that the settings of a
// folder put back are read and seeded as usual. When the file cannot be read
// (a file too large, something other than a file, such as a folder or a
// pipe, in its place), `read` says why; when the seed cannot be written,
// `written` does. Either way the file is left as it is and the seed is
// answered all the same; the seed is then kept for the rest of the run and
// not written again, so a failure is reported once.
[[nodiscard]] SeededText seeded(const QString &key, const QString &seed);

// The text alone, for a reader that does not report the write.
QString seededText(const QString &key, const QString &seed);

} // namespace ProgramSettings
