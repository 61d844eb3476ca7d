#pragma once

#include "core/FileResult.h"

#include <QByteArray>
#include <QString>

class ValueGrid;

// Writes the label project file (".lbl"): one line per value-grid row, in row
// order (960 lines), each line the row's 50 cells joined by "," (column 49 is
// always written empty, so every line ends with ","), LF after every line, UTF-8
// without a byte-order mark. Cells are written as the grid holds them, except
// that a raw CR or LF becomes U+2028 and a "," becomes U+201A, so that no cell
// can split or end its line (the format has no quoting).
//
// The writer writes the grid as it stands: stamping the version cell is the
// document's business (LabelDocument::stampFormatVersion), done by Save before
// its dialog.
class LabelFileWriter {
public:
    // The bytes of the file: UTF-8, every line followed by LF.
    static QByteArray bytes(const ValueGrid &grid);

    // Writes the grid to path through FileWriter: the old file is replaced
    // only once the new one is complete, and stays byte-identical on failure.
    // A reserved name (see isReservedFileName) is refused with a failure and
    // nothing is written.
    [[nodiscard]] static FileResult write(const QString &path, const ValueGrid &grid);

    // True when the file name of path is one of the program's own files,
    // "Config.dat" or "user.bay", in any letter case. A label file must never
    // take such a name: Save treats it as a failed create ("The file could not
    // be created!") and Open refuses it.
    static bool isReservedFileName(const QString &path);
};
