/*
 * Builds the request that a later start sends, and reads that request byte by byte on the running
 * side. encode turns each non-empty path into a percent-encoded line within the limits. read runs
 * the incoming bytes through a small state machine: it gathers lines, drops those that run too
 * long, and stops at the empty line or at MaxBytes. takeLine and fileOfLine turn each finished
 * line into a native absolute path, or discard it.
 */
#include "HandOverRequest.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>

QByteArray HandOverRequest::encode(const QStringList &files, QStringList *notSent)
{
    QByteArray request;
    qsizetype count = 0;
    bool full = false;
    QStringList left;
    for (const QString &file : files) {
        if (file.isEmpty())
            continue;
        const QByteArray line = QFile::encodeName(QDir::fromNativeSeparators(file)).toPercentEncoding();
        // Room is kept for the line end and the empty line that ends it all.
        // Once one file does not fit, none after it is sent either.
        full = full || (line.size() <= MaxLineBytes &&
                        (count == MaxFiles || request.size() + line.size() + 2 > MaxBytes));
        // A line that is too long is left out by itself. It never sets full, so files after it can
        // still be sent.
        if (full || line.size() > MaxLineBytes) {
            left << file;
            continue;
        }
        request += line + '\n';
        ++count;
    }
    if (notSent)
        *notSent = left;
    // This final newline is the empty line that ends the request. The +2 above keeps room for it
    // and for the line's own end. With no files, the request is just "\n".
    return request + '\n';
}

HandOverRequest::State HandOverRequest::read(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (m_state != State::Reading)
            break;
        // Every byte counts here, including the bytes of skipped lines. So a request that never
        // sends its empty line is given up at byte MaxBytes + 1, and no partial list survives.
        if (++m_received > MaxBytes) {
            m_state = State::TooLong;
            m_files.clear();
            break;
        }
        if (byte != '\n') {
            if (m_skippingLine)
                continue;
            m_line += byte;
            if (m_line.size() > MaxLineBytes) {
                m_line.clear();
                m_skippingLine = true;
            }
            continue;
        }
        // The newline after a skipped line only closes that line. Without this check, m_line would
        // be empty there and the request would wrongly count as complete.
        if (std::exchange(m_skippingLine, false))
            continue;
        if (m_line.isEmpty())
            m_state = State::Complete;
        else
            takeLine(m_line);
        m_line.clear();
    }
    return m_state;
}

void HandOverRequest::takeLine(const QByteArray &line)
{
    // Files past MaxFiles are dropped, but reading goes on, so the request can still reach
    // Complete.
    if (m_files.size() == MaxFiles)
        return;
    const QString file = fileOfLine(line);
    if (!file.isEmpty())
        m_files << file;
}

QString HandOverRequest::fileOfLine(const QByteArray &line)
{
    // A fully encoded line is printable ASCII without blanks.
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c > ' ' && c < 0x7f; }))
        return {};
    const QByteArray bytes = QByteArray::fromPercentEncoding(line);
    const QString path = QFile::decodeName(bytes);
    // The NUL test runs on the decoded bytes, so an encoded "%00" is caught as well.
    if (bytes.contains('\0') || !QDir::isAbsolutePath(path))
        return {};
    return QDir::toNativeSeparators(path);
}
