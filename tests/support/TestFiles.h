#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Reading and writing whole files around the code under test.
namespace TestFiles {

// The file's bytes, or "<unreadable>" when it cannot be read, so a missing
// file never compares equal to an empty one.
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace TestFiles
