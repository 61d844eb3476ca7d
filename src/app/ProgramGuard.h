#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// Who runs the program over one data folder, decided by locks alone: a
// later start never looks through the system's table of locks, and the
// program keeps what later starts need true while it runs (keep()).
//
// The guard is a write lock on the lock file "ombix.lock", kept in the
// folder and never removed. It is an open file description lock: it
// belongs to the one descriptor that took it, so nothing else the process
// opens and closes (the file handed to the program as a label file, say)
// gives it up, and the system gives it up when its process ends however it
// ends. A write lock needs the file open for writing, which only its owner
// can do (the folder and file are private), so a lock another user can take
// (a read lock, through a file they opened while the folder was more open)
// is no program of ours: the file is taken over.
//
// A lock file with a second name (a hard-link snapshot of the folder) is
// still the program's that holds it; one nobody holds is replaced, never
// written into.
//
// Where no lock file can be opened for writing (a full disk, a folder that
// takes no new file, a read-only home), the guard is the folder's own
// advisory lock (flock), which needs nothing written. The program that
// holds the file holds the folder too, so the two guards never let two
// programs run; a program that cannot say in the file where it listens
// listens under names made from a secret kept in the folder, "ombix.key",
// which only the user can read (see RunningProgram), where a start finds
// it.
// A start that finds the folder held and no program in the lock file lets
// the file go again at once (a program whose file was removed takes it back
// at its next beat) and looks again for a while; only then is the folder's
// holder taken for another user's, and the file alone guards.
//
// Anything else at the lock's path (a pipe, a folder, a link, a file of
// another owner) is looked at without blocking or following links and
// taken over: no live program of ours can have left it. Changes of the
// folder are made while holding the folder's lock, so that two starts
// taking over at once cannot each end up with a file of their own.
class ProgramGuard {
public:
    enum class State {
        Taken,      // this process runs the program
        Held,       // a program of this user holds the lock file: holder()
        FolderHeld, // another process holds the folder itself, and no lock file says more
        HeldByAnother, // past the folder's holder, no lock file can be had either: reason()
        NoGuard,    // the folder holds no lock at all: reason()
        InTheWay    // something at path() cannot be taken over: reason()
    };

    // What a program writes of itself into the lock file.
    struct Holder {
        qint64 process = 0;
        QString address;
        bool isKnown() const { return process > 0 && !address.isEmpty(); }
    };

    explicit ProgramGuard(QString folder);
    ~ProgramGuard();
    ProgramGuard(const ProgramGuard &) = delete;
    ProgramGuard &operator=(const ProgramGuard &) = delete;

    static constexpr char LockFileName[] = "ombix.lock";
    // The longest line a holder writes; more is never read.
    static constexpr qsizetype MaxInfoBytes = 256;

    // One look, never blocking: takes the guard, or says who holds it.
    State take();
    // After FolderHeld, once no program of ours answered for the folder nor
    // took its lock file back: a process that is no program of ours holds
    // the folder (another user, through a descriptor opened while it was
    // more open). Later looks go past it: the lock file alone decides, and
    // keep() takes the folder once it is let go.
    void lookPastFolderHolder() { m_pastFolderHolder = true; }

    // After Held: how the holder said it is reached, or nothing when it
    // has not said so (yet, or could not).
    Holder holder() const { return m_holder; }
    // After FolderHeld, HeldByAnother, NoGuard or InTheWay: what went
    // wrong, and where.
    QString reason() const { return m_reason; }
    QString path() const { return m_path; }
    // After Taken: no lock file could be had, the folder itself is held.
    bool holdsFolderOnly() const { return m_file < 0 && m_folderLocked; }
    // The folder's secret key with the user and the folder's place, hashed:
    // what the names a program listens under where the lock file cannot say
    // are made from, and the turn to take over. Where the folder holds no
    // key (it never took a file), only the user and the place.
    QString folderKey() const;
    // Made by the folder's holder where the folder holds no key yet (at each
    // beat, see keep()); false where it cannot be.
    bool keepKey();
    // The folder itself, as the guard was given it.
    QString folder() const { return m_folder; }
    // Why nothing can be written in the folder: empty when it can.
    QString whyNotWritable() const;
    // The folder's path still names the folder held (it was not removed or
    // moved away while the program ran).
    bool pathNamesFolder() const;

    // Run by the holder at once and at each beat: the path still names the
    // folder and lock file it holds (a lock file removed or put back from a
    // copy is made and held again; a folder removed is never made, but one
    // put back, linked or made at the path is held once it is there), the
    // folder is held once another lets go, and the file says how to reach
    // this program. False, with why, where something of it cannot be had
    // now: the next beat tries again.
    bool keep(const QString &address, QString *error);

    // Gives the guard up.
    void release();

    // Widens the moment between looking at what lies at the lock's path and
    // taking it away, for tests that show starts never do both at once.
    static void setPauseBeforeTakingAway(std::chrono::milliseconds pause);

private:
    enum class Opened { File, SecondName, ReadOnly, Junk, NoFile };
    // Opens what lies at the lock's path, for writing if it can.
    Opened openLockFile(int *file);
    // Each step ends the look with a state, or nothing: look again.
    std::optional<State> lockFile(int file);
    std::optional<State> lockFolderOnly();
    std::optional<State> heldBy(int file);
    // Takes what lies at the lock's path away, under the folder's lock.
    std::optional<State> takeOver(int heldFile);
    bool openFolder();
    // A descriptor of its own on the folder, for looking only.
    int lookAtFolder() const;
    bool pathNamesFile(int file) const;
    bool keepFolder(QString *error);
    bool keepFile(QString *error);
    bool lockFolder();
    void unlockFolder();
    void closeFile();

    QString m_folder;
    QString m_path;
    int m_folderFd = -1;
    int m_file = -1;
    bool m_folderLocked = false;
    bool m_pastFolderHolder = false;
    bool m_keyTried = false;
    Holder m_holder;
    QString m_reason;
};
