#pragma once

#include <QFileIconProvider>

// The icons and types of the entries a file dialog lists, told from their
// names alone. Qt's own provider reads a file whose name leaves its type
// open, and the read of some files (/proc/kmsg) never returns: the dialog,
// and the program with it, would hang for good.
class FileNameIconProvider : public QFileIconProvider {
public:
    // One for all listings, kept for the program's life: a listing asks its
    // provider for as long as it lives.
    static FileNameIconProvider &shared();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
