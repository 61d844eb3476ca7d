/*
 * Checks the dialog filter strings of the two file types and their order in all(), and that
 * matches() compares the extension regardless of letter case. Also checks that
 * HandedOverFile::take() returns the waiting path and empties it.
 */
#include "core/HandedOverFile.h"
#include "project/OmbixFileTypes.h"

#include <QTest>

class TestOmbixFileTypes : public QObject {
    Q_OBJECT
private slots:
    void typesGiveTheirFilters()
    {
        QCOMPARE(OmbixFileTypes::LabelFile().filter(), QStringLiteral("Label File (*.lbl)"));
        QCOMPARE(OmbixFileTypes::BayFile().filter(), QStringLiteral("Bay File (*.bay)"));
        QCOMPARE(OmbixFileTypes::all(), QList<FileType>({OmbixFileTypes::LabelFile(), OmbixFileTypes::BayFile()}));
        QVERIFY(OmbixFileTypes::LabelFile().matches(QStringLiteral("/home/a/Studio B.LBL")));
        QVERIFY(!OmbixFileTypes::LabelFile().matches(QStringLiteral("/home/a/user.bay")));
    }

    // The waiting file is taken once: a second open finds none and asks.
    void handedOverFileIsTakenOnce()
    {
        // FileItem() is assignable, so the path is planted directly before it is taken.
        HandedOverFile::FileItem() = QStringLiteral("/tmp/a.lbl");
        QCOMPARE(HandedOverFile::take(), QStringLiteral("/tmp/a.lbl"));
        QVERIFY(HandedOverFile::FileItem().isEmpty());
        QCOMPARE(HandedOverFile::take(), QString());
    }
};

QTEST_GUILESS_MAIN(TestOmbixFileTypes)
#include "tst_OmbixFileTypes.moc"
