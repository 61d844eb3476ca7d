#include "core/DataFolder.h"
#include "core/ProgramSettings.h"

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
};

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_ProgramSettings.moc"
