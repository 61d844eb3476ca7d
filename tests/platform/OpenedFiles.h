#pragma once

#include <QFile>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

// The files of a folder that are opened or read while it is watched, by
// name, as the kernel reports them; looking a file up opens nothing.
class OpenedFiles {
public:
    explicit OpenedFiles(const QString &folder)
        : m_events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_events >= 0)
            m_watching = inotify_add_watch(m_events, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS) >= 0;
    }
    ~OpenedFiles()
    {
        if (m_events >= 0)
            close(m_events);
    }
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    bool watching() const { return m_watching; }

    // The names reported since the last call, each once.
    QStringList names()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(m_events, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // The folder's own events (its listing) carry no name.
                if (event->len > 0)
                    names.append(QFile::decodeName(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        names.removeDuplicates();
        return names;
    }

private:
    int m_events;
    bool m_watching = false;
};
