#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// A file system of one kind ("btrfs", "ext4", "tmpfs") made for one test and
// mounted under a temporary folder, for what the program must do the same on
// every file system. On btrfs the test works in a subvolume of its own, as a
// desktop install's home is, whose files the system numbers on a device of
// its own. Only the superuser can mount: why() says what kept it from being
// made, for the test to skip.
class ScratchFileSystem {
public:
    explicit ScratchFileSystem(const QString &kind)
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
        if (kind == QLatin1String("tmpfs")) {
            if (!run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=32m,mode=0755", "tmpfs", mount}))
                return;
        } else {
            const QString make = QStandardPaths::findExecutable(QStringLiteral("mkfs.") + kind,
                                                                {"/usr/sbin", "/sbin", "/usr/bin"});
            const QString image = m_place.filePath(QStringLiteral("image"));
            if (make.isEmpty()) {
                m_why = QStringLiteral("mkfs.%1 is not installed").arg(kind);
                return;
            }
            QFile file(image);
            if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(160) << 20)) {
                m_why = QStringLiteral("No room for an image");
                return;
            }
            file.close();
            if (!run(make, {"-q", image}) || !run(QStringLiteral("mount"), {"-o", "loop", image, mount}))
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
    }
    ScratchFileSystem(const ScratchFileSystem &) = delete;
    ScratchFileSystem &operator=(const ScratchFileSystem &) = delete;

    // Where the test works, or empty when the file system could not be made.
    QString root() const { return m_root; }
    QString why() const { return m_why; }

private:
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
    QString m_root;
    QString m_why;
};
