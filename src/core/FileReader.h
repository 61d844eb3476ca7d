#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Reads a whole file the program was handed or keeps for itself. Only a
// regular file is read: a plain open of a pipe waits until something
// writes to it, a device such as /dev/zero would be read without end, and
// merely opening some devices acts on them, so anything else is refused
// before it is opened. A path can change between a look at it and its open
// (a file swapped for a pipe), so the file is opened without waiting and
// the check is made again on what was opened. Its reads do not wait
// either: a regular file whose read would (under /proc, on a stalled
// mount) is Unreadable.
namespace FileReader {

enum class Status { Ok, Unreadable, TooLarge };

struct Result {
    Status status = Status::Unreadable;
    QByteArray bytes; // the whole file; empty unless Ok
    bool ok() const { return status == Status::Ok; }
};

// The file's bytes, when it is a regular file (or a link to one) of at most
// maxSize bytes. A file longer than that is TooLarge, whatever size it
// claims: no more than maxSize + 1 bytes are ever read.
Result readAll(const QString &path, qint64 maxSize);

// Whether readAll could open the file: it is a regular file that can be
// opened for reading, whatever its size. Reads no more than one byte.
bool canRead(const QString &path);

// The text of a file's bytes: UTF-8 when they are valid UTF-8, Latin-1
// otherwise, so that a file from an older system keeps every character.
// A UTF-8 byte-order mark is dropped.
QString decodeText(const QByteArray &bytes);

// The text of bytes that are valid UTF-8, checked and decoded in one pass;
// nothing when they are not.
std::optional<QString> decodeUtf8(QByteArrayView bytes);

// The same rule as decodeText for bytes whose byte-order mark, if any, is already gone.
QString decodeUtf8OrLatin1(QByteArrayView bytes);

} // namespace FileReader
