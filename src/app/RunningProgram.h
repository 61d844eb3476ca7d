#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// One program runs per user and data folder: two would each rewrite the
// files the folder holds from their own copy. The first start listens on a
// local socket named after both (see serverName()), open to the user alone;
// a later start hands its files over that socket (see HandOverRequest for
// what it sends) and ends, before it shows anything of its own.
//
// A name left behind by a program that crashed or was killed answers no
// connection: the next start takes it over. Starts that come at once take
// turns (a QLockFile beside the socket, held only while a start looks for
// the running program and, finding none, starts listening), since listening
// on a name replaces whoever listened there before.
class RunningProgram : public QObject {
    Q_OBJECT
public:
    enum class Start {
        First,      // no program answered: this one runs, and listens
        HandedOver, // the running program took the files: this start ends
        NoAnswer,   // a program is there but did not answer in time
    };

    // How long a later start waits for the running program to answer.
    static constexpr int AnswerMilliseconds = 5000;
    // Connections read at once; more are closed unread.
    static constexpr int MaxConnections = 8;

    // The local socket's name for this user and the current data folder: a
    // path in the user's runtime folder, or a bare name (Qt puts it in the
    // temporary folder) when the system names no runtime folder.
    static QString serverName();

    // Hands the files (possibly none) to the program that runs already or,
    // when none answers, becomes that program and listens.
    Start start(const QStringList &files);

    // Later starts find no program from now on (the program is ending).
    void stopListening();

signals:
    // A later start handed these files over; none asks only for the window.
    void startedAgain(const QStringList &files);

private:
    static bool handOver(QLocalSocket &socket, const QStringList &files);
    void acceptConnections();

    QLocalServer m_server;
};
