#include "app/HandOverRequest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstddef>

namespace {

// Bytes as written, a nul among them.
template <std::size_t N>
QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

QByteArray urlLine(const QString &path)
{
    return QUrl::fromLocalFile(path).toEncoded() + '\n';
}

} // namespace

// What a later start sends the running program is read as outside input:
// only lines that name a local file by its absolute path count, a request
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
        const QByteArray saved = urlLine(QStringLiteral("/studio/A.lbl"));

        QTest::newRow("no file: the window only") << QByteArray("\n") << complete << QStringList{};
        QTest::newRow("files in order") << saved + urlLine("/studio/My Bay ü.lbl") + '\n' << complete
                                        << QStringList{"/studio/A.lbl", "/studio/My Bay ü.lbl"};
        QTest::newRow("a line end inside a name") << urlLine("/studio/two\nlines.lbl") + '\n' << complete
                                                  << QStringList{"/studio/two\nlines.lbl"};
        QTest::newRow("not ended yet") << saved << reading << QStringList{};
        QTest::newRow("bytes after the end are ignored")
            << QByteArray("\n") + saved + '\n' << complete << QStringList{};
        QTest::newRow("relative paths") << QByteArray("A.lbl\nfile:A.lbl\n./A.lbl\n\n") << complete << QStringList{};
        QTest::newRow("another host, another scheme")
            << QByteArray("file://server/studio/A.lbl\nhttp://server/A.lbl\n/studio/A.lbl\n\n") << complete
            << QStringList{};
        QTest::newRow("binary and blanks") << raw("\x00\xff\x01\nfile:///a b.lbl\n\tfile:///a.lbl\n\n")
                                           << complete << QStringList{};
        QTest::newRow("carriage return") << QByteArray("file:///studio/A.lbl\r\n\n") << complete << QStringList{};
        QTest::newRow("encoded nothing") << QByteArray("file:///studio/%00.lbl\n\n") << complete << QStringList{};
        QTest::newRow("folders and devices")
            << urlLine(QDir::rootPath()) + urlLine("/dev/null") + saved + '\n' << complete
            << QStringList{"/studio/A.lbl"};
        QTest::newRow("an overlong line is skipped, the next one taken")
            << "file:///" + QByteArray(HandOverRequest::MaxLineBytes, 'a') + '\n' + saved + '\n' << complete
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
        const QStringList given{dir.filePath(QStringLiteral("saved.lbl")), QStringLiteral("/studio/Ä, b#1?.lbl"),
                                QStringLiteral("/studio/") + QString(HandOverRequest::MaxLineBytes, QLatin1Char('a'))};
        HandOverRequest request;
        QCOMPARE(request.read(HandOverRequest::encode(given)), HandOverRequest::State::Complete);
        QCOMPARE(request.files(), given.first(2));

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

    void tooManyFilesKeepTheFirst()
    {
        QByteArray bytes;
        for (int i = 0; i < HandOverRequest::MaxFiles + 3; ++i)
            bytes += urlLine(QStringLiteral("/studio/%1.lbl").arg(i));
        HandOverRequest request;
        QCOMPARE(request.read(bytes + '\n'), HandOverRequest::State::Complete);
        QCOMPARE(request.files().size(), HandOverRequest::MaxFiles);
        QCOMPARE(request.files().last(), QStringLiteral("/studio/%1.lbl").arg(HandOverRequest::MaxFiles - 1));
    }
};

QTEST_GUILESS_MAIN(TestHandOverRequest)

#include "tst_HandOverRequest.moc"
