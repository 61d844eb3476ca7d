#pragma once

#include "core/FileResult.h"

#include <QList>
#include <QStringList>

#include <optional>

// The user's patchbay types file "user.bay" in the data folder, with its
// copy "userbackup.bay": one type per line, its five fields joined by ",",
// no header. Older ".bay" files have the same format.
namespace UserBayFile {

inline constexpr char FileName[] = "user.bay";
inline constexpr char BackupName[] = "userbackup.bay";

// The rows of a types file's text: one row per line, each of exactly five
// fields with the blanks around them removed; fields past the fifth are
// dropped, missing ones are empty. An empty text has no rows.
QList<QStringList> parse(const QString &text);

// The lines a list of rows is written as: every line of exactly five fields
// with four commas; a comma or line end inside a field cannot split it.
QStringList lines(const QList<QStringList> &rows);

// A types file larger than this is not read: a few thousand types take a
// small part of it.
inline constexpr qint64 MaxFileSize = 1024 * 1024;

// Reads a types file; none when it is no regular file, cannot be opened or
// is larger than MaxFileSize. Bytes that are not UTF-8 are read as Latin-1,
// as files from older systems were written.
std::optional<QList<QStringList>> read(const QString &path);

// Writes the rows to "user.bay" in the data folder. Only when that write
// succeeded is "userbackup.bay" made a copy of it; a failure of the copy is
// not reported. A failed write leaves both files as they were.
[[nodiscard]] FileResult save(const QList<QStringList> &rows);

} // namespace UserBayFile
