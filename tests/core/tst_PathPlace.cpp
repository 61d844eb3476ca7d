#include "core/PathPlace.h"
#include "support/PrivateMounts.h"
#include "support/ScratchFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// A place names where the data folder lies for every start that looks for
// the running program: it must not change while the user's own tools move
// the folders above it about, and must change where the path leads into
// another file system.
class TestPathPlace : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_real = QFileInfo(m_root->path()).canonicalFilePath();
        QVERIFY(QDir(m_real).mkpath(QStringLiteral("home/.local/share/Ombix")));
        QVERIFY(QDir(m_real).mkpath(QStringLiteral("real/sub")));
        QVERIFY(QFile::link(m_real + QStringLiteral("/real"), m_real + QStringLiteral("/absolute")));
        QVERIFY(QFile::link(QStringLiteral("real"), m_real + QStringLiteral("/relative")));
        QVERIFY(QFile::link(m_real + QStringLiteral("/gone/share"), m_real + QStringLiteral("/dangling")));
        QVERIFY(QFile::link(QStringLiteral("loop"), m_real + QStringLiteral("/loop")));
        QVERIFY(QFile::link(QStringLiteral("sub"), m_real + QStringLiteral("/real/last")));
    }
    void cleanup() { m_root.reset(); }

    // Every link above the last name is resolved, one that leads to nothing
    // now included; the last name is kept as it is.
    void linksAboveAreResolved_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("existing");
        QTest::newRow("folders") << "real/sub/Ombix" << "real/sub/Ombix" << "real/sub";
        QTest::newRow("an absolute link") << "absolute/sub/Ombix" << "real/sub/Ombix" << "real/sub";
        QTest::newRow("a relative link") << "relative/sub/Ombix" << "real/sub/Ombix" << "real/sub";
        QTest::newRow("names not there") << "real/new/deeper/Ombix" << "real/new/deeper/Ombix" << "real";
        QTest::newRow("a link to nothing now") << "dangling/Ombix" << "gone/share/Ombix" << "";
        QTest::newRow("dot and dot-dot") << "real/./new/../sub/Ombix" << "real/sub/Ombix" << "real/sub";
        QTest::newRow("dot-dot above a link") << "absolute/sub/../sub/Ombix" << "real/sub/Ombix" << "real/sub";
        QTest::newRow("the last name is not followed") << "real/last" << "real/last" << "real";
        QTest::newRow("a loop of links") << "loop/Ombix" << "loop/Ombix" << "";
    }
    void linksAboveAreResolved()
    {
        QFETCH(QString, given);
        QFETCH(QString, resolved);
        QFETCH(QString, existing);
        QByteArray there;
        QCOMPARE(PathPlace::resolvedAbove(QFile::encodeName(m_root->path() + QLatin1Char('/') + given), &there),
                 QFile::encodeName(m_real + QLatin1Char('/') + resolved));
        QCOMPARE(there, QFile::encodeName(existing.isEmpty() ? m_real : m_real + QLatin1Char('/') + existing));
    }

    // What the user's own tools do to the folders at and above the data
    // folder, or the path a start names it by, leaves its place as it was.
    void aPlaceOutlivesTheFoldersAboveIt_data()
    {
        QTest::addColumn<QString>("fileSystem"); // of its own, for the home; none: the temporary folder's
        QTest::addColumn<QString>("before"); // what the folders were like when the place was taken
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("path"); // of the data folder, after the change
        const QString folder = QStringLiteral("home/.local/share/Ombix");
        const QString linked = QStringLiteral("linked/.local/share/Ombix");
        QTest::newRow("the folder removed") << "" << "" << "rm -rf home/.local/share/Ombix" << folder;
        QTest::newRow("the folder above removed") << "" << "" << "rm -rf home/.local/share" << folder;
        QTest::newRow("the home removed") << "" << "" << "rm -rf home" << folder;
        QTest::newRow("the folder above replaced")
            << "" << "" << "mv home/.local/share home/.local/share.old && mkdir home/.local/share" << folder;
        QTest::newRow("the folder above put back from a copy")
            << "" << "" << "cp -a home/.local/share bak && rm -rf home/.local/share && cp -a bak home/.local/share"
            << folder;
        QTest::newRow("the folders above made") << "" << "rm -rf home" << "mkdir -p home/.local/share/Ombix" << folder;
        QTest::newRow("the home reached through a link") << "" << "" << "ln -s home linked" << linked;
        QTest::newRow("through a link, the folders above removed")
            << "" << "" << "ln -s home linked && rm -rf home/.local" << linked;
        QTest::newRow("a link above that leads nowhere now")
            << "" << "mv home/.local/share store && ln -s ../../store home/.local/share" << "rm -rf store" << folder;
        // A desktop install's home is a subvolume, whose files the system
        // numbers on a device of their own.
        QTest::newRow("on a btrfs subvolume, the folder above removed")
            << "btrfs" << "" << "rm -rf home/.local/share" << folder;
        QTest::newRow("on a btrfs subvolume, the folder above put back from a copy")
            << "btrfs" << "" << "cp -a home/.local/share bak && rm -rf home/.local/share && cp -a bak home/.local/share"
            << folder;
    }
    void aPlaceOutlivesTheFoldersAboveIt()
    {
        QFETCH(QString, fileSystem);
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(QString, path);
        std::optional<ScratchFileSystem> scratch;
        QString base = m_root->path();
        if (!fileSystem.isEmpty()) {
            if (scratch.emplace(fileSystem).root().isEmpty())
                QSKIP(qPrintable(scratch->why()));
            base = scratch->root();
            QVERIFY(QDir(base).mkpath(QStringLiteral("home/.local/share/Ombix")));
        }
        QVERIFY(before.isEmpty() || shell(before, base) == 0);
        const QByteArray place = PathPlace::of(base + QStringLiteral("/home/.local/share/Ombix"));
        QCOMPARE(shell(change, base), 0);
        QCOMPARE(PathPlace::of(base + QLatin1Char('/') + path), place);
    }

    // Another name beside it, and the data folder that is a link of its own
    // (named, not followed), are other places.
    void otherEntriesHaveOtherPlaces()
    {
        const QByteArray folder = PathPlace::of(m_real + QStringLiteral("/real/sub"));
        QVERIFY(PathPlace::of(m_real + QStringLiteral("/real/sub2")) != folder);
        QVERIFY(PathPlace::of(m_real + QStringLiteral("/real/last")) != folder);
        QVERIFY(PathPlace::of(m_real + QStringLiteral("/absolute/sub")) == folder);
    }

    // A bind mount above the folder (at a path the mount table writes
    // escaped) leads to the same place; a file system mounted over a folder
    // above it (a home in a sandbox) to another.
    void mountsAboveDecide_data()
    {
        QTest::addColumn<bool>("mountedOver");
        QTest::addColumn<bool>("same");
        QTest::newRow("a bind mount") << false << true;
        QTest::newRow("a file system mounted over") << true << false;
    }
    void mountsAboveDecide()
    {
        QFETCH(bool, mountedOver);
        QFETCH(bool, same);
        const QByteArray folder = QFile::encodeName(m_real + QStringLiteral("/home/.local/share/Ombix"));
        const QByteArray home = QFile::encodeName(m_real + QStringLiteral("/home"));
        const QByteArray bound = QFile::encodeName(m_real + QStringLiteral("/bound here"));
        QVERIFY(QDir().mkdir(QFile::decodeName(bound)));
        const QByteArray outside = PathPlace::of(QFile::decodeName(folder));
        int result[2];
        QVERIFY(::pipe(result) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            char answer = 'u';
            if (PrivateMounts::enter()) {
                const bool mounted = mountedOver
                    ? ::mount("none", home.constData(), "tmpfs", 0, "mode=0700") == 0
                    : ::mount(home.constData(), bound.constData(), nullptr, MS_BIND, nullptr) == 0;
                const QByteArray inside = PathPlace::of(
                    mountedOver ? QFile::decodeName(folder) : QFile::decodeName(bound + "/.local/share/Ombix"));
                answer = !mounted ? 'm' : inside == outside ? 's' : 'o';
            }
            (void)!::write(result[1], &answer, 1);
            ::_exit(0);
        }
        ::close(result[1]);
        char answer = '?';
        QCOMPARE(::read(result[0], &answer, 1), 1);
        ::close(result[0]);
        ::waitpid(child, nullptr, 0);
        if (answer == 'u')
            QSKIP("The system gives no process mounts of its own here");
        QCOMPARE(answer, same ? 's' : 'o');
    }

private:
    static int shell(const QString &command, const QString &folder)
    {
        QProcess run;
        run.setWorkingDirectory(folder);
        run.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        return run.waitForFinished() && run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_real;
};

QTEST_GUILESS_MAIN(TestPathPlace)

#include "tst_PathPlace.moc"
