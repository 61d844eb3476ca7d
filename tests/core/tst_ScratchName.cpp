/*
 * Drives ScratchName::beside with table rows of target path, the folder's name limit and the
 * expected kept part of the name, then takes the scratch name apart after the target's folder and
 * checks each piece against the row.
 */
#include "core/ScratchName.h"

#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <cctype>

namespace {

QByteArray repeated(const char *letter, int times) { return QByteArray(letter).repeated(times); }

} // namespace

class TestScratchName : public QObject {
    Q_OBJECT
private slots:
    // The name lies in the target's folder and fits it, whatever the
    // target's length: the target's name, cut short in bytes where it must
    // be but never inside a UTF-8 character, a dot and six random letters.
    void fitsBesideTheTarget_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("longest"); // the folder's longest name, in bytes
        QTest::addColumn<QByteArray>("kept"); // of the target's name
        QTest::newRow("a short name") << QByteArray("/home/studio/Project.lbl") << 255 << QByteArray("Project.lbl");
        QTest::newRow("no folder") << QByteArray("Project.lbl") << 255 << QByteArray("Project.lbl");
        // 248 bytes, a dot and six letters make exactly 255, so nothing is cut.
        QTest::newRow("the longest name that fits whole")
            << "/home/studio/" + repeated("a", 248) << 255 << repeated("a", 248);
        QTest::newRow("the longest name") << "/home/studio/" + repeated("a", 255) << 255 << repeated("a", 248);
        // One plus 127 two-byte letters is 255 bytes; 248 bytes leave room for one plus 123, as a
        // 124th would need 249.
        QTest::newRow("cut inside a two-byte letter")
            << "/home/studio/a" + repeated("\xC3\xA9", 127) << 255 << "a" + repeated("\xC3\xA9", 123);
        // Again 255 bytes; one plus 61 four-byte letters is 245, and a 62nd would reach 249, past
        // 248.
        QTest::newRow("cut inside a four-byte letter")
            << "/home/studio/a" + repeated("\xF0\x9F\x8E\x9B", 63) + "bc" << 255
            << "a" + repeated("\xF0\x9F\x8E\x9B", 61);
        // 143 less a dot and six letters leaves 136.
        QTest::newRow("a folder of shorter names") << "/home/studio/" + repeated("a", 200) << 143 << repeated("a", 136);
    }
    void fitsBesideTheTarget()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, longest);
        QFETCH(QByteArray, kept);
        // Up to and including the last slash; with no slash lastIndexOf gives -1 and the folder is
        // empty.
        const QByteArray folder = target.left(target.lastIndexOf('/') + 1);

        const QByteArray scratch = ScratchName::beside(target, longest);
        QVERIFY(scratch.startsWith(folder));
        const QByteArray name = scratch.mid(folder.size());
        QVERIFY2(name.size() <= longest, name.constData());
        QCOMPARE(name.left(name.size() - ScratchName::RandomLetters - 1), kept);
        QCOMPARE(name.at(kept.size()), '.');
        const QByteArray letters = name.mid(kept.size() + 1);
        QCOMPARE(letters.size(), ScratchName::RandomLetters);
        QVERIFY(std::all_of(letters.begin(), letters.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(name);
        // Decoding without error and encoding back to the same bytes shows no character was split.
        QVERIFY2(!utf8.hasError() && decoded.toUtf8() == name, name.constData());
    }
};

QTEST_GUILESS_MAIN(TestScratchName)
#include "tst_ScratchName.moc"
