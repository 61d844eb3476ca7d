#pragma once

#include "core/DataFolder.h"

#include <QDir>
#include <QTemporaryDir>

// For its lifetime, DataFolder points at a folder of the test's choosing, or
// by default at "Ombix" inside a fresh temporary directory (not created yet,
// so that DataFolder::ensure() creates it). The override it replaced is put
// back when it goes, also when a failed check leaves the test early.
class ScopedDataFolder {
public:
    ScopedDataFolder() : ScopedDataFolder(QString()) {}
    explicit ScopedDataFolder(const QString &folder)
        : m_folder(folder.isEmpty() ? QDir(m_root.path()).filePath(QStringLiteral("Ombix")) : folder),
          m_previous(DataFolder::setOverride(m_folder))
    {
    }
    ~ScopedDataFolder() { DataFolder::setOverride(m_previous); }
    ScopedDataFolder(const ScopedDataFolder &) = delete;
    ScopedDataFolder &operator=(const ScopedDataFolder &) = delete;

    // The folder DataFolder now names.
    const QString &path() const { return m_folder; }
    // The temporary directory the default folder lies in; it goes with this object.
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QString m_folder;
    QString m_previous;
};
