#pragma once

#include "core/FileResult.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The user a test's write runs as, so that the system's checks of rights
// apply to it, which the superuser passes whatever a file's mode: as the
// superuser, a child process that becomes the user nobody, with one more
// group of its own; otherwise the user the test runs as, in the test's own
// process.
class OrdinaryUser {
public:
    static constexpr uid_t Nobody = 65534;
    static constexpr gid_t NoGroup = 65534;
    // The other group the superuser's child belongs to: any number will do.
    static constexpr gid_t ChildsOtherGroup = 4242;
    // Another user, the child's colleague in that group: any number will do.
    static constexpr uid_t Colleague = 4343;

    static bool isSuperuser() { return ::geteuid() == 0; }
    static uid_t uid() { return isSuperuser() ? Nobody : ::geteuid(); }
    static gid_t gid() { return isSuperuser() ? NoGroup : ::getegid(); }

    // A group the user belongs to besides their own, if there is one.
    static std::optional<gid_t> otherGroup()
    {
        if (isSuperuser())
            return ChildsOtherGroup;
        std::vector<gid_t> groups(size_t(std::max(0, ::getgroups(0, nullptr))));
        groups.resize(size_t(std::max(0, ::getgroups(int(groups.size()), groups.data()))));
        const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t group) { return group != ::getegid(); });
        return other == groups.end() ? std::nullopt : std::optional(*other);
    }

    // Makes the file or folder the user's, in the group given.
    static bool give(const QString &path, gid_t group = gid())
    {
        return ::chown(QFile::encodeName(path).constData(), uid(), group) == 0;
    }

    // Runs the write as the user and gives its result, for the path given.
    static FileResult write(const QString &path, const std::function<FileResult()> &write)
    {
        if (!isSuperuser())
            return write();
        int answerPipe[2];
        if (::pipe(answerPipe) != 0)
            return FileResult::failure(path, QStringLiteral("no pipe"));
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(answerPipe[0]);
            const gid_t groups[] = {ChildsOtherGroup};
            QByteArray answer("?");
            if (::setgroups(1, groups) == 0 && ::setgid(NoGroup) == 0 && ::setuid(Nobody) == 0) {
                const FileResult result = write();
                answer = result.ok() ? QByteArray("+") : '-' + result.reason().toUtf8();
            }
            (void)!::write(answerPipe[1], answer.constData(), size_t(answer.size()));
            ::_exit(0);
        }
        ::close(answerPipe[1]);
        QByteArray answer;
        char buffer[256];
        for (ssize_t got; (got = ::read(answerPipe[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, got);
        ::close(answerPipe[0]);
        if (child > 0)
            ::waitpid(child, nullptr, 0);
        if (answer == "+")
            return FileResult::success(path);
        if (answer.startsWith('-'))
            return FileResult::failure(path, QString::fromUtf8(answer.mid(1)));
        return FileResult::failure(path, QStringLiteral("the write as the user nobody did not run"));
    }
};
