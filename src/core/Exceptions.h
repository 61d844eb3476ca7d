#pragma once

#include <QString>
#include <exception>

// The exceptions the program raises. Each one names its class, which the
// crash report writes as its first line.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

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

private:
    QString m_message;
    QByteArray m_what;
    int m_errorNumber = 0;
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
