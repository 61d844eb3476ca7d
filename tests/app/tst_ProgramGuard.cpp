#include "app/ProgramGuard.h"
#include "app/RunningProgram.h"
#include "core/DataFolder.h"
#include "core/OwnUser.h"
#include "support/ProcessOfItsOwn.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScratchFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

bool isSuperuser() { return ::getuid() == 0; }

char becomeNobody() { return ProcessOfItsOwn::becomeNobody() ? 0 : 'u'; }

enum class Change { ReadByTheProgram, Removed, PutBack, WrittenOver, SecondName, FolderMoved, FolderPutBack };

// Each plain file of the folder, copied or given a second name in another.
bool copyFolder(const QString &from, const QString &to, bool asLinks)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
        const QString source = from + QLatin1Char('/') + name;
        const QString target = to + QLatin1Char('/') + name;
        const bool made = asLinks ? ::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0
                                  : QFile::copy(source, target);
        if (!made)
            return false;
    }
    return true;
}

enum class Kind { Fifo, Folder, DanglingLink, LinkToItself, LinkToZero, LinkToUsersFile, SecondName, Huge, Mode000, Mode0444, AnotherOwner,
                  CountedAsAnotherUsers };

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Change)

// Who runs the program over a data folder: taken without a byte written,
// given up however its holder ends, named to later starts, and never kept
// from the user by what another user or a stray file does.
class TestProgramGuard : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        m_folder = m_root->filePath(QStringLiteral("Ombix"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_lock = QDir(m_folder).filePath(QStringLiteral("ombix.lock"));
    }
    void cleanup()
    {
        OwnUser::setAnotherUsersForTests({});
        m_root.reset();
    }

    // Whatever no live program can have left at the lock's path is taken
    // over at once: never a hang, never "running" while nothing runs, and
    // nothing of the user's written through it.
    void whatLiesAtTheLockPathIsTakenOver_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("a pipe") << Kind::Fifo;
        QTest::newRow("a folder with a file in it") << Kind::Folder;
        QTest::newRow("a dangling link") << Kind::DanglingLink;
        QTest::newRow("a link to itself") << Kind::LinkToItself;
        QTest::newRow("a link to /dev/zero") << Kind::LinkToZero;
        QTest::newRow("a link to a file of the user's") << Kind::LinkToUsersFile;
        QTest::newRow("a second name of a file of the user's") << Kind::SecondName;
        QTest::newRow("a file of gigabytes") << Kind::Huge;
        QTest::newRow("a file of mode 000") << Kind::Mode000;
        QTest::newRow("a file of mode 0444") << Kind::Mode0444;
        QTest::newRow("a file of another owner") << Kind::AnotherOwner;
        QTest::newRow("a file counted as another user's") << Kind::CountedAsAnotherUsers;
    }
    void whatLiesAtTheLockPathIsTakenOver()
    {
        QFETCH(Kind, kind);
        const QByteArray lock = QFile::encodeName(m_lock);
        const QString users = m_root->filePath(QStringLiteral("notes.txt"));
        QFile notes(users);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("the user's own words\n");
        notes.close();
        switch (kind) {
        case Kind::Fifo:
            QCOMPARE(::mkfifo(lock.constData(), 0600), 0);
            break;
        case Kind::Folder:
            QVERIFY(QDir().mkpath(m_lock + QStringLiteral("/inside")));
            break;
        case Kind::DanglingLink:
            QCOMPARE(::symlink("nowhere", lock.constData()), 0);
            break;
        case Kind::LinkToItself:
            QCOMPARE(::symlink("ombix.lock", lock.constData()), 0);
            break;
        case Kind::LinkToZero:
            QCOMPARE(::symlink("/dev/zero", lock.constData()), 0);
            break;
        case Kind::LinkToUsersFile:
            QCOMPARE(::symlink(QFile::encodeName(users).constData(), lock.constData()), 0);
            break;
        case Kind::SecondName:
            QCOMPARE(::link(QFile::encodeName(users).constData(), lock.constData()), 0);
            break;
        case Kind::Huge: {
            QFile huge(m_lock);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(qint64(4) << 30)); // sparse: takes no room
            break;
        }
        case Kind::Mode000:
        case Kind::Mode0444:
        case Kind::AnotherOwner:
        case Kind::CountedAsAnotherUsers: {
            QFile file(m_lock);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("12345\nombix\nhost\n");
            file.close();
            QCOMPARE(::chmod(lock.constData(), kind == Kind::Mode000 ? 0000 : kind == Kind::CountedAsAnotherUsers ? 0644 : 0444), 0);
            if (kind == Kind::AnotherOwner) {
                if (!isSuperuser())
                    QSKIP("Only the superuser can give a file to another user");
                QCOMPARE(::chown(lock.constData(), Nobody, Nobody), 0);
            }
            break;
        }
        }
        // Held open, so that no new file takes its number.
        QFile counted(m_lock);
        if (kind == Kind::CountedAsAnotherUsers) {
            QVERIFY(counted.open(QIODevice::ReadOnly));
            OwnUser::setAnotherUsersForTests(m_lock);
        }
        struct stat before {};
        (void)::lstat(lock.constData(), &before);

        // Looked at from a process of its own: a start that blocks fails
        // the test instead of holding it up.
        ProcessOfItsOwn start([this] {
            ProgramGuard guard(m_folder);
            return guard.take() == ProgramGuard::State::Taken ? 'T' : 'x';
        });
        QCOMPARE(start.result(), 'T');
        start.kill();

        struct stat there {};
        QCOMPARE(::lstat(lock.constData(), &there), 0);
        QVERIFY(S_ISREG(there.st_mode));
        QCOMPARE(there.st_uid, ::getuid());
        QCOMPARE(int(there.st_mode & 07777), 0600);
        QVERIFY(there.st_nlink == 1);
        if (kind == Kind::CountedAsAnotherUsers)
            QVERIFY(there.st_ino != before.st_ino);
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("the user's own words\n"));
    }

    // A program is named to a later start by its process id and the
    // address it wrote; once it is killed, the next start runs, and what the
    // killed one wrote names no one.
    void aHeldGuardNamesItsHolder()
    {
        const QString address = RunningProgram::randomName();
        auto program = std::make_unique<ProcessOfItsOwn>([this, address] {
            static ProgramGuard guard(m_folder);
            QString error;
            return guard.take() == ProgramGuard::State::Taken && guard.keep(address, &error) ? 'T' : 'x';
        });
        QCOMPARE(program->result(), 'T');

        ProgramGuard later(m_folder);
        QCOMPARE(later.take(), ProgramGuard::State::Held);
        QCOMPARE(later.holder().process, qint64(program->process()));
        QCOMPARE(later.holder().address, address);

        program.reset(); // killed outright
        QCOMPARE(later.take(), ProgramGuard::State::Taken);
        ProgramGuard third(m_folder);
        QCOMPARE(third.take(), ProgramGuard::State::Held);
        QVERIFY(!third.holder().isKnown());
    }

    // What the program or the user does to the lock file and the folder
    // while the program runs never lets a later start past it: the lock
    // stays with the program whatever else it opens and closes, and at its
    // next beat the program holds again, and names itself in, what the path
    // names. The same on btrfs, whose files the system numbers on a device
    // of the subvolume's own.
    void theGuardOutlivesWhatHappensToItsFile_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<Change>("change");
        const std::pair<const char *, Change> changes[] = {
            {"the program reads its lock file", Change::ReadByTheProgram},
            {"the lock file removed", Change::Removed},
            {"the lock file put back from a copy", Change::PutBack},
            {"the lock file written over", Change::WrittenOver},
            {"a hard-link snapshot of the folder", Change::SecondName},
            {"the folder moved away and made again", Change::FolderMoved},
            {"the folder removed, and put back from a copy", Change::FolderPutBack},
        };
        for (const QString &fileSystem : {QString(), QStringLiteral("btrfs")}) {
            for (const auto &[name, change] : changes)
                QTest::addRow("%s%s", name, fileSystem.isEmpty() ? "" : ", on btrfs") << fileSystem << change;
        }
    }
    void theGuardOutlivesWhatHappensToItsFile()
    {
        QFETCH(QString, fileSystem);
        QFETCH(Change, change);
        std::unique_ptr<ScratchFileSystem> scratch;
        QString folder = m_folder;
        if (!fileSystem.isEmpty()) {
            scratch = std::make_unique<ScratchFileSystem>(fileSystem);
            if (scratch->root().isEmpty())
                QSKIP(qPrintable(scratch->why()));
            folder = scratch->root() + QStringLiteral("/Ombix");
            QVERIFY(QDir().mkpath(folder));
        }
        const QString lock = folder + QStringLiteral("/ombix.lock");
        const QString address = RunningProgram::randomName();
        static ProgramGuard *guard = nullptr;
        ProcessOfItsOwn program(
            [&] {
                guard = new ProgramGuard(folder);
                QString error;
                return guard->take() == ProgramGuard::State::Taken && guard->keep(address, &error) ? 'T' : 'x';
            },
            [&] {
                if (change == Change::ReadByTheProgram) {
                    // As a label file handed to the program is read.
                    QFile file(lock);
                    return file.open(QIODevice::ReadOnly) && !file.readAll().isEmpty() ? 'R' : 'r';
                }
                QString error;
                return guard->keep(address, &error) ? 'K' : 'k';
            });
        QCOMPARE(program.result(), 'T');

        const QString copy = folder + QStringLiteral("/../copy");
        switch (change) {
        case Change::ReadByTheProgram:
            QCOMPARE(program.askNext(), 'R');
            break;
        case Change::Removed:
            QVERIFY(QFile::remove(lock));
            break;
        case Change::PutBack:
            QVERIFY(QFile::copy(lock, copy));
            QVERIFY(QFile::remove(lock));
            QVERIFY(QFile::rename(copy, lock));
            break;
        case Change::WrittenOver: {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("1 ombix-of-an-earlier-run\n");
            break;
        }
        case Change::SecondName:
            QVERIFY(copyFolder(folder, folder + QStringLiteral(".snapshot"), true));
            break;
        case Change::FolderMoved:
            QVERIFY(QDir().rename(folder, folder + QStringLiteral(".moved")));
            QVERIFY(QDir().mkpath(folder));
            break;
        case Change::FolderPutBack: {
            const QString backup = folder + QStringLiteral(".backup");
            QVERIFY(copyFolder(folder, backup, false));
            QVERIFY(QDir(folder).removeRecursively());
            // Nothing is made in its stead while it is gone.
            QCOMPARE(program.askNext(), 'k');
            QVERIFY(!QFileInfo::exists(folder));
            QVERIFY(QDir().rename(backup, folder));
            break;
        }
        }
        if (change != Change::ReadByTheProgram)
            QCOMPARE(program.askNext(), 'K');

        ProgramGuard later(folder);
        QCOMPARE(later.take(), ProgramGuard::State::Held);
        QCOMPARE(later.holder().process, qint64(program.process()));
        QCOMPARE(later.holder().address, address);
        if (change == Change::SecondName) {
            struct stat there {};
            QCOMPARE(::stat(QFile::encodeName(lock).constData(), &there), 0);
            QCOMPARE(int(there.st_nlink), 2);
        }
    }

    // A lock another user can take (a read lock, through a file opened while
    // the folder was open to others) keeps no start out: the file is
    // replaced, and the other user's hold is on a file no one uses.
    void anotherUsersLockKeepsNoStartOut_data()
    {
        QTest::addColumn<bool>("asAnotherUser");
        QTest::newRow("a read lock") << false;
        QTest::newRow("another user's read lock and folder lock") << true;
    }
    void anotherUsersLockKeepsNoStartOut()
    {
        QFETCH(bool, asAnotherUser);
        if (asAnotherUser && !isSuperuser())
            QSKIP("Only the superuser can start a process of another user");
        QFile file(m_lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // As an earlier version left them: open to all.
        QCOMPARE(::chmod(QFile::encodeName(m_root->path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_folder).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_lock).constData(), 0644), 0);
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(m_lock).constData(), &before), 0);

        ProcessOfItsOwn other([&] {
            if (asAnotherUser && becomeNobody() != 0)
                return 'u';
            const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
            const int lock = ::open(QFile::encodeName(m_lock).constData(), O_RDONLY);
            struct ::flock read {};
            read.l_type = F_RDLCK;
            read.l_whence = SEEK_SET;
            if (lock < 0 || ::fcntl(lock, F_SETLK, &read) != 0 || ::flock(lock, LOCK_EX) != 0)
                return 'l';
            if (asAnotherUser && (folder < 0 || ::flock(folder, LOCK_EX) != 0))
                return 'f';
            return 'H';
        });
        QCOMPARE(other.result(), 'H');

        // Another user's hold on the folder is first taken for a program of
        // ours that holds it alone; the start looks past it once none
        // answered.
        ProgramGuard guard(m_folder);
        if (asAnotherUser)
            QCOMPARE(guard.take(), ProgramGuard::State::FolderHeld);
        guard.lookPastFolderHolder();
        QCOMPARE(guard.take(), ProgramGuard::State::Taken);
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(m_lock).constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino);
        QCOMPARE(int(after.st_mode & 07777), 0600);
    }

    // A process lock names its process: one that another user took (on a
    // file open to all, as an earlier version left it) is no program of
    // ours, and the file is taken over; the user's own is a program's.
    void anotherUsersProcessLockKeepsNoStartOut()
    {
        ProcessOfItsOwn other([this] {
            const int lock = ::open(QFile::encodeName(m_lock).constData(), O_RDWR | O_CREAT, 0600);
            struct ::flock write {};
            write.l_type = F_WRLCK;
            write.l_whence = SEEK_SET;
            return lock >= 0 && ::fcntl(lock, F_SETLK, &write) == 0 ? 'W' : 'w';
        });
        QCOMPARE(other.result(), 'W');
        ProgramGuard own(m_folder);
        QCOMPARE(own.take(), ProgramGuard::State::Held);

        // Held open, so that the system keeps numbering it alike.
        const QString process = QStringLiteral("/proc/%1").arg(other.process());
        const int pinned = ::open(QFile::encodeName(process).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(pinned >= 0);
        const auto unpinned = qScopeGuard([pinned] { ::close(pinned); });
        OwnUser::setAnotherUsersForTests(process);
        ProgramGuard guard(m_folder);
        QCOMPARE(guard.take(), ProgramGuard::State::Taken);
    }

    // Starts that all look past another user's hold on the folder at once
    // (each waited out its time for a program of ours) take the lock file
    // over one at a time: one program, whatever the order.
    void startsPastAFolderHolderTakeOverInTurn()
    {
        // Another process holds the folder and, each round, a read lock on
        // a new lock file: what the starts find at the path to take away.
        const auto lockNewFile = [this] {
            ::unlink(QFile::encodeName(m_lock).constData());
            const int lock = ::open(QFile::encodeName(m_lock).constData(), O_RDWR | O_CREAT, 0600);
            struct ::flock read {};
            read.l_type = F_RDLCK;
            read.l_whence = SEEK_SET;
            return ::fcntl(lock, F_SETLK, &read) == 0 ? 'H' : 'h';
        };
        ProcessOfItsOwn other(
            [this] {
                const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
                return ::flock(folder, LOCK_EX) == 0 ? 'F' : 'f';
            },
            lockNewFile);
        QCOMPARE(other.result(), 'F');

        for (int round = 0; round < 8; ++round) {
            QCOMPARE(other.askNext(), 'H');
            constexpr int Starts = 12;
            int go[2];
            int results[2];
            QVERIFY(::pipe(go) == 0 && ::pipe(results) == 0);
            std::vector<pid_t> starts;
            const auto ended = qScopeGuard([&] {
                for (const pid_t start : starts) {
                    ::kill(start, SIGKILL);
                    ::waitpid(start, nullptr, 0);
                }
                for (const int end : {go[0], go[1], results[0], results[1]})
                    ::close(end);
            });
            for (int i = 0; i < Starts; ++i) {
                const pid_t start = ::fork();
                if (start == 0) {
                    char byte = 0;
                    (void)!::read(go[0], &byte, 1);
                    // Each start lingers a while of its own between its look
                    // and its removal, where starts without turns would each
                    // remove the file another made since.
                    ProgramGuard::setPauseBeforeTakingAway(std::chrono::milliseconds(1 + i % 6));
                    ProgramGuard guard(m_folder);
                    guard.lookPastFolderHolder();
                    const char result = guard.take() == ProgramGuard::State::Taken ? 'T' : 'x';
                    (void)!::write(results[1], &result, 1);
                    for (;;)
                        ::pause();
                }
                starts.push_back(start);
            }
            (void)!::write(go[1], QByteArray(Starts, 'g').constData(), Starts);
            QByteArray taken;
            for (int i = 0; i < Starts; ++i) {
                char result = 0;
                QCOMPARE(::read(results[0], &result, 1), 1);
                taken += result;
            }
            QCOMPARE(taken.count('T'), 1);
        }
    }

    // No lock file can be made (the disk is full, the folder takes no new
    // file): the folder itself is held, and a start made once a file can be
    // made again finds the folder held (to look for that program) instead of
    // running. The program then makes the file its own and says where it
    // listens.
    void aFolderThatTakesNoFileIsHeldItself()
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        if (isSuperuser()) {
            // The superuser writes anywhere: the folder is another user's.
            QCOMPARE(::chmod(QFile::encodeName(m_root->path()).constData(), 0755), 0);
            QCOMPARE(::chown(folder.constData(), Nobody, Nobody), 0);
        }
        const auto asTheFolderOwner = [] { return isSuperuser() ? becomeNobody() : char(0); };
        QCOMPARE(::chmod(folder.constData(), 0500), 0);
        const QString address = RunningProgram::randomName();
        static ProgramGuard *guard = nullptr;
        ProcessOfItsOwn first(
            [&] {
                if (asTheFolderOwner() != 0)
                    return 'u';
                guard = new ProgramGuard(m_folder);
                QString error;
                if (guard->take() != ProgramGuard::State::Taken || guard->keep(address, &error))
                    return 'x';
                return guard->holdsFolderOnly() && !guard->whyNotWritable().isEmpty() ? 'F' : 'f';
            },
            [&] {
                QString error;
                return guard->keep(address, &error) ? 'P' : 'p';
            });
        QCOMPARE(first.result(), 'F');

        QCOMPARE(::chmod(folder.constData(), 0700), 0);
        ProcessOfItsOwn later([&] {
            if (asTheFolderOwner() != 0)
                return 'u';
            ProgramGuard guard(m_folder);
            return guard.take() == ProgramGuard::State::FolderHeld ? 'H' : 'h';
        });
        QCOMPARE(later.result(), 'H');

        QCOMPARE(first.askNext(), 'P');
        const qint64 firstProcess = first.process();
        ProcessOfItsOwn reaching([&] {
            if (asTheFolderOwner() != 0)
                return 'u';
            ProgramGuard guard(m_folder);
            if (guard.take() != ProgramGuard::State::Held || guard.holder().process != firstProcess)
                return 'x';
            return guard.holder().address == address ? 'A' : 'a';
        });
        QCOMPARE(reaching.result(), 'A');
    }

    // After a normal run the folder is made read-only (a home remounted on
    // disk errors): the program still runs, holding the folder alone, and
    // knows why nothing is saved; a later start finds the folder held, and a
    // program that holds the file is still found by a start that can only
    // read it.
    void aReadOnlyFolderIsHeldItself()
    {
        if (!isSuperuser())
            QSKIP("Only the superuser can mount a folder read-only");
        {
            ProgramGuard earlier(m_folder);
            QCOMPARE(earlier.take(), ProgramGuard::State::Taken);
        }
        {
            ReadOnlyFolder readOnly(m_folder);
            QVERIFY(readOnly.isReadOnly());
            ProgramGuard program(m_folder);
            QCOMPARE(program.take(), ProgramGuard::State::Taken);
            QVERIFY(program.holdsFolderOnly());
            QVERIFY(!program.whyNotWritable().isEmpty());
            ProgramGuard later(m_folder);
            QCOMPARE(later.take(), ProgramGuard::State::FolderHeld);
        }

        const QString address = RunningProgram::randomName();
        ProgramGuard program(m_folder);
        QString error;
        QCOMPARE(program.take(), ProgramGuard::State::Taken);
        QVERIFY(program.keep(address, &error));
        ReadOnlyFolder readOnly(m_folder);
        QVERIFY(readOnly.isReadOnly());
        ProcessOfItsOwn later([&] {
            ProgramGuard guard(m_folder);
            return guard.take() == ProgramGuard::State::Held && guard.holder().address == address ? 'H' : 'h';
        });
        QCOMPARE(later.result(), 'H');
    }

    // A pipe at the lock's path of a folder that takes no change is left
    // there: the folder alone guards, and the program says why the file
    // cannot be had.
    void aPipeInAReadOnlyFolderLeavesTheFolderHeld()
    {
        if (!isSuperuser())
            QSKIP("Only the superuser can mount a folder read-only");
        QCOMPARE(::mkfifo(QFile::encodeName(m_lock).constData(), 0600), 0);
        ReadOnlyFolder readOnly(m_folder);
        QVERIFY(readOnly.isReadOnly());
        ProgramGuard program(m_folder);
        QCOMPARE(program.take(), ProgramGuard::State::Taken);
        QVERIFY(program.holdsFolderOnly());
        QString error;
        QVERIFY(!program.keep(RunningProgram::randomName(), &error));
        QVERIFY2(error.startsWith(m_lock) && !error.contains(QStringLiteral("()")), qPrintable(error));
        ProcessOfItsOwn later([this] {
            ProgramGuard guard(m_folder);
            return guard.take() == ProgramGuard::State::FolderHeld ? 'F' : 'f';
        });
        QCOMPARE(later.result(), 'F');
    }

    // The names a program listens under where its lock file cannot say are
    // made from a key only the user can read: what others can see of the
    // folder does not give them. A key open to others is no secret, and is
    // made anew by the folder's holder.
    void theFolderKeyIsTheUsersAlone()
    {
        ProgramGuard program(m_folder);
        QCOMPARE(program.take(), ProgramGuard::State::Taken);
        QVERIFY(program.keepKey());
        const QString keyFile = QDir(m_folder).filePath(QStringLiteral("ombix.key"));
        QCOMPARE(int(QFileInfo(keyFile).permissions() & 0x0077), 0); // no group's or others' rights
        const QString key = program.folderKey();
        QVERIFY(!key.isEmpty());
        ProgramGuard later(m_folder);
        QCOMPARE(later.folderKey(), key);

        QFile file(keyFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("0123456789abcdef0123456789abcdef\n");
        file.close();
        const QString another = later.folderKey();
        QVERIFY(!another.isEmpty());
        QVERIFY(another != key);

        // Open to others, it counts for nothing: as with no key at all.
        QCOMPARE(::chmod(QFile::encodeName(keyFile).constData(), 0644), 0);
        const QString noKey = later.folderKey();
        QVERIFY(noKey != key && noKey != another);
        QVERIFY(program.keepKey());
        const QString made = later.folderKey();
        QVERIFY(made != noKey && made != another);
        // Another user's, it counts for nothing either.
        OwnUser::setAnotherUsersForTests(keyFile);
        QCOMPARE(later.folderKey(), noKey);
        OwnUser::setAnotherUsersForTests({});
        QVERIFY(QFile::remove(keyFile));
        QCOMPARE(later.folderKey(), noKey);
    }

    // The key an earlier run made, later left open to others: a start's
    // tightening of the folder's files never makes it a secret again. It
    // is gone, and the folder's holder makes a new one.
    void aKeyOthersMayHaveReadIsMadeAnew()
    {
        const QString earlier = DataFolder::setOverride(m_folder);
        const auto restored = qScopeGuard([&earlier] { DataFolder::setOverride(earlier); });
        ProgramGuard program(m_folder);
        QCOMPARE(program.take(), ProgramGuard::State::Taken);
        QVERIFY(program.keepKey());
        const QString keyFile = QDir(m_folder).filePath(QLatin1String(DataFolder::KeyFileName));
        QFile file(keyFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray key = file.readAll();
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(keyFile).constData(), 0644), 0);

        QVERIFY(DataFolder::ensure().ok());
        QVERIFY(program.keepKey());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(int(file.permissions() & 0x0077), 0);
        const QByteArray made = file.readAll();
        QCOMPARE(made.size(), key.size());
        QVERIFY(made != key);
    }

    // What lies at the lock's path is gone by the time a start takes it
    // away (another start, or the user, removed it first): the start looks
    // again, and takes the guard.
    void aLockPathEmptiedBeforeItsRemovalIsLookedAtAgain()
    {
        QCOMPARE(::mkfifo(QFile::encodeName(m_lock).constData(), 0600), 0);
        ProgramGuard::setPauseBeforeTakingAway(std::chrono::milliseconds(1500));
        const auto noPause = qScopeGuard([] { ProgramGuard::setPauseBeforeTakingAway(std::chrono::milliseconds(0)); });
        ProgramGuard::State taken = ProgramGuard::State::InTheWay;
        std::thread start([&] {
            ProgramGuard guard(m_folder);
            taken = guard.take();
        });
        // The start looks at the pipe at once, then lingers before it
        // removes it: meanwhile the pipe goes. (Were the start slower to
        // look than this, it would find nothing there, and take the guard
        // all the same.)
        QThread::msleep(300);
        QCOMPARE(::unlink(QFile::encodeName(m_lock).constData()), 0);
        start.join();
        QCOMPARE(taken, ProgramGuard::State::Taken);
        QVERIFY(QFileInfo(m_lock).isFile());
    }

    // Another user's folder is not the program's: the guard writes nothing
    // there, and says why it holds nothing.
    void anotherUsersFolderIsLeftAsItIs_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("given to another user") << true;
        QTest::newRow("counted as another user's") << false;
    }
    void anotherUsersFolderIsLeftAsItIs()
    {
        QFETCH(bool, given);
        if (given && !isSuperuser())
            QSKIP("Only the superuser can give a folder to another user");
        const QByteArray folder = QFile::encodeName(m_folder);
        if (given)
            QCOMPARE(::chown(folder.constData(), Nobody, Nobody), 0);
        else
            OwnUser::setAnotherUsersForTests(m_folder);
        QCOMPARE(::chmod(folder.constData(), 0777), 0);
        ProgramGuard guard(m_folder);
        QCOMPARE(guard.take(), ProgramGuard::State::NoGuard);
        QVERIFY(!guard.reason().isEmpty());
        QVERIFY(!guard.keepKey());
        // Nor does the running program's beat.
        QString error;
        QVERIFY(!guard.keep(QStringLiteral("ombix-name"), &error));
        QVERIFY(error.contains(QStringLiteral("another user")));
        QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Another user's folder put at the path while the program runs (the
    // program's moved away) is not held at the beat: nothing is written
    // there.
    void anotherUsersFolderPutAtThePathIsNotHeld()
    {
        ProgramGuard guard(m_folder);
        QString error;
        QCOMPARE(guard.take(), ProgramGuard::State::Taken);
        QVERIFY2(guard.keep(QStringLiteral("ombix-name"), &error), qPrintable(error));
        QVERIFY(QDir().rename(m_folder, m_folder + QStringLiteral(".moved")));
        QVERIFY(QDir().mkpath(m_folder));
        QCOMPARE(::chmod(QFile::encodeName(m_folder).constData(), 0777), 0);
        OwnUser::setAnotherUsersForTests(m_folder);
        QVERIFY(!guard.keep(QStringLiteral("ombix-name"), &error));
        QVERIFY2(error.contains(QStringLiteral("another user")), qPrintable(error));
        QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A program that starts while another process holds the folder (and
    // answers for no program of ours) runs on the file alone, says where it
    // listens, and holds the folder too once the other lets go.
    void aProgramPastAFolderHolderSaysWhereItListens()
    {
        auto folderHolder = std::make_unique<ProcessOfItsOwn>([this] {
            const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
            return folder >= 0 && ::flock(folder, LOCK_EX) == 0 ? 'L' : 'l';
        });
        QCOMPARE(folderHolder->result(), 'L');
        const QString address = RunningProgram::randomName();
        ProgramGuard program(m_folder);
        QCOMPARE(program.take(), ProgramGuard::State::FolderHeld);
        program.lookPastFolderHolder();
        QCOMPARE(program.take(), ProgramGuard::State::Taken);
        QString error;
        QVERIFY2(program.keep(address, &error), qPrintable(error));
        const auto laterSees = [this] {
            ProcessOfItsOwn later([this] {
                ProgramGuard guard(m_folder);
                const ProgramGuard::State state = guard.take();
                return state == ProgramGuard::State::Held ? (guard.holder().isKnown() ? 'H' : 'h')
                    : state == ProgramGuard::State::FolderHeld ? 'F' : 'x';
            });
            return later.result();
        };
        QCOMPARE(laterSees(), 'H');

        // Once the other lets go, the folder is the program's too.
        folderHolder.reset();
        QVERIFY(program.keep(address, &error));
        const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(folder >= 0);
        QCOMPARE(::flock(folder, LOCK_EX | LOCK_NB), -1);
        ::close(folder);
        QCOMPARE(laterSees(), 'H');
    }

    // What cannot be taken away (the folder takes no change) is named, with
    // why, for the start to say so: never a wait, never "running".
    void whatCannotBeTakenAwayIsNamed()
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        QCOMPARE(::mkfifo(QFile::encodeName(m_lock).constData(), 0600), 0);
        if (isSuperuser()) {
            QCOMPARE(::chmod(QFile::encodeName(m_root->path()).constData(), 0755), 0);
            QCOMPARE(::chown(folder.constData(), Nobody, Nobody), 0);
        }
        QCOMPARE(::chmod(folder.constData(), 0500), 0);
        ProcessOfItsOwn start([this] {
            if (isSuperuser() && becomeNobody() != 0)
                return 'u';
            ProgramGuard guard(m_folder);
            if (guard.take() != ProgramGuard::State::InTheWay)
                return 'x';
            return guard.path() == m_lock && !guard.reason().isEmpty() ? 'W' : 'w';
        });
        QCOMPARE(start.result(), 'W');
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
    QString m_lock;
};

QTEST_GUILESS_MAIN(TestProgramGuard)

#include "tst_ProgramGuard.moc"
