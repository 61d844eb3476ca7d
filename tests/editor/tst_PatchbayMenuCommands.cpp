#include "OpenedEditorTest.h"
#include "editor/widgets/Canvas.h"
#include "editor/widgets/PictureButton.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

#include <optional>

// The label area's context menu, driven through the surface's right-click:
// the test chooses an entry where a user would, and no real menu opens.
class TestPatchbayMenuCommands : public OpenedEditorTest {
    Q_OBJECT
private:
    QStringList m_offered; // the submenu's entries at the last right-click
    bool m_menuShown = false;
    std::optional<bool> m_answer; // what the editor answered the chosen entry

    // Right-clicks the label area and chooses the entry with this text from
    // its submenu (none with an empty text). False when no menu was shown.
    bool rightClickAndChoose(const QString &entry)
    {
        m_offered.clear();
        m_menuShown = false;
        m_answer.reset();
        m_editor->CanvasPatchbay->handlers.ContextualMenuAction = [this](QAction *item) {
            m_answer = m_editor->CanvasPatchbay_ContextualMenuAction(item);
            return *m_answer;
        };
        m_editor->CanvasPatchbay->ExecMenu = [&](QMenu *menu, const QPoint &) -> QAction * {
            m_menuShown = true;
            const QList<QAction *> top = menu->actions();
            if (top.size() != 1 || !top.first()->menu() || top.first()->text() != QStringLiteral("Recall Patchbay Label"))
                return nullptr;
            QAction *chosen = nullptr;
            for (QAction *item : top.first()->menu()->actions()) {
                m_offered << item->text();
                if (item->text() == entry)
                    chosen = item;
            }
            return chosen;
        };
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(30, 30), m_editor->CanvasPatchbay->mapToGlobal(QPoint(30, 30)));
        QCoreApplication::sendEvent(m_editor->CanvasPatchbay, &click);
        return m_menuShown;
    }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    // Some desktops put an accelerator "&" into the text an action shows:
    // the entry is still read from its own caption.
    void anAcceleratorInTheShownTextChangesNothing()
    {
        ContainerControl1 &e = *m_editor;
        QMenu base;
        QVERIFY(e.CanvasPatchbay_ConstructContextualMenu(&base, 10, 10));
        QAction *bay12 = base.actions().first()->menu()->actions().at(11);
        bay12->setText(QStringLiteral("&") + bay12->text());
        QVERIFY(e.CanvasPatchbay_ContextualMenuAction(bay12));
        QCOMPARE(e.CurrentBay, 12);
    }

    void theMenuListsThePatchbaysAsTheyAreNow()
    {
        ContainerControl1 &e = *m_editor;
        QVERIFY(rightClickAndChoose(QString()));
        QCOMPARE(m_offered.size(), 21);
        // Patchbay 1 is shown, so it holds a font; the others are empty.
        QCOMPARE(m_offered.at(0), QStringLiteral("Patchbay 1"));
        QCOMPARE(m_offered.at(8), QStringLiteral("Patchbay 9    *empty"));
        QCOMPARE(m_offered.at(18), QStringLiteral("Patchbay 19  *empty"));
        QCOMPARE(m_offered.at(19), QStringLiteral("   ***  Copy Label  ***"));
        QCOMPARE(m_offered.at(20), QStringLiteral("   *** Import Label ***"));

        // Built afresh: a font written since shows at the next right-click.
        e.document().setCell(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(12)), PatchbayBlock::Font,
                             QStringLiteral("Arial"));
        QVERIFY(rightClickAndChoose(QString()));
        QCOMPARE(m_offered.at(11), QStringLiteral("Patchbay 12"));
    }

    void aPatchbayEntryShowsThatPatchbayAtOnce_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("bay");
        QTest::newRow("empty, two digits") << "Patchbay 12  *empty" << 12;
        QTest::newRow("empty, one digit") << "Patchbay 9    *empty" << 9;
        QTest::newRow("in use") << "Patchbay 1" << 1;
    }

    void aPatchbayEntryShowsThatPatchbayAtOnce()
    {
        QFETCH(QString, entry);
        QFETCH(int, bay);
        ContainerControl1 &e = *m_editor;
        switchTo(3);
        e.TempFileUndoMethod();
        QVERIFY(e.ToolbuttonUndo->isEnabled());

        QVERIFY(rightClickAndChoose(entry));
        QCOMPARE(m_answer, std::optional<bool>(true));
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), bay - 1);
        QCOMPARE(e.CurrentDisplayedBay, bay - 1);
        QCOMPARE(e.CurrentBay, bay);
        QCOMPARE(e.CurrentValueRows, (bay - 1) * 50);
        QCOMPARE(e.LabelCurrentBay->text(), QStringLiteral("Patchbay %1").arg(bay));
        // The recall empties the undo history, as Recall does.
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        // Shown once, the patchbay holds a font: its empty mark is gone.
        QCOMPARE(e.PatchbayInventoryCombo->List(bay - 1), QStringLiteral("Patchbay %1").arg(bay));
    }

    void copyLabelOpensThePanelAndImportLabelAsksForAFile()
    {
        ContainerControl1 &e = *m_editor;
        switchTo(4);
        e.PatchbayInventoryCombo->setListIndex(6); // chosen, not yet recalled
        QVERIFY(!e.CanvasCopyLabel); // built when first shown

        QVERIFY(rightClickAndChoose(QStringLiteral("   ***  Copy Label  ***")));
        QVERIFY(!e.CanvasCopyLabel->isHidden());
        QCOMPARE(m_answer, std::optional<bool>(false));

        FileDialogScript dialogs;
        dialogs.queueCancel();
        QVERIFY(rightClickAndChoose(QStringLiteral("   *** Import Label ***")));
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(m_host->count(QStringLiteral("showImportLabel")), 0);
        QCOMPARE(m_answer, std::optional<bool>(false));

        // Neither command touches the pop-up or the shown patchbay.
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), 6);
        QCOMPARE(e.CurrentDisplayedBay, 6);
        QCOMPARE(e.CurrentBay, 4);
    }

    void noMenuDuringAMultiSelection()
    {
        ContainerControl1 &e = *m_editor;
        e.shift = 1;
        QVERIFY(!rightClickAndChoose(QStringLiteral("Patchbay 2    *empty")));
        QCOMPARE(e.CurrentBay, 1);
        QMenu base;
        QVERIFY(!e.CanvasPatchbay_ConstructContextualMenu(&base, 10, 10));
        QVERIFY(base.isEmpty());
    }
};

QTEST_MAIN(TestPatchbayMenuCommands)
#include "tst_PatchbayMenuCommands.moc"
