#include "app/HandOverRequest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QFile>

#include <cstddef>

namespace {

// Bytes as written, a nul among them.
template <std::size_t N>
QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

// A path as a start sends it: its own bytes, percent-encoded.
QByteArray pathLine(const QString &path)
{
    return QFile::encodeName(path).toPercentEncoding() + '\n';
}

} // namespace

// What a later start sends the running program is read as outside input:
// only lines that name a file by its absolute path count, a request
// counts only once it has ended, and nothing unbounded is held.
class TestHandOverRequest : public QObject {
    Q_OBJECT
private slots:
    void onlyFilesAreTaken_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("files");
        const int reading = int(HandOverRequest::State::Reading);
        const int complete = int(HandOverRequest::State::Complete);
        const int tooLong = int(HandOverRequest::State::TooLong);
        const QByteArray saved = pathLine(QStringLiteral("/studio/A.lbl"));

        QTest::newRow("no file: the window only") << QByteArray("\n") << complete << QStringList{};
        QTest::newRow("files in order") << saved + pathLine("/studio/My Bay ü.lbl") + '\n' << complete
                                        << QStringList{"/studio/A.lbl", "/studio/My Bay ü.lbl"};
        QTest::newRow("a line end inside a name") << pathLine("/studio/two\nlines.lbl") + '\n' << complete
                                                  << QStringList{"/studio/two\nlines.lbl"};
        QTest::newRow("not ended yet") << saved << reading << QStringList{};
        QTest::newRow("bytes after the end are ignored")
            << QByteArray("\n") + saved + '\n' << complete << QStringList{};
        QTest::newRow("names no URL keeps") << pathLine(QStringLiteral("/studio/a\uFFFF b\uFDD0.lbl")) + '\n'
                                           << complete << QStringList{QStringLiteral("/studio/a\uFFFF b\uFDD0.lbl")};
        QTest::newRow("relative paths") << QByteArray("A.lbl\nfile:A.lbl\n./A.lbl\n%2E/A.lbl\n\n") << complete
                                        << QStringList{};
        QTest::newRow("URLs are no paths")
            << QByteArray("file:///studio/A.lbl\nfile://server/studio/A.lbl\nhttp://server/A.lbl\n\n") << complete
            << QStringList{};
        QTest::newRow("binary and blanks") << raw("\x00\xff\x01\n/a b.lbl\n\t/a.lbl\n/a%20b.lbl\n\n") << complete
                                           << QStringList{"/a b.lbl"};
        QTest::newRow("carriage return") << QByteArray("/studio/A.lbl\r\n\n") << complete << QStringList{};
        QTest::newRow("encoded nothing") << QByteArray("/studio/%00.lbl\n\n") << complete << QStringList{};
        // What cannot be opened is the open's to say, as for a first start.
        QTest::newRow("folders and devices")
            << pathLine(QDir::rootPath()) + pathLine("/dev/null") + saved + '\n' << complete
            << QStringList{QDir::rootPath(), "/dev/null", "/studio/A.lbl"};
        QTest::newRow("an overlong line is skipped, the next one taken")
            << "/" + QByteArray(HandOverRequest::MaxLineBytes, 'a') + '\n' + saved + '\n' << complete
            << QStringList{"/studio/A.lbl"};
        QTest::newRow("too long without an end")
            << saved + QByteArray(HandOverRequest::MaxBytes, 'a') + "\n\n" << tooLong << QStringList{};
    }
    void onlyFilesAreTaken()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        QFETCH(QStringList, files);

        HandOverRequest whole;
        QCOMPARE(int(whole.read(bytes)), state);
        if (state == int(HandOverRequest::State::Complete))
            QCOMPARE(whole.files(), files);

        // Bytes come in pieces of any size: one at a time reads the same.
        HandOverRequest pieces;
        for (const char byte : bytes)
            pieces.read(QByteArray(1, byte));
        QCOMPARE(int(pieces.state()), state);
        QCOMPARE(pieces.files(), whole.files());
    }

    // What a later start sends, the running program reads back, within the
    // limits: files past them are left out, never the request cut off.
    void encodedFilesReadBack()
    {
        QTemporaryDir dir;
        const QStringList given{dir.filePath(QStringLiteral("saved.lbl")), QStringLiteral("/studio/Ä, b#1?%2F\n.lbl"),
                                QStringLiteral("/studio/\uFFFF\uFDD0.lbl"),
                                QStringLiteral("/studio/") + QString(HandOverRequest::MaxLineBytes, QLatin1Char('a'))};
        HandOverRequest request;
        QCOMPARE(request.read(HandOverRequest::encode(given)), HandOverRequest::State::Complete);
        QCOMPARE(request.files(), given.first(3));

        QStringList many;
        for (int i = 0; i < 2 * HandOverRequest::MaxFiles; ++i)
            many << QStringLiteral("/studio/") + QString(1500, QLatin1Char('b')) + QString::number(i);
        const QByteArray bytes = HandOverRequest::encode(many);
        QVERIFY(bytes.size() <= HandOverRequest::MaxBytes);
        HandOverRequest bounded;
        QCOMPARE(bounded.read(bytes), HandOverRequest::State::Complete);
        QVERIFY(!bounded.files().isEmpty());
        QCOMPARE(bounded.files(), many.first(bounded.files().size()));
        QCOMPARE(HandOverRequest().read(HandOverRequest::encode({})), HandOverRequest::State::Complete);
    }

    // The caller learns which files the request could not carry; after the
    // first that does not fit, none is sent, so that the files sent keep the
    // order given. A name too long for any request is the only one left out
    // on its own.
    void whatDoesNotFitIsKnown_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("notSent");
        // Each line of these is nameLength + 18 bytes long: "%2Fstudio%2F",
        // four digits, "-", the name and the line end.
        const auto numbered = [](qsizetype count, qsizetype nameLength) {
            QStringList files;
            for (qsizetype i = 0; i < count; ++i)
                files << QStringLiteral("/studio/%1-").arg(i, 4, 10, QLatin1Char('0')) +
                             QString(nameLength, QLatin1Char('b'));
            return files;
        };
        const QString overlong = QStringLiteral("/studio/") + QString(HandOverRequest::MaxLineBytes, QLatin1Char('a'));

        QTest::newRow("all fit") << numbered(3, 10) << QStringList{};
        const QStringList pastTheCount = numbered(HandOverRequest::MaxFiles + 2, 10);
        QTest::newRow("past the count") << pastTheCount << pastTheCount.mid(HandOverRequest::MaxFiles);
        // Long names reach the bytes before the count; a short name after
        // them would fit, but is not sent past the ones before it.
        const QStringList pastTheBytes = numbered(HandOverRequest::MaxFiles, 2000) << QStringLiteral("/studio/A.lbl");
        // The lines and the empty line that ends them within MaxBytes.
        const qsizetype fitting = (HandOverRequest::MaxBytes - 1) / (2000 + 18);
        QTest::newRow("past the bytes") << pastTheBytes << pastTheBytes.mid(fitting);
        QTest::newRow("an overlong name") << QStringList{"/studio/A.lbl", overlong, "/studio/B.lbl"}
                                          << QStringList{overlong};
    }
    void whatDoesNotFitIsKnown()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, notSent);

        QStringList left{QStringLiteral("stale")};
        HandOverRequest request;
        QCOMPARE(request.read(HandOverRequest::encode(files, &left)), HandOverRequest::State::Complete);
        QCOMPARE(left, notSent);
        QStringList sent = files;
        sent.removeIf([&](const QString &file) { return notSent.contains(file); });
        QCOMPARE(request.files(), sent);
    }

    void tooManyFilesKeepTheFirst()
    {
        QByteArray bytes;
        for (int i = 0; i < HandOverRequest::MaxFiles + 3; ++i)
            bytes += pathLine(QStringLiteral("/studio/%1.lbl").arg(i));
        HandOverRequest request;
        QCOMPARE(request.read(bytes + '\n'), HandOverRequest::State::Complete);
        QCOMPARE(request.files().size(), HandOverRequest::MaxFiles);
        QCOMPARE(request.files().last(), QStringLiteral("/studio/%1.lbl").arg(HandOverRequest::MaxFiles - 1));
    }
};

QTEST_GUILESS_MAIN(TestHandOverRequest)

#include "tst_HandOverRequest.moc"
