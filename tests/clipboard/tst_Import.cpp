/*
 * Tests the Import dialog against a freshly opened editor whose import grid is set by readFile
 * before each test. One test checks the dialog's fixed layout and the patchbay lists it offers,
 * one copies a patchbay and checks the editor's grid, undo level and dirty flag, and one checks
 * that Cancel and the close box leave everything untouched. Every dialog deletes itself on close,
 * so tests that create one on the heap flush deferred deletes before checking it is gone.
 */
#include "clipboard/Import.h"
#include "editor/OpenedEditorTest.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PictureButton.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/PopupEntries.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestImport : public OpenedEditorTest {
    Q_OBJECT
private:
    // An import grid whose patchbay 2 holds "Kick" and a font.
    void readFile()
    {
        ValueGrid imported;
        imported.setCell(50, 0, QStringLiteral("Kick"));
        imported.setCell(59, PatchbayBlock::Font, QStringLiteral("Arial"));
        m_editor->setImportGrid(imported);
    }

private slots:
    // Each test gets its own editor and import grid, so no state carries between tests.
    void init()
    {
        openEditor();
        readFile();
    }
    void cleanup() { closeEditor(); }

    void theDialogListsBothGridsFromPatchbayOne()
    {
        Import dialog(*m_editor);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import Label"));
        QCOMPARE(dialog.size(), QSize(451, 144));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(dialog.ToolButtonSmallCopyLabel->toolTip(), QStringLiteral("Recall Listed Patchbay Label"));
        QCOMPARE(dialog.SmallLabelCopy->text(), QStringLiteral("Import"));
        // Window coordinates, also inside the panel.
        QCOMPARE(dialog.PatchbayInventoryCopyTO->mapTo(&dialog, QPoint()), QPoint(202, 58));
        QCOMPARE(dialog.ToolButtonSmallCopyLabel->mapTo(&dialog, QPoint()), QPoint(350, 43));

        const QStringList from = popupEntries(dialog.PatchbayInventoryCopyFROM);
        const QStringList to = popupEntries(dialog.PatchbayInventoryCopyTO);
        QCOMPARE(from.size(), 19);
        QCOMPARE(from.at(0), QStringLiteral("Patchbay 1    *empty"));
        QCOMPARE(from.at(1), QStringLiteral("Patchbay 2"));
        // The gap before "*empty" shrinks from four spaces to two once the number has two digits.
        QCOMPARE(from.at(9), QStringLiteral("Patchbay 10  *empty"));
        // The TO list describes the editor's own grid, so its filled and empty marks differ from
        // the FROM list's.
        QCOMPARE(to.at(0), QStringLiteral("Patchbay 1"));
        QCOMPARE(to.at(1), QStringLiteral("Patchbay 2    *empty"));
        QCOMPARE(dialog.PatchbayInventoryCopyFROM->ListIndex(), 0);
        QCOMPARE(dialog.PatchbayInventoryCopyTO->ListIndex(), 0);

        // Centred in the available area, measured from the screen's origin.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The result is truncated toward zero: on a 1920x1080 available area this is (int(734.5),
        // int(468.0)) = (734, 468).
        QCOMPARE(dialog.pos(), QPoint(int((available.width() - 451) / 2.0), int((available.height() - 144) / 2.0)));
    }

    void importCopiesRecallsAndCloses()
    {
        ContainerControl1 &e = *m_editor;
        // QPointer turns null once WA_DeleteOnClose deletes the dialog, which lets the test see
        // that it closed.
        QPointer<Import> dialog = new Import(e);
        dialog->show();
        // Chooses patchbay 2 of the import grid as the source and patchbay 1 of the editor as the
        // target.
        dialog->PatchbayInventoryCopyFROM->showRow(1);
        dialog->PatchbayInventoryCopyTO->showRow(0);
        QTest::mousePress(dialog->ToolButtonSmallCopyLabel, Qt::LeftButton);
        QTest::mouseRelease(dialog->ToolButtonSmallCopyLabel, Qt::LeftButton);
        // Row 50 of the import grid arrives at row 0, in both the grid and the list that shows it.
        QCOMPARE(e.valueGrid().Cell(0, 0), QStringLiteral("Kick"));
        QCOMPARE(e.GridList->Cell(0, 0), QStringLiteral("Kick"));
        // The import counts as a single undoable step.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 1);
        QVERIFY(e.FileIsDirty());
        // Runs the pending deleteLater so the dialog is really destroyed before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    void cancelAndTheCloseBoxChangeNothing_data()
    {
        // Each row runs the same checks, closing the dialog either through Cancel or through the
        // window's close box.
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelAndTheCloseBoxChangeNothing()
    {
        QFETCH(bool, closeBox);
        ContainerControl1 &e = *m_editor;
        const ValueGrid before = e.valueGrid();
        QPointer<Import> dialog = new Import(e);
        dialog->show();
        if (closeBox)
            dialog->close();
        else
            dialog->CancelButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QVERIFY(e.valueGrid() == before);
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
        QVERIFY(!e.FileIsDirty());
        // Closing without importing also leaves the import grid as it was.
        QCOMPARE(e.importGrid().Cell(50, 0), QStringLiteral("Kick"));
    }
};

QTEST_MAIN(TestImport)
#include "tst_Import.moc"
