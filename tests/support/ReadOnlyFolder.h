#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// A folder no file can be written in for as long as the object lives, and
// writable again after: as the superuser (who writes anywhere a mode allows
// or not) a read-only mount of the folder over itself, as after a remount on
// disk errors; otherwise a mode without writing.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        if (::geteuid() == 0) {
            m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), folder, folder}) == 0;
            m_readOnly = m_mounted
                && QProcess::execute(QStringLiteral("mount"), {"-o", "remount,bind,ro", folder, folder}) == 0;
        } else {
            m_readOnly = ::chmod(QFile::encodeName(folder).constData(), 0500) == 0;
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
        else
            ::chmod(QFile::encodeName(m_folder).constData(), 0700);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isReadOnly() const { return m_readOnly; }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_readOnly = false;
};
