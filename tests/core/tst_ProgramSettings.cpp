#include "core/DataFolder.h"
#include "core/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestProgramSettings : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { DataFolder::setOverride({}); }

    void firstUseSeedsTheFileAndLaterUsesKeepItsValue()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        QCOMPARE(ProgramSettings::filePath(), root.filePath(QStringLiteral("Settings.ini")));

        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("seed"));
        QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Group/Key")).toString(), QStringLiteral("seed"));

        // A value the user put in the file wins over the seed, an empty one too.
        file.setValue(QStringLiteral("Group/Key"), QStringLiteral("mine"));
        file.setValue(QStringLiteral("Group/Empty"), QString());
        file.sync();
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("mine"));
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Empty"), QStringLiteral("seed")),
                 QString());
    }

    // A pipe in the file's place would hold the read up for good: it is
    // left alone and the seed answered.
    void pipeInPlaceOfTheFileAnswersTheSeed()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        QCOMPARE(mkfifo(QFile::encodeName(ProgramSettings::filePath()).constData(), 0600), 0);
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("seed"));
        QVERIFY(!QFileInfo(ProgramSettings::filePath()).isFile());
    }

    // The seed goes through FileWriter: the settings already in the file
    // stay, and QSettings reads the file back.
    void seedingKeepsTheOtherSettings()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        {
            QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Other/Key"), QStringLiteral("kept, with a comma"));
        }
        const ProgramSettings::SeededText seeded =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("seed = \"quoted\""));
        QVERIFY2(seeded.written.ok(), qPrintable(seeded.written.errorText()));
        QCOMPARE(seeded.text, QStringLiteral("seed = \"quoted\""));
        const QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Other/Key")).toString(), QStringLiteral("kept, with a comma"));
        QCOMPARE(file.value(QStringLiteral("Group/Key")).toString(), QStringLiteral("seed = \"quoted\""));

        // Read again, nothing is due to be written.
        const ProgramSettings::SeededText again = ProgramSettings::seeded(QStringLiteral("Group/Key"), QString());
        QVERIFY(again.written.ok());
        QCOMPARE(again.text, QStringLiteral("seed = \"quoted\""));
    }

    // A seed that cannot be stored is answered all the same; the failure
    // names the place and why, once: the seed is kept for the run.
    void aFailedWriteIsReportedOnce_data()
    {
        QTest::addColumn<QString>("inTheWay"); // what stands where the folder or the file goes
        QTest::newRow("folder below a file") << "folder";
        QTest::newRow("folder in the file's place") << "file";
    }
    void aFailedWriteIsReportedOnce()
    {
        QFETCH(QString, inTheWay);
        QTemporaryDir root;
        const QString file = root.filePath(QStringLiteral("file"));
        if (inTheWay == "folder") {
            QFile plain(file);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            DataFolder::setOverride(file + QStringLiteral("/sub"));
        } else {
            DataFolder::setOverride(root.path());
            QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Settings.ini")));
        }

        const ProgramSettings::SeededText first =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("seed"));
        QCOMPARE(first.text, QStringLiteral("seed"));
        QVERIFY(!first.written.ok());
        QVERIFY(!first.written.reason().isEmpty());
        QVERIFY2(first.written.errorText().startsWith(inTheWay == "folder" ? file : ProgramSettings::filePath()),
                 qPrintable(first.written.errorText()));

        const ProgramSettings::SeededText second =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("other"));
        QCOMPARE(second.text, QStringLiteral("seed"));
        QVERIFY(second.written.ok());
        QVERIFY(!QFileInfo(ProgramSettings::filePath()).isFile());
    }
};

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_ProgramSettings.moc"
