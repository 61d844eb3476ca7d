#pragma once

#include "core/FileWriter.h"

#include <QString>
#include <QStringView>

// What a cell of the value grid keeps of a text: no blanks at its ends,
// blanks inside it kept. The label file's reader trims every field so, and
// text enters the project trimmed the same way (a label edit ended, a
// project field left, a paste or a drop), so that what a save writes,
// opening gives back. The stand-in for a line end inside a cell (U+2028) is
// no blank: notes that end with a line end keep it.
namespace CellText {

inline bool isBlank(QChar c) { return c.isSpace() && c != QChar(FileWriter::LineEndStandIn); }

// The part of text between the blanks at its ends.
inline QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

inline QString trimmed(QStringView text) { return trimmedView(text).toString(); }

// A text without blanks at its ends, the common case, is given back as it
// is, with no copy of its characters.
inline QString trimmed(const QString &text)
{
    const QStringView kept = trimmedView(text);
    return kept.size() == text.size() ? text : kept.toString();
}

} // namespace CellText
