#pragma once

#include "core/FileResult.h"

#include <QString>
#include <QStringList>

// The recent-files list: the native paths of the label files opened or saved
// most recently, newest first. It is kept in "Config.dat" in the data folder,
// one path per line, and in memory while the program runs (the editor shows
// entries() in its RecentFilesListbox).
//
// The editor's OpenRecent uses one of the two calls:
//  - load(), when no file has been opened or saved in this run yet;
//  - enter(path), after a file has been opened or saved.
class RecentFiles {
public:
    // The file holds at most this many paths.
    static constexpr int MaxEntries = 16;

    // A "Config.dat" larger than this is not read, as if it were missing:
    // thousands of paths take a small part of it.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // "Config.dat" in the data folder.
    static QString filePath();

    // Whether the path can be a line of the file: it holds no line end.
    static bool canStore(const QString &path);

    // The list in memory, newest first.
    const QStringList &entries() const { return m_entries; }

    // Reads "Config.dat" into the list, every line as it stands (no limit,
    // duplicates kept, as a hand-made file may hold them); bytes that are
    // not UTF-8 are read as Latin-1. A missing or unreadable file (no
    // regular file, or larger than MaxFileSize) leaves the list as it is
    // and reports nothing.
    void load();

    // Puts path on top: the list is read again from "Config.dat" (kept as it
    // is when the file is missing), path inserted first, every later copy of
    // an entry removed (paths compared case-sensitively), and the first
    // MaxEntries entries written back through FileWriter. The list in memory
    // is not cut to MaxEntries. A failed write leaves the list in memory as
    // updated and returns the failure, which the editor shows.
    // A path holding a line end cannot be stored in a line (see canStore):
    // it is refused with a failure, the list stays as it is, nothing is
    // written, and enteredCount() counts the list as it stands.
    [[nodiscard]] FileResult enter(const QString &path);

    // The number of entries right after the last enter() put its path on top,
    // before duplicates were removed; the list control sizes itself by it.
    int enteredCount() const { return m_enteredCount; }

    // Whether a failed write of the file has been told to the user: once in
    // the list's life, which is the program's run, since a data folder that
    // cannot be written (read-only, full) fails every write alike. A later
    // write that succeeds leaves it told.
    bool failureTold() const { return m_failureTold; }
    void markFailureTold() { m_failureTold = true; }

private:
    bool readFile();

    QStringList m_entries;
    int m_enteredCount = 0;
    bool m_failureTold = false;
};
