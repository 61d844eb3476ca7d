#include "app/AppEditorHost.h"
#include "app/MainEditingWindow.h"
#include "bays/UserPatchbays.h"
#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PlainList.h"
#include "platform/PopupMenu.h"
#include "print/PrintDialogScript.h"
#include "project/UserBayList.h"
#include "support/MessageBoxScript.h"
#include "support/PopupEntries.h"
#include "support/ScopedDataFolder.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QPoint centred()
{
    const QRect available = QGuiApplication::screens().constFirst()->availableGeometry();
    return {(available.width() - UserPatchbays::FormWidth) / 2, (available.height() - UserPatchbays::FormHeight) / 2};
}

const QList<QStringList> FileRows{{"A", "1", "2", "30", "4"}, {"B", "5", "6", "40", "8"}};

} // namespace

// The program's host of the editor, in the main window as users run it.
class TestAppEditorHost : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScopedDataFolder> m_data;
    MainEditingWindow *m_window = nullptr;

    AppEditorHost &host() { return m_window->editorHost(); }
    ContainerControl1 &editor() { return *m_window->ContainerControl11; }

private slots:
    void init()
    {
        m_data = std::make_unique<ScopedDataFolder>();
        QVERIFY(DataFolder::ensure().ok());
        TestFiles::writeFile(DataFolder::filePath("user.bay"), "A,1,2,30,4\nB,5,6,40,8\n");
        m_window = new MainEditingWindow;
        host().replaceQuit([] {});
    }

    void cleanup()
    {
        delete m_window;
        m_data.reset();
    }

    // Start-up makes the dialog, hidden, and reads the types into it; every
    // later use finds the same one.
    void theDialogIsMadeOnceOverTheTypes()
    {
        UserPatchbays *dialog = host().existingUserBaysDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isHidden());
        QCOMPARE(&dialog->types(), &host().userBays());
        QCOMPARE(host().userBays().rows(), FileRows);
        QCOMPARE(dialog->GridlistUserBays->ListCount(), 2);
        editor().ensureSpacingDropdown();
        QCOMPARE(popupEntries(editor().UserBayCombo), (QStringList{"A", "B"}));

        host().newUserBay({"7", "8", "48", "0"});
        QCOMPARE(&host().userBaysDialog(), dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(host().userBays().row(2), (QStringList{"", "7", "8", "48", "0"}));
        QVERIFY(dialog->GridlistUserBays->isEditing());
    }

    // New closes the dialog: the next one stands centred again and shows
    // what "user.bay" holds, whatever the old one held.
    void newClosesTheDialog()
    {
        QPointer<UserPatchbays> old = &host().userBaysDialog();
        editor().ensureSpacingDropdown();
        editor().ToolButtonSmallEdit_MouseUp(0, 0);
        QVERIFY(old->isVisible());
        old->move(centred() + QPoint(40, 30));
        QTest::mouseClick(old->BottonNew, Qt::LeftButton);
        QCOMPARE(host().userBays().count(), 3);

        editor().NewFile();
        QVERIFY(!old);
        UserPatchbays *fresh = host().existingUserBaysDialog();
        QVERIFY(fresh);
        QVERIFY(fresh->isHidden());
        QCOMPARE(fresh->pos(), centred());
        QCOMPARE(host().userBays().rows(), FileRows);
        QCOMPARE(fresh->GridlistUserBays->ListCount(), 2);
    }

    // With "user.bay" gone at New, the rows of the old dialog do not stay:
    // the new one holds the one empty row of a new list.
    void newWithoutTheFileKeepsNoOldRows()
    {
        host().userBays().appendRow({"Unsaved", "5", "5", "48", "0"});
        QVERIFY(QFile::remove(DataFolder::filePath("user.bay")));
        MessageBoxScript boxes;
        editor().NewFile();
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().constFirst().startsWith("Cannot locate user.bay."));
        QCOMPARE(host().userBays().rows(), QList<QStringList>{QStringList(5, QString())});
        QCOMPARE(host().existingUserBaysDialog()->GridlistUserBays->ListCount(), 1);
    }

    // Print from the editor reaches the print dialog and prints the sheet.
    void printGoesThroughThePrintDialog()
    {
        QTemporaryDir files;
        const QString pdf = files.filePath(QStringLiteral("sheet.pdf"));
        PrintDialogScript dialog;
        dialog.printToFile(pdf);
        editor().PrintFiles();
        QCOMPARE(dialog.shown, 1);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

QTEST_MAIN(TestAppEditorHost)
#include "tst_AppEditorHost.moc"
