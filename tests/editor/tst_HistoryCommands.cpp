/*
 * Checks the editor's undo and redo commands against the document's history levels and the Undo
 * and Redo toolbar buttons, whose enabled state and backdrop name follow each step. A step is
 * recorded by calling TempFileUndoMethod before the change it guards. Undo and redo then restore
 * both the value grid and GridList. Each test opens its own editor in init and closes it in
 * cleanup, so no history carries from one test to the next.
 */
#include "OpenedEditorTest.h"
#include "editor/form/ContainerControl1.h"
#include "editor/strips/StripSide.h"
#include "editor/widgets/PictureButton.h"
#include "listcontrol/ListboxMergable.h"

#include <QTest>

using ListboxModule::ListboxMergable;

// Each test gets a freshly opened editor over its own data folder.
class TestHistoryCommands : public OpenedEditorTest {
    Q_OBJECT
private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void undoAndRedoDriveTheButtons()
    {
        ContainerControl1 &e = *m_editor;
        // Nothing to undo: nothing changes, the document stays clean.
        e.UndoRecallFromTempfile();
        e.RedoRecallFromTempfile();
        QCOMPARE(e.FileIsDirty(), 0);
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        QCOMPARE(e.ToolbuttonUndo->Backdrop(), QStringLiteral("ButtonUndoDisabled"));

        // TempFileUndoMethod comes before the edit because it records the step, so the following
        // setCell is what the Undo button then offers to take back.
        e.TempFileUndoMethod();
        e.document().setCell(0, 0, QStringLiteral("A"));
        QVERIFY(e.ToolbuttonUndo->isEnabled());
        QCOMPARE(e.ToolbuttonUndo->Backdrop(), QStringLiteral("ButtonUndo"));
        QVERIFY(!e.ToolbuttonRedo->isEnabled());

        // Undoing the one step moves it from the undo side to the redo side, leaving levels 0 and
        // 1. The document is expected dirty afterwards, even though its content again matches the
        // clean start.
        e.UndoRecallFromTempfile();
        QCOMPARE(e.valueGrid().Cell(0, 0), QString());
        QCOMPARE(e.GridList->Cell(0, 0), QString());
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
        QCOMPARE(e.document().history().RedoCurrentLevel(), 1);
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        QVERIFY(e.ToolbuttonRedo->isEnabled());
        QCOMPARE(e.ToolbuttonRedo->Backdrop(), QStringLiteral("ButtonRedo"));
        QCOMPARE(e.FileIsDirty(), 1);

        e.RedoRecallFromTempfile();
        QCOMPARE(e.valueGrid().Cell(0, 0), QStringLiteral("A"));
        QCOMPARE(e.GridList->Cell(0, 0), QStringLiteral("A"));
        QVERIFY(e.ToolbuttonUndo->isEnabled());
        QVERIFY(!e.ToolbuttonRedo->isEnabled());
        QCOMPARE(e.ToolbuttonRedo->Backdrop(), QStringLiteral("ButtonRedoDisabled"));

        // A switch drops every step.
        switchTo(2);
        // After switchTo(2), both history sides are expected at zero, so neither button stays
        // enabled.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
        QCOMPARE(e.document().history().RedoCurrentLevel(), 0);
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        QVERIFY(!e.ToolbuttonRedo->isEnabled());
    }

    // Ten steps are held: after ten undos the Undo button is disabled, one
    // more undo changes nothing, and the redo still brings back the label
    // the tenth undo took.
    void undoStopsWhereTheHeldStepsEnd()
    {
        ContainerControl1 &e = *m_editor;
        const StripSide upper = e.side(1);
        // Twelve steps are recorded, two more than are held. Labels L1 and L2 therefore lie
        // outside the history and survive every undo.
        for (int column = 0; column < 12; ++column) {
            e.TempFileUndoMethod();
            upper.writeText(0, column, QStringLiteral("L%1").arg(column + 1));
        }
        // Each entry pairs the upper strip's text with GridList's cell as "strip/list" for columns
        // 0..3, so one comparison also checks that the two agree. An untouched pair reads "/".
        const auto labels = [&] {
            QStringList texts;
            for (int column = 0; column < 4; ++column)
                texts << upper.gridText(StripSide::Attribute::Text, 0, column) + QLatin1Char('/') +
                             e.GridList->Cell(0, column);
            return texts;
        };
        for (int undo = 1; undo <= 10; ++undo) {
            QVERIFY(e.ToolbuttonUndo->isEnabled());
            e.UndoRecallFromTempfile();
        }
        QCOMPARE(labels(), (QStringList{"L1/L1", "L2/L2", "/", "/"}));
        QVERIFY(!e.ToolbuttonUndo->isEnabled());

        // An eleventh undo is expected to change nothing. Redo remains available and brings back
        // only the last step undone, L3.
        e.UndoRecallFromTempfile();
        QCOMPARE(labels(), (QStringList{"L1/L1", "L2/L2", "/", "/"}));
        QVERIFY(e.ToolbuttonRedo->isEnabled());
        e.RedoRecallFromTempfile();
        QCOMPARE(labels(), (QStringList{"L1/L1", "L2/L2", "L3/L3", "/"}));
    }
};

QTEST_MAIN(TestHistoryCommands)
#include "tst_HistoryCommands.moc"
