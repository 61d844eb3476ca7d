/*
 * Checks the user patchbay types dialog over a recording editor host: its empty first row and
 * headings, reading "user.bay" into the list and the editor's pop-up, saving with a backup, a save
 * that cannot write, and importing an older file. init gives each test a new host and sends the
 * host's open request to dialog(), which makes the dialog over that host's types on first use, so
 * an editor built over the same host reads through the dialog the test inspects. cleanup deletes
 * the dialog, then the host, and file tests hold a data folder of their own while they run.
 */
#include "bays/SystemPatchbays.h"
#include "bays/UserPatchbays.h"
#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PlainList.h"
#include "platform/FileDialogs.h"
#include "platform/PopupMenu.h"
#include "support/PopupEntries.h"
#include "support/RecordingEditorHost.h"
#include "support/TestFiles.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

using TestFiles::contents;
using TestFiles::writeFile;

// The box text for a file that cannot be read; it names the data folder in native separators, so
// it is built while the test's folder is in place, and the import test expects the same text for a
// missing file of another name.
QString missingFileMessage()
{
    return "Cannot locate user.bay.  Please locate this file and put it inside the Folder " +
           QDir::toNativeSeparators(DataFolder::path()) + ".";
}

} // namespace

class TestUserPatchbays : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<RecordingEditorHost> m_host;
    // A guarded pointer, null again once the dialog is deleted, so dialog() makes a fresh one in
    // the next test.
    QPointer<UserPatchbays> m_dialog;

    // The dialog over the host's types, made on first use as the program
    // makes it.
    UserPatchbays *dialog()
    {
        if (!m_dialog)
            m_dialog = new UserPatchbays(m_host->userBays());
        return m_dialog;
    }

private slots:
    void init()
    {
        // Every test starts with new types and a new window.
        m_host = std::make_unique<RecordingEditorHost>();
        // An editor over this host that asks for the user types reaches this test's dialog, which
        // the pop-up checks in openFillsTheListAndThePopup rely on.
        m_host->onOpenUserBays = [this] { dialog()->OpenUserBays(); };
    }

    void cleanup()
    {
        // Deleting a null guarded pointer does nothing, so tests that never made the dialog pass
        // through; the dialog goes before the host whose types it was made over.
        delete m_dialog;
        m_host.reset();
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
        UserPatchbays *bays = dialog();
        QVERIFY(!bays->isVisible());
        QCOMPARE(bays->GridlistUserBays->ListCount(), 1);
        QCOMPARE(bays->GridlistUserBays->ColumnCount(), 5);
        QCOMPARE(bays->GridlistUserBays->Heading(3), "Points/Bay");
        // row() gives an empty result for an index past the last row or below zero.
        QCOMPARE(bays->types().row(0), QStringList(5, QString()));
        QVERIFY(!bays->types().row(1));
        QVERIFY(!bays->types().row(-1));
    }

    void openFillsTheListAndThePopup()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        // Worked through: " Bay A ,6,6.5, 40 ," has its blanks trimmed and its empty fifth field
        // kept as "", while "Bay B,5,5,30,4,extra" loses its sixth field, giving the two
        // five-field rows compared below.
        writeFile(DataFolder::filePath("user.bay"), " Bay A ,6,6.5, 40 ,\nBay B,5,5,30,4,extra\n");
        ContainerControl1 e(*m_host);
        e.open();
        e.ensureSpacingDropdown();

        // Start-up has read the types once already.
        UserPatchbays *bays = dialog();
        const int rowsBefore = bays->UserPatchbayRows;
        // A built-in type is chosen first so that reading the user types can be seen to clear that
        // choice.
        e.SystemBayCombo->setListIndex(1);
        bays->OpenUserBays();
        QCOMPARE(bays->types().rows(), (QList<QStringList>{{"Bay A", "6", "6.5", "40", ""}, {"Bay B", "5", "5", "30", "4"}}));
        QCOMPARE(popupEntries(e.UserBayCombo), (QStringList{"Bay A", "Bay B"}));
        QCOMPARE(e.UserBayCombo->ListIndex(), 0);
        QCOMPARE(e.SystemBayCombo->ListIndex(), -1);
        // The first user type is chosen and applied: its points, 40, and its empty group spacing
        // reach the panel.
        QCOMPARE(e.TextFieldPoints->text(), "40");
        QCOMPARE(e.TextFieldGaps->text(), "");
        // The count grows by the two rows just read, and the empty file below leaves it at that.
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
        UserPatchbays *bays = dialog();
        bays->types().setCell(0, 0, "kept");
        bays->OpenUserBays();
        QCOMPARE(boxes.texts(), QStringList{missingFileMessage()});
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxService::Icon::Caution);
        QCOMPARE(bays->types().rows(), (QList<QStringList>{{"kept", "", "", "", ""}}));
    }

    void saveWritesBackupAndReadsBack()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        ContainerControl1 e(*m_host);
        e.ensureSpacingDropdown();
        UserPatchbays *bays = dialog();
        // The name has blanks at both ends, the height holds a comma, and the appended row is
        // empty.
        bays->types().setCell(0, 0, " Mine ");
        bays->types().setCell(0, 1, "6,5");
        bays->types().appendRow();

        QVERIFY(bays->SaveUserBays());
        const QByteArray saved = contents(DataFolder::filePath("user.bay"));
        // Eight commas are the separators of two five-field rows, four each, so the comma typed
        // into the height is not written as a separator; the blanks around the name are written,
        // and the empty row is four commas alone.
        QCOMPARE(saved.count(','), 8);
        QVERIFY(saved.startsWith(" Mine ,6"));
        QVERIFY(saved.endsWith("\n,,,,\n"));
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), saved);
        // Read back: trimmed, and the pop-up lists what was saved.
        QCOMPARE(bays->types().row(0)->value(0), "Mine");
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
        UserPatchbays *bays = dialog();
        bays->types().setCell(0, 0, "new");

        // The failed save shows one box with the fixed text, the path and a reason after the
        // colon; the folder, the old backup and the unsaved row all stay as they were.
        QVERIFY(!bays->SaveUserBays());
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().constFirst().startsWith("The patchbay types could not be saved.\n" + user + ": "));
        QVERIFY(QFileInfo(user + "/keep").isDir());
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), QByteArray("old,1,2,3,4\n"));
        QCOMPARE(bays->types().row(0)->value(0), "new");
    }

    void importAppendsWithoutSaving()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        const QString older = QDir(folder.root()).filePath("older.bay");
        writeFile(older, "Old Bay,5,6,48,8\n");
        ContainerControl1 e(*m_host);
        e.ensureSpacingDropdown();
        UserPatchbays *bays = dialog();
        bays->types().setCell(0, 0, "First");

        FileDialogScript dialogs;
        dialogs.queuePath(older);
        // Two imports of the same file and a cancelled third: each import appends the file's one
        // row, so the list goes from one row to three, and the cancel adds none.
        dialogs.queuePath(older);
        dialogs.queueCancel();
        bays->Import();
        bays->Import();
        bays->Import();
        QCOMPARE(dialogs.requests().constFirst().filter, "Bay File (*.bay)");
        QCOMPARE(bays->GridlistUserBays->ListCount(), 3);
        QCOMPARE(bays->types().row(2)->value(0), "Old Bay");
        // Importing neither saves "user.bay" nor refills the editor's pop-up.
        QCOMPARE(contents(DataFolder::filePath("user.bay")), QByteArray());
        QCOMPARE(e.UserBayCombo->ListCount(), 0);

        // A successful import makes the imported file's folder the start folder of the next file
        // dialog.
        QCOMPARE(FileDialogs::startFolder(), folder.root());

        // A file that cannot be read leaves the next dialog's folder as it was.
        MessageBoxScript boxes;
        // A path in a folder that does not exist; the box shows the same missing-file text as for
        // "user.bay".
        dialogs.queuePath(QDir(folder.root()).filePath("elsewhere/gone.bay"));
        bays->Import();
        QCOMPARE(boxes.texts(), QStringList{missingFileMessage()});
        QCOMPARE(bays->GridlistUserBays->ListCount(), 3);
        QCOMPARE(FileDialogs::startFolder(), folder.root());
    }
};

QTEST_MAIN(TestUserPatchbays)
#include "tst_UserPatchbays.moc"
