#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

// A file system of one kind ("btrfs", "ext4", "tmpfs") made for one test and
// mounted under a temporary folder, for what the program must do the same on
// every file system. On btrfs the test works in a subvolume of its own, as a
// desktop install's home is, whose files the system numbers on a device of
// its own. "thin ext4" is an ext4 whose image lies on a tmpfs of its size,
// as on a disk that promises more room than it has: once fillUp() has filled
// the tmpfs, the file system still takes a write and its disk refuses the
// bytes only when they are synced. Only the superuser can mount: why() says
// what kept it from being made, for the test to skip.
class ScratchFileSystem {
public:
    // The size in megabytes; by default as much as the kind needs for any test.
    explicit ScratchFileSystem(const QString &kind, int megabytes = 0)
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("Only the superuser can mount a file system");
            return;
        }
        const QString mount = m_place.filePath(QStringLiteral("mount"));
        if (!m_place.isValid() || !QDir().mkpath(mount)) {
            m_why = QStringLiteral("No scratch folder");
            return;
        }
        const bool thin = kind == QLatin1String("thin ext4");
        const qint64 size = qint64(megabytes > 0 ? megabytes : kind == QLatin1String("tmpfs") ? 32 : 160) << 20;
        if (kind == QLatin1String("tmpfs")) {
            if (!mountTmpfs(mount, size))
                return;
        } else {
            const QString format = thin ? QStringLiteral("ext4") : kind;
            const QString make = QStandardPaths::findExecutable(QStringLiteral("mkfs.") + format,
                                                                {"/usr/sbin", "/sbin", "/usr/bin"});
            if (make.isEmpty()) {
                m_why = QStringLiteral("mkfs.%1 is not installed").arg(format);
                return;
            }
            QString image = m_place.filePath(QStringLiteral("image"));
            QStringList options{QStringLiteral("-q")};
            if (thin) {
                const QString disk = m_place.filePath(QStringLiteral("disk"));
                if (!QDir().mkpath(disk) || !mountTmpfs(disk, size))
                    return;
                m_disk = disk;
                image = disk + QStringLiteral("/image");
                // Blocks of a page each, so that a block never written lies
                // in no page of the disk; no journal, so that the disk's
                // first refusal does not make the whole file system
                // read-only.
                options << QStringLiteral("-b") << QStringLiteral("4096") << QStringLiteral("-O")
                        << QStringLiteral("^has_journal");
            }
            QFile file(image);
            if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
                m_why = QStringLiteral("No room for an image");
                return;
            }
            file.close();
            if (!run(make, options << image) || !run(QStringLiteral("mount"), {"-o", "loop", image, mount}))
                return;
        }
        m_mount = mount;
        m_root = mount;
        if (kind == QLatin1String("btrfs")) {
            m_root = mount + QStringLiteral("/home");
            if (!run(QStringLiteral("btrfs"), {"-q", "subvolume", "create", m_root}))
                m_root.clear();
        }
    }
    ~ScratchFileSystem()
    {
        if (!m_mount.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_mount});
        if (!m_disk.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_disk});
    }
    ScratchFileSystem(const ScratchFileSystem &) = delete;
    ScratchFileSystem &operator=(const ScratchFileSystem &) = delete;

    // Where the test works, or empty when the file system could not be made.
    QString root() const { return m_root; }
    QString why() const { return m_why; }

    // Fills the file system up, but for the room given (in bytes): from then
    // on no file finds room for a byte more than that. On "thin ext4" what
    // the file system holds is put on its disk first, and the disk is
    // filled instead.
    bool fillUp(qint64 room = 0)
    {
        if (m_root.isEmpty())
            return false;
        if (!m_disk.isEmpty() && !syncFileSystem(m_mount))
            return false;
        QFile filler((m_disk.isEmpty() ? m_mount : m_disk) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        return filler.resize(std::max<qint64>(0, filler.size() - room));
    }

    // From now on the file system takes no write: each fails with
    // "Read-only file system" (EROFS), as on a home mounted read-only.
    bool makeReadOnly()
    {
        return !m_mount.isEmpty() && run(QStringLiteral("mount"), {"-o", "remount,ro", m_mount});
    }

private:
    bool mountTmpfs(const QString &folder, qint64 size)
    {
        return run(QStringLiteral("mount"),
                   {"-t", "tmpfs", "-o", QStringLiteral("size=%1k,mode=0755").arg(size >> 10), "tmpfs", folder});
    }

    static bool syncFileSystem(const QString &folder)
    {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        return synced;
    }

    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        m_why = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }

    QTemporaryDir m_place;
    QString m_mount;
    QString m_disk; // the tmpfs under a "thin ext4"
    QString m_root;
    QString m_why;
};
