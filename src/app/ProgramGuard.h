#pragma once

#include <QString>

#include <optional>

// Who runs the program over one data folder. The guard is a write lock
// (fcntl) on the lock file "ombix.lock", kept in the folder and never
// removed: it needs no byte written, the system gives it up when its
// process ends however it ends, and it tells a later start the holder's
// process id. A write lock needs the file open for writing, which only its
// owner can do (the folder and file are private), so a lock another user
// can take (a read lock, through a file they opened while the folder was
// more open) is no program of ours: the file is taken over.
//
// Where no lock file can be made (a full disk, a folder that takes no new
// file), the guard is the folder's own advisory lock (flock), which needs
// nothing written either. A start that got the file checks that no such
// program holds the folder, so the two guards never let two programs run.
//
// Anything else at the lock's path (a pipe, a folder, a link, a file of
// another owner or that cannot be opened) is looked at without blocking or
// following links and taken over: no live program of ours can have left it.
// Changes of the folder are made while holding the folder's lock, so that
// two starts taking over at once cannot each end up with a file of their
// own.
//
// Nothing else in the process may open the lock file: closing any
// descriptor of it would give up the lock (fcntl locks belong to the
// process, not to the descriptor).
class ProgramGuard {
public:
    enum class State {
        Taken,   // this process runs the program
        Held,    // a program of this user runs: holder()
        NoGuard, // the folder holds no lock at all: reason()
        InTheWay // something at path() cannot be taken over: reason()
    };

    explicit ProgramGuard(QString folder);
    ~ProgramGuard();
    ProgramGuard(const ProgramGuard &) = delete;
    ProgramGuard &operator=(const ProgramGuard &) = delete;

    static constexpr char LockFileName[] = "ombix.lock";

    // One look, never blocking: takes the guard, or says who holds it.
    State take();

    // After Held: the holder's process id (0 when it runs where this
    // process cannot see it).
    qint64 holder() const { return m_holder; }
    // After NoGuard or InTheWay: what went wrong, and where.
    QString reason() const { return m_reason; }
    QString path() const { return m_path; }
    // After Taken: no lock file could be had, the folder itself is held.
    bool holdsFolderOnly() const { return m_file < 0 && m_folderLocked; }

    // The holder writes how it is reached (its socket's name) into the
    // lock file, making it first if the folder alone was held; false when
    // it cannot be written (a full disk): the holder tries again later.
    bool publish(const QString &address, QString *error);
    // What the holder with this process id published, or empty when it
    // published nothing (yet, or could not).
    QString addressOf(qint64 holder);

    // Gives the guard up.
    void release();

    // The longest address a holder publishes; more is never read.
    static constexpr qsizetype MaxInfoBytes = 256;

private:
    enum class Opened { File, Junk, NoFile };
    // Each step ends the look with a state, or nothing: look again.
    Opened openLockFile();
    // Keeps the opened file as the lock file when it is one (closing it
    // otherwise).
    bool keepIfUsable(int file);
    std::optional<State> lockFile();
    std::optional<State> lockFolderOnly();
    // Takes what lies at the lock's path away, under the folder's lock.
    std::optional<State> takeOver(bool onlyIfStrangerHeld);
    bool openFolder();
    bool adoptLockFile();
    bool lockFolder();
    void unlockFolder();
    void closeFile();
    // A process of this user, other than this one, that holds the folder.
    qint64 ownFolderHolder() const;
    // The folder cannot be locked because a program of this user (or a
    // start taking something away) holds it: that process is the holder.
    bool folderHeldByOwnProgram();

    QString m_folder;
    QString m_path;
    int m_folderFd = -1;
    int m_file = -1;
    bool m_folderLocked = false;
    qint64 m_holder = 0;
    QString m_reason;
};
