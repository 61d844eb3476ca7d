#pragma once

#include <QString>

// The outcome of writing a file or creating a folder. A caller must look at
// it: a failure it ignores would report a file saved that was not.
class [[nodiscard]] FileResult {
public:
    static FileResult success(const QString &path) { return FileResult(path, {}); }
    static FileResult failure(const QString &path, const QString &reason)
    {
        return FileResult(path, reason.isEmpty() ? QStringLiteral("unknown error") : reason);
    }

    bool ok() const { return m_reason.isEmpty(); }
    explicit operator bool() const { return ok(); }

    // The file or folder concerned, for the message.
    const QString &path() const { return m_path; }
    // Why it failed, as the system put it; empty on success.
    const QString &reason() const { return m_reason; }
    // The path and the reason in one line, for a message or a log.
    QString errorText() const { return ok() ? QString() : m_path + QStringLiteral(": ") + m_reason; }

private:
    FileResult(const QString &path, const QString &reason) : m_path(path), m_reason(reason) {}

    QString m_path;
    QString m_reason;
};
