#pragma once

#include <QtGlobal>

#include <functional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// A process of its own that does something (system calls only: it is a
// fork of the test), reports one byte, then holds what it took until it is
// killed, at the latest when the object goes; asked again, it does its next
// step and reports that.
class ProcessOfItsOwn {
public:
    // Turns the process into the user nobody's, as another user's process
    // is; false where it cannot.
    static bool becomeNobody() { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }

    explicit ProcessOfItsOwn(const std::function<char()> &work, const std::function<char()> &next = {})
    {
        int report[2];
        int ask[2];
        if (::pipe(report) != 0 || ::pipe(ask) != 0)
            qFatal("no pipe");
        m_process = ::fork();
        if (m_process == 0) {
            ::close(report[0]);
            ::close(ask[1]);
            char result = work();
            (void)!::write(report[1], &result, 1);
            for (char asked = 0; ::read(ask[0], &asked, 1) == 1;) {
                result = next ? next() : '?';
                (void)!::write(report[1], &result, 1);
            }
            for (;;)
                ::pause();
        }
        ::close(report[1]);
        ::close(ask[0]);
        m_report = report[0];
        m_ask = ask[1];
        m_result = readResult();
    }
    ~ProcessOfItsOwn()
    {
        kill();
        ::close(m_report);
        ::close(m_ask);
    }
    ProcessOfItsOwn(const ProcessOfItsOwn &) = delete;
    ProcessOfItsOwn &operator=(const ProcessOfItsOwn &) = delete;

    char result() const { return m_result; }
    char askNext()
    {
        (void)!::write(m_ask, "n", 1);
        return m_result = readResult();
    }
    pid_t process() const { return m_process; }
    void kill()
    {
        if (m_process > 0) {
            ::kill(m_process, SIGKILL);
            ::waitpid(m_process, nullptr, 0);
        }
        m_process = 0;
    }

private:
    char readResult()
    {
        char result = '?';
        return ::read(m_report, &result, 1) == 1 ? result : '?';
    }

    pid_t m_process = 0;
    int m_report = -1;
    int m_ask = -1;
    char m_result = 0;
};
