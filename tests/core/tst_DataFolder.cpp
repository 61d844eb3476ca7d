#include "ScopedUmask.h"
#include "core/DataFolder.h"
#include "core/OwnUser.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

// The rights on a file or folder (permission bits alone), or -1.
int rights(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Runs the work in a process of its own and returns the character it ends
// with. The superuser passes every access check whatever a folder's mode,
// so there the process becomes the user the test hands its folders to.
char asTheFolderOwner(const std::function<char()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit('u');
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return '?';
    return char(WEXITSTATUS(status));
}

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void askingThePathCreatesNothing()
    {
        const ScopedDataFolder folder;
        QCOMPARE(DataFolder::path(), folder.path());
        QCOMPARE(DataFolder::filePath(QStringLiteral("Config.dat")), folder.path() + QStringLiteral("/Config.dat"));
        QVERIFY(!QFileInfo::exists(folder.path()));
    }

    void ensureCreatesFolderWithEmptyUserBay()
    {
        QTemporaryDir root;
        const QString nested = root.filePath(QStringLiteral("data/Ombix"));
        const ScopedDataFolder inner(nested);

        const FileResult result = DataFolder::ensure();
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        QCOMPARE(result.path(), nested);
        QFile userBay(DataFolder::filePath(QStringLiteral("user.bay")));
        QVERIFY(userBay.exists());
        QCOMPARE(userBay.size(), 0);
    }

    void lostUserBayIsNotPutBack()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure().ok());
        const QString userBay = DataFolder::filePath(QStringLiteral("user.bay"));
        QVERIFY(QFile::remove(userBay));

        QVERIFY(DataFolder::ensure().ok());
        QVERIFY(!QFile::exists(userBay));
    }

    void existingUserBayIsKept()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure().ok());
        QFile userBay(DataFolder::filePath(QStringLiteral("user.bay")));
        QVERIFY(userBay.open(QIODevice::WriteOnly));
        userBay.write("Mine,1,2,48,0\n");
        userBay.close();

        QVERIFY(DataFolder::ensure().ok());
        QCOMPARE(userBay.size(), qint64(14));
    }

    // A folder that cannot be made is reported with its path, and nothing is
    // left behind. A path below a regular file fails even for root.
    void folderThatCannotBeMadeIsReported_data()
    {
        QTest::addColumn<QString>("below");
        QTest::newRow("the folder is a file") << QString();
        QTest::newRow("a file in its path") << QStringLiteral("sub/Ombix");
    }
    void folderThatCannotBeMadeIsReported()
    {
        QFETCH(QString, below);
        QTemporaryDir root;
        const QString blocker = root.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString folder = below.isEmpty() ? blocker : blocker + QLatin1Char('/') + below;
        const ScopedDataFolder override(folder);

        const FileResult result = DataFolder::ensure();
        QVERIFY(!result.ok());
        QCOMPARE(result.path(), folder);
        QVERIFY(!result.reason().isEmpty());
        QVERIFY(result.errorText().contains(folder));
        QVERIFY(QFileInfo(blocker).isFile());
        QCOMPARE(QDir(root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"blocker"});
    }

    // The folder is the user's alone however it came to be: made by the
    // program, or made earlier open to others. Another owner's folder is
    // not the program's to use nor to change: it is named in the failure
    // and keeps its rights. The folders above it keep the umask's rights.
    void folderIsTheUsersAlone_data()
    {
        QTest::addColumn<QString>("owner"); // of a folder already there; empty when there is none
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("made by the program") << QString() << 0 << 0700;
        QTest::newRow("the user's, open to all") << "user" << 0755 << 0700;
        QTest::newRow("the user's, open to its group") << "user" << 0770 << 0700;
        QTest::newRow("another owner's") << "other" << 0755 << 0755;
        QTest::newRow("counted as another user's") << "counted" << 0755 << 0755;
    }
    void folderIsTheUsersAlone()
    {
        QFETCH(QString, owner);
        QFETCH(int, before);
        QFETCH(int, after);
        const ScopedUmask umask(022);
        const auto uncounted = qScopeGuard([] { OwnUser::setAnotherUsersForTests({}); });
        QTemporaryDir root;
        const QString above = root.filePath(QStringLiteral("data"));
        const ScopedDataFolder folder(above + QStringLiteral("/Ombix"));
        if (!owner.isEmpty()) {
            QVERIFY(QDir().mkpath(folder.path()));
            QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), mode_t(before)), 0);
            if (owner == QLatin1String("other")) {
                if (::geteuid() != 0)
                    QSKIP("only the superuser can give a folder to another owner");
                QCOMPARE(::chown(QFile::encodeName(folder.path()).constData(), 65534, 65534), 0);
            }
            if (owner == QLatin1String("counted"))
                OwnUser::setAnotherUsersForTests(folder.path());
        }

        const FileResult result = DataFolder::ensure();
        if (owner == QLatin1String("other") || owner == QLatin1String("counted")) {
            QVERIFY(!result.ok());
            QCOMPARE(result.path(), folder.path());
            QVERIFY2(result.errorText().contains(folder.path()), qPrintable(result.errorText()));
            QVERIFY2(result.reason().contains(QLatin1String("another user")), qPrintable(result.reason()));
        } else {
            QVERIFY2(result.ok(), qPrintable(result.errorText()));
        }
        QCOMPARE(rights(folder.path()), after);
        QCOMPARE(rights(above), 0755);
        if (owner.isEmpty())
            QCOMPARE(rights(DataFolder::filePath(QStringLiteral("user.bay"))), 0600);
    }

    // The user's own folder whose rights keep its owner out is the user's to
    // use again once the folder is in place: it is listed and written, and
    // is still no one else's. Else every start would run with no guard.
    void folderThatKeepsItsOwnerOutIsTheirsAgain_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("no rights at all") << 0;
        QTest::newRow("written and searched only") << 0300;
        QTest::newRow("open to others alone") << 0077;
    }
    void folderThatKeepsItsOwnerOutIsTheirsAgain()
    {
        QFETCH(int, before);
        const ScopedDataFolder folder;
        const QByteArray name = QFile::encodeName(folder.path());
        const QByteArray kept = QFile::encodeName(DataFolder::filePath(QStringLiteral("Config.dat")));
        QVERIFY(QDir().mkpath(folder.path()));
        QFile file(QFile::decodeName(kept));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (::geteuid() == 0) {
            QCOMPARE(::chmod(QFile::encodeName(folder.root()).constData(), 0755), 0);
            QCOMPARE(::chown(name.constData(), Nobody, Nobody), 0);
            QCOMPARE(::chown(kept.constData(), Nobody, Nobody), 0);
        }
        QCOMPARE(::chmod(name.constData(), mode_t(before)), 0);
        // The test's temporary folder goes however the test ends.
        const auto removable = qScopeGuard([&name] { ::chmod(name.constData(), 0700); });

        const char used = asTheFolderOwner([] {
            if (!DataFolder::ensure().ok())
                return 'e';
            if (!QDir(DataFolder::path()).entryList(QDir::Files).contains(QStringLiteral("Config.dat")))
                return 'l';
            QFile written(DataFolder::filePath(QStringLiteral("Written.dat")));
            return written.open(QIODevice::WriteOnly) && written.write("x\n") == 2 ? 'U' : 'w';
        });
        QCOMPARE(used, 'U');
        QCOMPARE(rights(folder.path()), 0700);
    }

    // Files an older version left open to others are the user's alone once
    // the folder is in place, their owner's rights kept. What a link leads
    // to elsewhere, a file elsewhere that also has a name in the folder, a
    // subfolder, a pipe and another owner's file are left as they are.
    void filesInTheFolderAreTheUsersAlone_data()
    {
        // file, link (to a file outside the folder), second (name of a file
        // outside the folder), folder, pipe, other
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("open to all") << "file" << 0644 << 0600;
        QTest::newRow("open to its group") << "file" << 0664 << 0600;
        QTest::newRow("open to all, read-only") << "file" << 0444 << 0400;
        QTest::newRow("the user's alone") << "file" << 0600 << 0600;
        QTest::newRow("a link to a file elsewhere") << "link" << 0644 << 0644;
        QTest::newRow("a second name of a file elsewhere") << "second" << 0644 << 0644;
        QTest::newRow("a subfolder") << "folder" << 0755 << 0755;
        QTest::newRow("a pipe") << "pipe" << 0644 << 0644;
        QTest::newRow("another owner's file") << "other" << 0644 << 0644;
        QTest::newRow("a file counted as another user's") << "counted" << 0644 << 0644;
    }
    void filesInTheFolderAreTheUsersAlone()
    {
        QFETCH(QString, kind);
        QFETCH(int, before);
        QFETCH(int, after);
        if (kind == QLatin1String("other") && ::geteuid() != 0)
            QSKIP("only the superuser can give a file to another owner");
        const ScopedUmask umask(022);
        const auto uncounted = qScopeGuard([] { OwnUser::setAnotherUsersForTests({}); });
        const ScopedDataFolder folder;
        QVERIFY(QDir().mkpath(folder.path()));
        const QString entry = DataFolder::filePath(QStringLiteral("Config.dat"));
        const QString outside = folder.root() + QStringLiteral("/Elsewhere.dat");
        // The entry, or for a link or a second name the file outside, whose rights are looked at.
        const bool elsewhere = kind == QLatin1String("link") || kind == QLatin1String("second");
        const QString looked = elsewhere ? outside : entry;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(entry));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
        } else {
            QFile file(looked);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("kept\n"), qint64(5));
        }
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(outside, entry));
        if (kind == QLatin1String("second"))
            QCOMPARE(::link(QFile::encodeName(outside).constData(), QFile::encodeName(entry).constData()), 0);
        if (kind == QLatin1String("other"))
            QCOMPARE(::chown(QFile::encodeName(entry).constData(), 65534, 65534), 0);
        if (kind == QLatin1String("counted"))
            OwnUser::setAnotherUsersForTests(entry);
        QCOMPARE(::chmod(QFile::encodeName(looked).constData(), mode_t(before)), 0);

        const FileResult result = DataFolder::ensure();
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        QCOMPARE(rights(folder.path()), 0700);
        QCOMPARE(rights(looked), after);
        QCOMPARE(QFileInfo(entry).isSymLink(), kind == QLatin1String("link"));
    }

    void scopedOverridesNestAndRestore()
    {
        const QString standard = DataFolder::path();
        {
            const ScopedDataFolder outer;
            {
                const ScopedDataFolder inner;
                QCOMPARE(DataFolder::path(), inner.path());
            }
            QCOMPARE(DataFolder::path(), outer.path());
        }
        QCOMPARE(DataFolder::path(), standard);
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_DataFolder.moc"
