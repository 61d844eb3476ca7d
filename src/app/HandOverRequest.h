#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a later start of the program sends the running one over the local
// socket (see RunningProgram), and the reading of it on the running side.
//
// The request is ASCII lines, each ended by "\n": one file per line, its
// path's own bytes (QFile::encodeName) fully percent-encoded, so that any
// name a path may hold, line ends and characters no URL keeps included,
// travels as plain ASCII and comes back as the same path; then one empty
// line that ends the request. No file at all is the empty line alone: the
// running program only brings its window forward.
//
// The running program answers a complete request with the line Answer, or
// Full when it holds too many files already. The start, if it is still
// waiting, confirms with the line Go and ends; only then are the files
// taken. A start that gave up before the answer sends no Go, so nothing it
// asked for opens later behind its back.
//
// What arrives is outside input, so read() trusts none of it: it keeps only
// lines that name an absolute path without a NUL; the open that follows
// says what it cannot open, as it does for a file given at the first start.
// Any other line (text, binary, a relative path, a line longer than
// MaxLineBytes) is skipped, files past MaxFiles are skipped, and a request
// that has not ended within MaxBytes is given up whole. The limits let a
// start hand over the hundreds of files a file manager may pass at once.
class HandOverRequest {
public:
    static constexpr qsizetype MaxBytes = 1024 * 1024;
    static constexpr qsizetype MaxLineBytes = 16 * 1024;
    static constexpr qsizetype MaxFiles = 1024;
    static constexpr char Answer[] = "ok\n";
    static constexpr char Full[] = "full\n";
    static constexpr char Go[] = "go\n";

    enum class State { Reading, Complete, TooLong };

    // The request for these files: those that fit within the limits, in
    // their order. A file whose line would be too long is left out, and so
    // is every file from the first one past MaxFiles or MaxBytes, so that
    // what is sent keeps the order given; notSent, when given, receives the
    // files left out, in their order.
    static QByteArray encode(const QStringList &files, QStringList *notSent = nullptr);

    // Takes the next bytes as they arrived and returns the state after them.
    // Bytes after the end of the request, or after it was given up, are
    // ignored.
    State read(const QByteArray &bytes);
    State state() const { return m_state; }

    // The files of a complete request, native paths in the order sent.
    const QStringList &files() const { return m_files; }

    // The file a line names, or empty when the line names none.
    static QString fileOfLine(const QByteArray &line);

private:
    void takeLine(const QByteArray &line);

    QStringList m_files;
    QByteArray m_line;
    qsizetype m_received = 0;
    bool m_skippingLine = false;
    State m_state = State::Reading;
};
