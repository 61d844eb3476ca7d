#include "core/DataFolder.h"
#include "core/ProgramSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_ProgramSettings.moc"
