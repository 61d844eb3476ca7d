#include "core/DataFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { DataFolder::setOverride({}); }

    void firstUseCreatesFolderWithEmptyUserBay()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("data/Ombix"));
        DataFolder::setOverride(folder);

        QCOMPARE(DataFolder::path(), folder);
        QFile userBay(DataFolder::filePath(QStringLiteral("user.bay")));
        QVERIFY(userBay.exists());
        QCOMPARE(userBay.size(), 0);
    }

    void lostUserBayIsNotPutBack()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.filePath(QStringLiteral("Ombix")));
        const QString userBay = DataFolder::filePath(QStringLiteral("user.bay"));
        QVERIFY(QFile::remove(userBay));

        DataFolder::path();
        QVERIFY(!QFile::exists(userBay));
    }

    void existingUserBayIsKept()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.filePath(QStringLiteral("Ombix")));
        QFile userBay(DataFolder::filePath(QStringLiteral("user.bay")));
        QVERIFY(userBay.open(QIODevice::WriteOnly));
        userBay.write("Mine,1,2,48,0\n");
        userBay.close();

        DataFolder::path();
        QCOMPARE(userBay.size(), qint64(14));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_DataFolder.moc"
