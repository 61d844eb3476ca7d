#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "ProgramGuard.h"

#include "core/FileResult.h"

#include <functional>
#include <limits>
#include <optional>

class QLocalSocket;

// One program runs per user and data folder: two would each rewrite the
// files the folder holds from their own copy. The program is whoever holds
// one of the names of the folder's place (pathNames(), names in the local
// socket namespace that the system gives to one process at a time, made
// from DataFolder::place(), so every path to the folder gives the same
// ones, whatever happens to the folders above it), so the rule holds while
// the folder is gone, just put back or cannot be made at all; and whoever
// holds the folder's guard (ProgramGuard), so that the data folder reached
// through a link of its own still runs one program. Others may take names
// first (listening or not): a start passes them by at once, and where every
// one is taken goes by the folder's guard alone.
// It listens on a local socket under a name chosen at random for the run and
// writes that name beside the guard, where only the user can read it (a
// program that cannot write it there listens under names made from the
// folder's secret key instead); a later start, finding the guard held,
// reads the name, hands its files over (see HandOverRequest for what it
// sends) and ends, before it shows anything of its own.
//
// Both ends ask the system who is at the other end (LocalPeer): a start
// sends nothing to, and believes no answer from, any process but the
// guard's holder running as the same user, and the program drops a
// connection of another user unread. So the socket needs no folder of its
// own: on Linux it has no file at all.
class RunningProgram : public QObject {
    Q_OBJECT
public:
    enum class Start {
        First,       // no program holds the folder: this one runs, and listens
        HandedOver,  // the running program took the files (see filesNotHandedOver): this start ends
        NoAnswer,    // a program holds the folder but did not take the files in time
        NotWritable, // a program holds the folder but could not say how to reach it: trouble() says why
        NoWord,      // a program holds the folder but has not said how to reach it
        OutOfReach,  // a program holds the folder where this start cannot reach it
        InTheWay,    // something at the guard's path cannot be taken over: trouble()
        HeldByAnother, // a process that answers as no program of ours holds the folder, and
                       // no lock file can be had there: trouble() says why
        Full,        // the running program has too many files waiting: it took none
    };

    // How long a start may look for the running program under the names of
    // the folder's place, and again through the folder's guard; and how
    // long a program found has to answer.
    static constexpr int AnswerMilliseconds = 5000;
    // How long an ending program waits for a start it answered to confirm.
    static constexpr int ConfirmMilliseconds = 1000;
    // Connections read at once; a newcomer past them takes the place of the
    // oldest that has not sent its request, or is closed unread.
    static constexpr int MaxConnections = 8;

    RunningProgram();
    ~RunningProgram() override;

    // The lock file in the current data folder.
    static QString lockPath();
    // The names the program for this user and data folder may hold, in the
    // order starts take them: made from the user and the folder's place, so
    // anyone may work them out; a start believes only a process of its own
    // user there that lets it connect at once, and takes the first name
    // free only after looking under all of them.
    static QStringList pathNames();
    // The name this program listens under, once it does.
    QString serverName() const { return m_server.serverName(); }
    // Where the names come from: a fresh random one each call, unless a
    // test says otherwise. A name found taken is followed by the next.
    void setNameSource(std::function<QString()> names) { m_names = std::move(names); }
    static QString randomName();

    // After InTheWay: the path, and why it cannot be taken over; after
    // NotWritable, why the folder cannot be written.
    QString troublePath() const { return m_guard.path(); }
    QString trouble() const { return m_trouble; }
    // After First: why nothing can be written in the data folder during
    // this run, or empty.
    QString whyNothingIsSaved() const { return m_whyNothingIsSaved; }
    // After First: the data folder made or kept for the run, or why it
    // cannot be. Only a start that holds the path makes the folder, so a
    // folder the user is about to put back is never made in the gap.
    FileResult folderReady() const { return m_folderReady; }
    // The names a program listens under where its lock file cannot say
    // where it does (it holds the data folder alone, or cannot write the
    // file), made from the folder's secret key (ProgramGuard::folderKey): a
    // start that finds the folder or the file held, and no lock file that
    // says more, looks there. None while the folder holds no key.
    QStringList folderNames() const;

    // How many more files the program takes now; a start asking for more is
    // answered Full. No limit until set.
    void setRoom(std::function<qsizetype()> room) { m_room = std::move(room); }

    // Hands the files (possibly none) to the program that holds the data
    // folder or, when none does, becomes that program and listens.
    Start start(const QStringList &files);
    // The files of a start that handed over that one request could not
    // carry (see HandOverRequest::encode), in their order: they were not
    // taken.
    const QStringList &filesNotHandedOver() const { return m_notHandedOver; }

    // Later starts find no program from now on (the program is ending): the
    // socket closes and the lock is given up. Returns the files of starts
    // that were answered already and confirm within ConfirmMilliseconds;
    // they are no longer announced by startedAgain.
    QStringList stopListening();
    // A start confirmed while the program was ending (with or without
    // files): the next program starts for it.
    bool calledLate() const { return m_calledLate; }

signals:
    // A later start handed these files over; none asks only for the window.
    void startedAgain(const QStringList &files);

private:
    // Unreachable: nothing listens there. Dropped: a process of this user
    // took the connection and closed it unanswered (a program that is
    // ending, or a start that did not become the program).
    enum class Delivery { Delivered, Unreachable, Dropped, Refused, Full, Stranger };

    // Hands the files to the process listening under the name, which must
    // be the holder (any process of this user when holder is 0); Stranger
    // where another user's process listens there.
    Delivery handOver(qint64 holder, const QString &name, const QStringList &files, QDeadlineTimer deadline);
    // Hands the files to a program listening under the folder's names, if
    // one does.
    std::optional<Delivery> handOverToFolderHolder(const QStringList &files, QDeadlineTimer deadline);
    // Holds one of the path's names, or hands the files to the program of
    // this user that holds another (a start's answer); nothing where this
    // start holds one, or other users hold them all. Looks again until the
    // deadline only while a process of the user's drops its connections.
    std::optional<Start> holdPath(const QStringList &files, QDeadlineTimer deadline);
    // How a start ends after a hand-over went so; nothing where it goes on
    // looking.
    static std::optional<Start> startEndedBy(Delivery delivery);
    // Why a held guard's program could not be reached, as far as it shows.
    Start whyUnreached();
    void listen();
    // Listens under the first of the names that is free, else under one
    // from m_names.
    void listenUnder(const QStringList &names);
    // What later starts need stays true at each beat (see ProgramGuard::keep).
    void keepGuard();
    void acceptConnections(QLocalServer &server);
    // Where a start finds this program when its lock file cannot say, as
    // its warnings put it.
    const char *howStartsFindIt() const;
    // Whether a new connection may be read, closing a silent one if need be.
    bool makeRoomForConnection();
    void takeHandOver(const QStringList &files);

    ProgramGuard m_guard;
    QTimer m_beat;
    QString m_keepError;
    QString m_trouble;
    QString m_whyNothingIsSaved;
    bool m_listensUnderFolderName = false;
    QStringList m_folderNamesTried;
    std::function<QString()> m_names = &RunningProgram::randomName;
    QLocalServer m_server;
    QLocalServer m_pathServer;
    // The names of the folder's place, as the start worked them out.
    QStringList m_pathNames;
    FileResult m_folderReady = FileResult::success(QString());
    std::function<qsizetype()> m_room = [] { return std::numeric_limits<qsizetype>::max(); };
    bool m_stopping = false;
    QStringList m_lateFiles;
    bool m_calledLate = false;
    QStringList m_notHandedOver;
};
