#pragma once

#include <QList>
#include <QString>

// One file type of the program: its name as the desktop and the dialogs show
// it, and its extension with the dot.
struct FileType {
    QString Name;      // "Label File"
    QString Extension; // ".lbl"

    // The dialogs' filter for this type: "Label File (*.lbl)".
    QString filter() const;

    // The file's path ends in this type's extension (in any case).
    bool matches(const QString &path) const;

    bool operator==(const FileType &) const = default;
};

// The program's file types. The open and save dialogs of label files filter
// by LabelFile, the import of older user types files by BayFile; the desktop
// learns both from the MIME types the install puts in place.
class OmbixFileTypes {
public:
    static FileType LabelFile();
    static FileType BayFile();

    // Every type, label files first.
    static QList<FileType> all();
};
