#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <vector>

// The exceptions the program raises. Each one names its class, which the
// crash report writes as its first line, and keeps the call stack of the
// place that raised it, which the report writes below.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {})
        : m_message(std::move(message)), m_what(m_message.toUtf8()), m_frames(captureFrames())
    {
    }

    const QString &message() const { return m_message; }
    void setMessage(const QString &message)
    {
        m_message = message;
        m_what = message.toUtf8();
    }
    int errorNumber() const { return m_errorNumber; }
    void setErrorNumber(int number) { m_errorNumber = number; }
    const char *what() const noexcept override { return m_what.constData(); }
    virtual QString className() const { return QStringLiteral("RuntimeException"); }

    // The call stack where the exception was made, innermost function first,
    // one entry per frame: the function's name where the executable exports
    // it, else the module and address. Names are looked up only when asked.
    QStringList stack() const;

private:
    static std::vector<void *> captureFrames();

    QString m_message;
    QByteArray m_what;
    int m_errorNumber = 0;
    std::vector<void *> m_frames;
};

#define OMBIX_EXCEPTION(Name)                                                    \
    class Name : public RuntimeException {                                       \
    public:                                                                      \
        using RuntimeException::RuntimeException;                                \
        QString className() const override { return QStringLiteral(#Name); }     \
    };

OMBIX_EXCEPTION(NilObjectException)
OMBIX_EXCEPTION(OutOfBoundsException)
OMBIX_EXCEPTION(UnsupportedOperationException)
OMBIX_EXCEPTION(TypeMismatchException)

#undef OMBIX_EXCEPTION
