#pragma once

#include "core/FileResult.h"

#include <QStringList>

// Every file the program writes goes through here: label files, "Config.dat",
// "user.bay" and its backup, "Error File" and the settings. The text is
// written in UTF-8 with LF line ends to a new file beside the target, which
// replaces the target only once all of it is written and synced to the disk
// (one sync, whose failure counts): a failed write, a full disk's too, leaves
// the old file exactly as it was, never an empty or half-written one, and its
// FileResult gives the system's reason ("No space left on device",
// "Read-only file system", "Permission denied"). A file written into the data
// folder is readable and writable by its owner alone (0600), one it replaces
// too; any other file gets the rights of the file it replaces, or the umask's
// for a new one. A file replaced keeps its group where the system lets the
// user (the superuser's save keeps its owner too). Through a link, the file
// the link leads to is written, and where it lies decides.
class FileWriter {
public:
    // Writes the lines, each followed by LF.
    [[nodiscard]] static FileResult writeLines(const QString &path, const QStringList &lines);

    // Writes the text as it stands, its CR LF and CR line ends made LF.
    [[nodiscard]] static FileResult writeText(const QString &path, const QString &text);

    // Writes text already encoded as UTF-8 with LF line ends, byte for byte:
    // for a writer that builds a large file's bytes itself and so spares a
    // second copy (the label file).
    [[nodiscard]] static FileResult writeUtf8(const QString &path, const QByteArray &utf8);

    // One row of a file whose fields are separated by "," and whose rows by
    // line ends, which never quotes: the cells joined with ",", each cell made
    // safe first (see safeCell). The label file and "user.bay" write their
    // rows with it.
    static QString joinCells(const QStringList &cells);

    // A cell that can neither split its row nor end it: a raw "," becomes
    // U+201A (a low single quote that looks like a comma) and each line end
    // (CR LF, CR or LF) becomes U+2028, the line separator the notes keep
    // their line ends as.
    static QString safeCell(QString cell);

    static constexpr char16_t CommaStandIn = u'\u201A';
    static constexpr char16_t LineEndStandIn = u'\u2028';
};
