#pragma once

#include "project/ValueGrid.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads a label project file (".lbl") into a fresh grid. Nothing here touches
// the open document: the editor swaps the grid in only after a good read.
//
// Line ends LF, CR LF and CR are all accepted, as is a UTF-8 byte-order mark.
// The encoding is decided line by line: a line that is valid UTF-8 is read as
// UTF-8, any other line as Latin-1, so that a stray byte in one line cannot
// garble the accents of the rest. A line end after the last line starts no
// further line (a saved file counts 960 lines), and an empty file counts as
// one, empty, line.
//
// A file of 100 lines or more is in the current format: line j goes to row j.
// A shorter one is an older file that holds a single patchbay: lines 1-4 go
// to rows 0-3, lines 5-8 are dropped, lines 9-49 go to rows 4-44, later lines
// are not read. Each stored line is split at every "," (the format has no
// quoting); fields 0 to 48, trimmed at their ends (CellText), go to columns
// 0 to 48, and later fields are ignored.
//
// A file is corrupt when it has more than 960 lines, when a current-format
// line has fewer than 49 fields (an empty line included), or when an older
// file has fewer than 49 lines or a stored line with fewer than 49 fields.
class LabelFileReader {
public:
    static constexpr int OlderFormatLimit = 100; // fewer lines: the older format
    static constexpr int OlderLineCount = 49;    // lines an older file must have
    static constexpr int FieldCount = 49;        // fields a stored line must have
    // A file larger than this is refused as corrupt before it is read, so
    // that a stray huge file cannot hold the program up: a full project of
    // long notes stays far below it.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    enum class Status { Ok, Unreadable, Corrupt };
    enum class Format { Current, Older };

    struct Result {
        Status status = Status::Unreadable;
        Format format = Format::Current;
        int lineCount = 0;  // as counted, up to the first line past 960
        ValueGrid grid;     // the file's rows over a bare grid; bare unless Ok
        bool ok() const { return status == Status::Ok; }
    };

    // Reads the file at path; Unreadable when it is no regular file or
    // cannot be opened, Corrupt without reading it whole when it is larger
    // than MaxFileSize.
    static Result readFile(const QString &path);

    // Reads the bytes of a file.
    static Result read(const QByteArray &bytes);

    // The version cell holds the label file format marker: no upgrade of the
    // merge spans is due.
    static bool isCurrentVersion(const ValueGrid &grid);

    // Files before the 3.5 format stored a merged pair's span as "1": every
    // "1" in the four merge rows of each 50-row block (twenty blocks, the
    // last one rows 954-957 past the nineteenth patchbay) becomes "2". Every
    // other cell stays as it is.
    static void upgradeMergeSpans(ValueGrid &grid);
};
