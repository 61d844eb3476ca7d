#include "bays/SystemPatchbays.h"
#include "bays/UserPatchbays.h"
#include "core/DataFolder.h"
#include "editor/ContainerControl1.h"
#include "editor/PlainList.h"
#include "platform/PopupMenu.h"
#include "support/PopupEntries.h"
#include "support/TestFiles.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

using TestFiles::contents;
using TestFiles::writeFile;

QString missingFileMessage()
{
    return "Cannot locate user.bay.  Please locate this file and put it inside the Folder " +
           QDir::toNativeSeparators(DataFolder::path()) + ".";
}

} // namespace

class TestUserPatchbays : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Every test starts with a new shared window.
        delete UserPatchbays::existing();
    }

    void builtInTypesWindowListsTheFourTypes()
    {
        const SystemPatchbays window;
        QVERIFY(!window.isVisible());
        QCOMPARE(window.GridlistSystemBays->ListCount(), 4);
        QCOMPARE(window.GridlistSystemBays->Cell(1, 0), "Redco 96point");
        QCOMPARE(window.GridlistSystemBays->Cell(3, 2), "12.2");
        QCOMPARE(window.GridlistSystemBays->Heading(4), "Group Spacing");
    }

    void builtWithOneEmptyRowAndItsHeading()
    {
        UserPatchbays *bays = UserPatchbays::instance();
        QVERIFY(!bays->isVisible());
        QCOMPARE(bays->GridlistUserBays->ListCount(), 1);
        QCOMPARE(bays->GridlistUserBays->ColumnCount(), 5);
        QCOMPARE(bays->GridlistUserBays->Heading(3), "Points/Bay");
        QCOMPARE(bays->preset(0), QStringList(5, QString()));
        QVERIFY(!bays->preset(1));
        QVERIFY(!bays->preset(-1));
    }

    void openFillsTheListAndThePopup()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        writeFile(DataFolder::filePath("user.bay"), " Bay A ,6,6.5, 40 ,\nBay B,5,5,30,4,extra\n");
        ContainerControl1 e;
        UserPatchbays::connectEditor(e);
        e.open();

        // Start-up has read the types once already.
        UserPatchbays *bays = UserPatchbays::instance();
        const int rowsBefore = bays->UserPatchbayRows;
        e.SystemBayCombo->setListIndex(1);
        bays->OpenUserBays();
        QCOMPARE(bays->presets(), (QList<QStringList>{{"Bay A", "6", "6.5", "40", ""}, {"Bay B", "5", "5", "30", "4"}}));
        QCOMPARE(popupEntries(e.UserBayCombo), (QStringList{"Bay A", "Bay B"}));
        QCOMPARE(e.UserBayCombo->ListIndex(), 0);
        QCOMPARE(e.SystemBayCombo->ListIndex(), -1);
        QCOMPARE(e.TextFieldPoints->text(), "40");
        QCOMPARE(e.TextFieldGaps->text(), "");
        QCOMPARE(bays->UserPatchbayRows, rowsBefore + 2);

        // The editor's choice goes through the same window.
        e.UserBayCombo->setListIndex(1);
        QCOMPARE(e.TextFieldWidth->text(), "5");

        // An empty file empties both and chooses nothing.
        writeFile(DataFolder::filePath("user.bay"), "");
        bays->OpenUserBays();
        QCOMPARE(bays->GridlistUserBays->ListCount(), 0);
        QCOMPARE(e.UserBayCombo->ListCount(), 0);
        QCOMPARE(e.UserBayCombo->ListIndex(), -1);
        QCOMPARE(bays->UserPatchbayRows, rowsBefore + 2);
    }

    void missingFileKeepsTheList()
    {
        const ScopedDataFolder folder;
        MessageBoxScript boxes;
        UserPatchbays *bays = UserPatchbays::instance();
        bays->GridlistUserBays->setCell(0, 0, "kept");
        bays->OpenUserBays();
        QCOMPARE(boxes.texts(), QStringList{missingFileMessage()});
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxService::Icon::Caution);
        QCOMPARE(bays->presets(), (QList<QStringList>{{"kept", "", "", "", ""}}));
    }

    void saveWritesBackupAndReadsBack()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        ContainerControl1 e;
        UserPatchbays::connectEditor(e);
        UserPatchbays *bays = UserPatchbays::instance();
        bays->GridlistUserBays->setCell(0, 0, " Mine ");
        bays->GridlistUserBays->setCell(0, 1, "6,5");
        bays->GridlistUserBays->AddRow(QStringList());

        QVERIFY(bays->SaveUserBays());
        const QByteArray saved = contents(DataFolder::filePath("user.bay"));
        QCOMPARE(saved.count(','), 8);
        QVERIFY(saved.startsWith(" Mine ,6"));
        QVERIFY(saved.endsWith("\n,,,,\n"));
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), saved);
        // Read back: trimmed, and the pop-up lists what was saved.
        QCOMPARE(bays->preset(0)->value(0), "Mine");
        QCOMPARE(popupEntries(e.UserBayCombo), (QStringList{"Mine", ""}));
    }

    void failedSaveLeavesBothFilesAndTheList()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        MessageBoxScript boxes;
        const QString user = DataFolder::filePath("user.bay");
        QVERIFY(QFile::remove(user));
        QVERIFY(QDir().mkpath(user + "/keep")); // cannot be replaced by a file
        writeFile(DataFolder::filePath("userbackup.bay"), "old,1,2,3,4\n");
        UserPatchbays *bays = UserPatchbays::instance();
        bays->GridlistUserBays->setCell(0, 0, "new");

        QVERIFY(!bays->SaveUserBays());
        QCOMPARE(boxes.texts(), QStringList{missingFileMessage()});
        QVERIFY(QFileInfo(user + "/keep").isDir());
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), QByteArray("old,1,2,3,4\n"));
        QCOMPARE(bays->preset(0)->value(0), "new");
    }

    void importAppendsWithoutSaving()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        const QString older = QDir(folder.root()).filePath("older.bay");
        writeFile(older, "Old Bay,5,6,48,8\n");
        ContainerControl1 e;
        UserPatchbays::connectEditor(e);
        UserPatchbays *bays = UserPatchbays::instance();
        bays->GridlistUserBays->setCell(0, 0, "First");

        FileDialogScript dialogs;
        dialogs.queuePath(older);
        dialogs.queuePath(older);
        dialogs.queueCancel();
        bays->Import();
        bays->Import();
        bays->Import();
        QCOMPARE(dialogs.requests().constFirst().filter, "Bay File (*.bay)");
        QCOMPARE(bays->GridlistUserBays->ListCount(), 3);
        QCOMPARE(bays->preset(2)->value(0), "Old Bay");
        QCOMPARE(contents(DataFolder::filePath("user.bay")), QByteArray());
        QCOMPARE(e.UserBayCombo->ListCount(), 0);

        MessageBoxScript boxes;
        dialogs.queuePath(QDir(folder.root()).filePath("gone.bay"));
        bays->Import();
        QCOMPARE(boxes.texts(), QStringList{missingFileMessage()});
        QCOMPARE(bays->GridlistUserBays->ListCount(), 3);
    }
};

QTEST_MAIN(TestUserPatchbays)
#include "tst_UserPatchbays.moc"
