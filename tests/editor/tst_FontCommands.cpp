#include "OpenedEditorTest.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/MessageBoxService.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"

#include <QLabel>
#include <QMessageBox>
#include <QTest>

namespace {

// An installed font other than the default (the build machine installs it).
const QString Installed = QStringLiteral("DejaVu Sans");
const QString Missing = QStringLiteral("Ombix Test No Such Font");

QString missingFontMessage(const QString &font)
{
    return QStringLiteral("The Font, '") + font
           + QStringLiteral("' that was saved with this patchbay does not exist on this system.  The font will "
                            "be chaged to 'Arial' instead.");
}

} // namespace

class TestFontCommands : public OpenedEditorTest {
    Q_OBJECT
private:
    ContainerControl1 &e() { return *m_editor; }
    int settings() { return PatchbayBlock::settingsRow(e().CurrentValueRows); }
    QString storedFont() { return e().valueGrid().Cell(settings(), PatchbayBlock::Font); }
    QString storedSize() { return e().valueGrid().Cell(settings(), PatchbayBlock::FontSize); }

    // The shown patchbay's font cell set and recalled, the document clean.
    void recallWithFont(const QString &font)
    {
        e().document().setCell(settings(), PatchbayBlock::Font, font);
        e().RecallPatchbay();
        e().document().markClean();
    }

    void verifyStripSizes(double size)
    {
        QCOMPARE(e().GridList->TextSize(), size);
        QCOMPARE(e().GridList2->TextSize(), size);
    }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    // The size pop-up stores its size and draws 3 larger; the buttons' step
    // then starts from the stored size and draws it as stored.
    void sizePopUpThenFontPlus()
    {
        e().document().markClean();
        e().ComboFontSize->setListIndex(e().ComboFontSize->findText(QStringLiteral("12")));
        QCOMPARE(e().shownFont().size, QStringLiteral("12"));
        QCOMPARE(storedSize(), QStringLiteral("12"));
        verifyStripSizes(15);
        QCOMPARE(e().FileIsDirty(), 1);

        e().document().markClean();
        e().FontPlus();
        QCOMPARE(e().shownFont().size, QStringLiteral("13"));
        QCOMPARE(storedSize(), QStringLiteral("13"));
        verifyStripSizes(13);
        QCOMPARE(e().FileIsDirty(), 1);
    }

    // The commands themselves have no bounds; only the buttons stop at the
    // ends of the pop-up.
    void stepsAreUnbounded_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result");
        QTest::newRow("20 up") << "20" << 1 << "21";
        QTest::newRow("1 down") << "1" << -1 << "0";
        QTest::newRow("empty up") << "" << 1 << "1";
        QTest::newRow("0 down") << "0" << -1 << "-1";
    }

    void stepsAreUnbounded()
    {
        QFETCH(QString, stored);
        QFETCH(int, step);
        QFETCH(QString, result);
        e().setShownFontSize(stored);
        const int undo = e().document().history().UndoCurrentLevel();
        step > 0 ? e().FontPlus() : e().FontMinus();
        QCOMPARE(e().shownFont().size, result);
        QCOMPARE(storedSize(), result);
        verifyStripSizes(result.toDouble());
        QCOMPARE(e().document().history().UndoCurrentLevel(), undo); // no snapshot
    }

    void theButtonsStopAtTheEndsOfThePopUp()
    {
        e().ComboFontSize->setListIndex(e().ComboFontSize->ListCount() - 1);
        QCOMPARE(storedSize(), QStringLiteral("20"));
        e().ToolButtonFontUp_MouseUp(0, 0);
        QCOMPARE(storedSize(), QStringLiteral("20"));
        e().ToolButtonFontDown_MouseUp(0, 0);
        QCOMPARE(storedSize(), QStringLiteral("19"));
        verifyStripSizes(22);
    }

    // With no row selected a pop-up's change keeps the stored font and size
    // and only marks the document dirty.
    void noSelectedRowKeepsFontAndSize()
    {
        e().ComboFontSize->setListIndex(e().ComboFontSize->findText(QStringLiteral("12")));
        e().document().markClean();
        e().ComboFontSize->showRow(-1);
        e().FontSizeChange();
        QCOMPARE(storedSize(), QStringLiteral("12"));
        QCOMPARE(e().shownFont().size, QStringLiteral("12"));
        verifyStripSizes(15);
        QCOMPARE(e().FileIsDirty(), 1);

        e().document().markClean();
        e().FontMenu->showRow(-1);
        e().FontChange();
        QCOMPARE(storedFont(), QStringLiteral("Arial"));
        QCOMPARE(e().shownFont().name, QStringLiteral("Arial"));
        QCOMPARE(e().GridList2->TextFont(), QStringLiteral("Arial"));
        QCOMPARE(e().SavedFont, QStringLiteral("Arial"));
        QCOMPARE(e().FileIsDirty(), 1);
    }

    // A font this system lacks is reported once per recall and stored as
    // Arial; the strips keep drawing the saved name, the pop-up stays.
    void aMissingFontIsReportedAndReplaced()
    {
        MessageBoxScript boxes;
        const int fontRow = e().FontMenu->ListIndex();
        recallWithFont(Missing);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().text, missingFontMessage(Missing));
        QCOMPARE(boxes.shown().first().icon, MessageBoxService::Icon::Caution);
        QCOMPARE(boxes.shown().first().buttons, MessageBoxService::Buttons::Ok);
        QCOMPARE(e().shownFont().name, QStringLiteral("Arial"));
        QCOMPARE(storedFont(), QStringLiteral("Arial"));
        QCOMPARE(e().GridList->TextFont(), Missing);
        QCOMPARE(e().SavedFont, Missing);
        QCOMPARE(e().FontMenu->ListIndex(), fontRow);

        // The patchbay now holds Arial: the next recall says nothing.
        e().RecallPatchbay();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(e().GridList->TextFont(), QStringLiteral("Arial"));
    }

    // A name from a file is shown as it is, never read as markup.
    void aMissingFontNameIsShownAsPlainText()
    {
        MessageBoxScript boxes;
        const QString name = QStringLiteral("<b>Bold</b> &amp; Co");
        recallWithFont(name);
        QCOMPARE(boxes.texts(), QStringList{missingFontMessage(name)});
        QMessageBox box;
        MessageBoxService::prepare(box, boxes.shown().first());
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.text(), missingFontMessage(name));
    }

    // Letter case aside, an installed font is found: the pop-up moves to it
    // and stores the name as the list has it; a pop-up already on it keeps
    // the saved spelling.
    void anInstalledFontInOtherCaseIsAccepted_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("arial, already shown") << "arial" << "Arial" << "arial";
        QTest::newRow("another font") << Installed.toLower() << Installed << Installed;
    }

    void anInstalledFontInOtherCaseIsAccepted()
    {
        QFETCH(QString, saved);
        QFETCH(QString, listed);
        QFETCH(QString, stored);
        MessageBoxScript boxes;
        recallWithFont(saved);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(e().FontMenu->Text(), listed);
        QCOMPARE(storedFont(), stored);
        QCOMPARE(e().GridList->TextFont(), stored);
    }

    // The default is selected only where the pop-up is not on it already:
    // a pop-up on Arial writes nothing.
    void theDefaultFontOnlyChangesAnotherSelection()
    {
        e().document().setCell(settings(), PatchbayBlock::Font, Missing);
        e().document().markClean();
        e().SetDefaultFont();
        QCOMPARE(storedFont(), Missing);
        QCOMPARE(e().FileIsDirty(), 0);

        e().FontMenu->setListIndex(e().FontMenu->findText(Installed));
        QCOMPARE(storedFont(), Installed);
        e().SetDefaultFont();
        QCOMPARE(e().FontMenu->Text(), QStringLiteral("Arial"));
        QCOMPARE(storedFont(), QStringLiteral("Arial"));
        QCOMPARE(e().GridList->TextFont(), QStringLiteral("Arial"));
    }

    // A font and size chosen in the pop-ups are what the saved file brings
    // back.
    void fontAndSizeSurviveSaveAndOpen()
    {
        e().FontMenu->setListIndex(e().FontMenu->findText(Installed));
        e().ComboFontSize->setListIndex(e().ComboFontSize->findText(QStringLiteral("14")));
        const QString path = filePath(QStringLiteral("fonts.lbl"));
        {
            FileDialogScript dialogs;
            dialogs.queuePath(path);
            e().SavingFiles();
        }
        QCOMPARE(e().FileIsDirty(), 0);
        e().FontMenu->setListIndex(e().FontMenu->findText(QStringLiteral("Arial")));
        e().ComboFontSize->setListIndex(0);
        MessageBoxScript boxes;
        boxes.queueAnswer(MessageBoxService::NoCode); // discard the changes
        FileDialogScript dialogs;
        dialogs.queuePath(path);
        e().OpeningFiles();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(e().FontMenu->Text(), Installed);
        QCOMPARE(e().GridList->TextFont(), Installed);
        QCOMPARE(e().ComboFontSize->Text(), QStringLiteral("14"));
        QCOMPARE(e().shownFont().size, QStringLiteral("14"));
        verifyStripSizes(17);
    }
};

QTEST_MAIN(TestFontCommands)
#include "tst_FontCommands.moc"
