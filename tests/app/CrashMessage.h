#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The message the crash report shows, for a report written into the folder
// or one that could not be.
inline QString expectedCrashMessage(const QString &folder, bool written)
{
    return QStringList{
        "The Program encountered and error and must shut down.",
        QStringLiteral("A file called 'Error File' %1 in the Folder %2.  ")
            .arg(written ? "has been created" : "could not be created", QDir::toNativeSeparators(folder)),
        "",
        "Please email this file to our support department along with a description and any details about what "
        "you were doing at the time this error occurred. This may help us resolve the issue or fix any bugs in "
        "the program in future releases of the program.",
        "We apologize for the inconvenience.",
    }.join(QLatin1Char('\n'));
}
