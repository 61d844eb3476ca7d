#pragma once

#include <QString>

// Texts keep one line ending between their lines, whatever the user typed or
// pasted; these are the one place that says which.
namespace LineEndings {

// The platform's line ending.
inline const QString &EndOfLine()
{
    static const QString eol = QStringLiteral("\n");
    return eol;
}

// The text with every CR LF, CR or LF made the platform's line ending.
inline QString ReplaceLineEndings(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (EndOfLine() != QLatin1String("\n"))
        text.replace(QLatin1Char('\n'), EndOfLine());
    return text;
}

} // namespace LineEndings
