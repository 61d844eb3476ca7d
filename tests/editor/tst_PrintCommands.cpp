#include "OpenedEditorTest.h"

#include "listcontrol/ListboxMergable.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"

#include <QTest>

#include <utility>

Q_DECLARE_METATYPE(PrintResult::Outcome)
Q_DECLARE_METATYPE(PrintOffset)

namespace {

QString offsetCell(const ContainerControl1 &e, PrintOffset offset)
{
    return e.document().Cell(PatchbayBlock::ProjectRow, offset == PrintOffset::Top ? PatchbayBlock::PrintOffsetTop
                                                                                     : PatchbayBlock::PrintOffsetBottom);
}

int offsetValue(const ContainerControl1 &e, PrintOffset offset)
{
    return offset == PrintOffset::Top ? e.PrintTweakTop : e.PrintTweakBottom;
}

} // namespace

class TestPrintCommands : public OpenedEditorTest {
    Q_OBJECT
private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    // After a drawn sheet the strips are laid out and recalled from the
    // value grid, which marks the document; a failure is told as a caution.
    void printFilesActsOnWhatThePrintCameTo_data()
    {
        QTest::addColumn<PrintResult::Outcome>("outcome");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QString>("failure");
        using Outcome = PrintResult::Outcome;
        QTest::newRow("cancelled") << Outcome::Cancelled << false << "";
        QTest::newRow("printed") << Outcome::Printed << true << "";
        QTest::newRow("refused before drawing") << Outcome::Failed << false << "The label sheet could not be printed.";
        QTest::newRow("lost as it went out") << Outcome::Failed << true << "The label sheet could not be printed.";
    }
    void printFilesActsOnWhatThePrintCameTo()
    {
        QFETCH(PrintResult::Outcome, outcome);
        QFETCH(bool, drawn);
        QFETCH(QString, failure);
        ContainerControl1 &e = *m_editor;
        const ContainerControl1 *printed = nullptr;
        m_host->onPrintLabelSheet = [&](const ContainerControl1 &editor) {
            printed = &editor;
            return PrintResult{outcome, drawn, failure};
        };
        // A text on the screen only: a recall puts the grid's back.
        e.GridList->setCell(0, 0, QStringLiteral("stray"));
        MessageBoxScript boxes;

        e.PrintFiles();

        QCOMPARE(m_host->count(QStringLiteral("printLabelSheet")), 1);
        QCOMPARE(printed, &e);
        QCOMPARE(boxes.texts(), failure.isEmpty() ? QStringList{} : QStringList{failure});
        if (!failure.isEmpty())
            QCOMPARE(boxes.shown().first().icon, MessageBoxService::Icon::Caution);
        QCOMPARE(e.GridList->Cell(0, 0), drawn ? QString() : QStringLiteral("stray"));
        QCOMPARE(e.FileIsDirty(), drawn ? 1 : 0);
    }

    // The preview shows what the strips hold: they go to the grid first,
    // and the recall after the commit marks the document.
    void printPreviewCommitsThenDraws()
    {
        ContainerControl1 &e = *m_editor;
        e.GridList->setCell(0, 0, QStringLiteral("typed"));
        QString drawnFrom;
        m_host->onDrawPrintPreview = [&](ContainerControl1 &editor) { drawnFrom = editor.document().Cell(0, 0); };
        m_host->calls.clear();

        e.PrintPreview();

        QCOMPARE(m_host->calls, QStringList{"drawPrintPreview"});
        QCOMPARE(drawnFrom, QStringLiteral("typed"));
        QCOMPARE(e.FileIsDirty(), 1);
    }

    // A window the draw builds opens by running PrintPreview again, inside
    // the draw: the strips were committed a moment before, so its recall's
    // checks run once and a refused stored layout is told once. The next
    // command commits again.
    void printPreviewCommitsOncePerCommand()
    {
        ContainerControl1 &e = *m_editor;
        e.document().setCell(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(1)), PatchbayBlock::Points,
                             QStringLiteral("60"));
        bool opening = true;
        QString drawnFrom;
        m_host->onDrawPrintPreview = [&](ContainerControl1 &editor) {
            if (std::exchange(opening, false))
                editor.PrintPreview();
            drawnFrom = editor.document().Cell(0, 0);
        };
        m_host->calls.clear();
        MessageBoxScript boxes;

        e.PrintPreview();
        QCOMPARE(m_host->count(QStringLiteral("drawPrintPreview")), 2);
        QCOMPARE(boxes.texts(), QStringList{" You cannot have a label with more than 48 points across."});

        e.GridList->setCell(0, 0, QStringLiteral("typed"));
        e.PrintPreview();
        QCOMPARE(drawnFrom, QStringLiteral("typed"));
        QCOMPARE(boxes.texts().size(), 2);
    }

    // An offset field opens on the stored text, an empty cell taking the
    // default first; a number the sheet would print otherwise becomes the
    // offset in use; whatever else the cell holds stays as it is.
    void openingAnOffsetFieldReadsTheStoredText_data()
    {
        QTest::addColumn<PrintOffset>("offset");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("top empty") << PrintOffset::Top << "" << "2";
        QTest::newRow("bottom empty") << PrintOffset::Bottom << "" << "-2";
        QTest::newRow("top 5") << PrintOffset::Top << "5" << "5";
        QTest::newRow("lone minus") << PrintOffset::Bottom << "-" << "-";
        QTest::newRow("blank") << PrintOffset::Top << " " << " ";
        QTest::newRow("300 from a file") << PrintOffset::Top << "300" << "127";
        QTest::newRow("fraction from a file") << PrintOffset::Bottom << "-3.7" << "-3";
    }
    void openingAnOffsetFieldReadsTheStoredText()
    {
        QFETCH(PrintOffset, offset);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        ContainerControl1 &e = *m_editor;
        const int column = offset == PrintOffset::Top ? PatchbayBlock::PrintOffsetTop : PatchbayBlock::PrintOffsetBottom;
        e.document().setCell(PatchbayBlock::ProjectRow, column, stored);
        QCOMPARE(e.openPrintOffset(offset), shown);
        QCOMPARE(offsetCell(e, offset), shown);
        QCOMPARE(e.FileIsDirty(), 0);
    }

    // A field's text: the offset takes its whole number, held to a byte's
    // range; the cell keeps the text as typed, a new text as an undo step;
    // the other offset is left.
    void storingAnOffsetKeepsTheTextAndHoldsTheValue_data()
    {
        QTest::addColumn<PrintOffset>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("5") << PrintOffset::Top << "5" << 5;
        QTest::newRow("cleared") << PrintOffset::Top << "" << 0;
        QTest::newRow("lone minus") << PrintOffset::Bottom << "-" << 0;
        QTest::newRow("fraction") << PrintOffset::Top << "1.5" << 1;
        QTest::newRow("negative fraction") << PrintOffset::Bottom << "-1.5" << -1;
        QTest::newRow("trailing minus") << PrintOffset::Top << "12-" << 12;
        QTest::newRow("300 stops at 127") << PrintOffset::Top << "300" << 127;
        QTest::newRow("128 stops at 127") << PrintOffset::Bottom << "128" << 127;
        QTest::newRow("-129 stops at -128") << PrintOffset::Bottom << "-129" << -128;
        QTest::newRow("beyond a double reads as 0") << PrintOffset::Top << "1e999" << 0;
        QTest::newRow("letters") << PrintOffset::Top << "abc" << 0;
        QTest::newRow("leading space") << PrintOffset::Bottom << " 5" << 5;
    }
    void storingAnOffsetKeepsTheTextAndHoldsTheValue()
    {
        QFETCH(PrintOffset, offset);
        QFETCH(QString, text);
        QFETCH(int, value);
        ContainerControl1 &e = *m_editor;
        const PrintOffset other = offset == PrintOffset::Top ? PrintOffset::Bottom : PrintOffset::Top;
        e.storePrintOffset(other, QStringLiteral("7"));
        switchTo(7);
        m_editor->document().markClean();

        e.storePrintOffset(offset, text);

        QCOMPARE(offsetValue(e, offset), value);
        QCOMPARE(offsetCell(e, offset), text);
        QCOMPARE(offsetValue(e, other), 7);
        QCOMPARE(offsetCell(e, other), QStringLiteral("7"));
        QCOMPARE(e.FileIsDirty(), 0);
        // The switch dropped the steps before; the cell was empty.
        QCOMPARE(e.document().history().UndoCurrentLevel(), text.isEmpty() ? 0 : 1);
    }

    // Once the user is done with a field, its text says the offset the
    // sheet uses: a number out of range or with a fraction is rewritten in
    // the cell; a text that is no number, or says its number as it stands,
    // is kept, blanks at its ends dropped. The document is not marked, as
    // for any offset change; the typing and its finish are one undo step,
    // which takes the offset back to what the project held before.
    void finishingAnOffsetShowsTheOffsetInUse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("-9992") << "-9992" << "-128" << -128;
        QTest::newRow("300") << "300" << "127" << 127;
        QTest::newRow("128") << "128" << "127" << 127;
        QTest::newRow("3.7 truncated") << "3.7" << "3" << 3;
        QTest::newRow("-3.7 truncated") << "-3.7" << "-3" << -3;
        QTest::newRow("-0.5 is 0") << "-0.5" << "0" << 0;
        QTest::newRow("exponent from a file") << "1e5" << "127" << 127;
        QTest::newRow("127 kept") << "127" << "127" << 127;
        QTest::newRow("-128 kept") << "-128" << "-128" << -128;
        QTest::newRow("trailing point kept") << "1." << "1." << 1;
        QTest::newRow("trailing minus kept") << "12-" << "12-" << 12;
        QTest::newRow("lone minus kept") << "-" << "-" << 0;
        QTest::newRow("empty kept") << "" << "" << 0;
        QTest::newRow("beyond a double kept") << "1e999" << "1e999" << 0;
        QTest::newRow("letters kept") << "abc" << "abc" << 0;
        QTest::newRow("blanks at the ends dropped") << " 3 " << "3" << 3;
    }
    void finishingAnOffsetShowsTheOffsetInUse()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, value);
        ContainerControl1 &e = *m_editor;
        for (PrintOffset offset : {PrintOffset::Top, PrintOffset::Bottom}) {
            e.storePrintOffset(offset, text);
            QCOMPARE(e.finishPrintOffset(offset, text), shown);
            QCOMPARE(offsetCell(e, offset), shown);
            QCOMPARE(offsetValue(e, offset), value);
        }
        QCOMPARE(e.FileIsDirty(), 0);
        if (text.isEmpty()) {
            QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
            return;
        }
        QCOMPARE(e.document().history().UndoCurrentLevel(), 2);
        // An empty cell prints the default, as the next opening shows it.
        e.UndoRecallFromTempfile();
        QCOMPARE(offsetCell(e, PrintOffset::Bottom), QString());
        QCOMPARE(offsetValue(e, PrintOffset::Bottom), -2);
        QCOMPARE(offsetCell(e, PrintOffset::Top), shown);
        QCOMPARE(offsetValue(e, PrintOffset::Top), value);
    }

    // A step moves the offset and stops at the ends of its range.
    void steppingAnOffsetStopsAtItsEnds_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("to");
        QTest::newRow("up") << 2 << 1 << 3;
        QTest::newRow("down") << 2 << -1 << 1;
        QTest::newRow("up at 127") << 127 << 1 << 127;
        QTest::newRow("down at -128") << -128 << -1 << -128;
    }
    void steppingAnOffsetStopsAtItsEnds()
    {
        QFETCH(int, from);
        QFETCH(int, points);
        QFETCH(int, to);
        ContainerControl1 &e = *m_editor;
        for (PrintOffset offset : {PrintOffset::Top, PrintOffset::Bottom}) {
            (offset == PrintOffset::Top ? e.PrintTweakTop : e.PrintTweakBottom) = qint8(from);
            QCOMPARE(e.stepPrintOffset(offset, points), to);
            QCOMPARE(offsetValue(e, offset), to);
        }
    }

    // The page setup dialog's page becomes the editor's, whatever it was.
    void pageSetupTakesTheDialogsPage()
    {
        ContainerControl1 &e = *m_editor;
        QVERIFY(!e.PrinterPageSetup);
        const QPageLayout chosen(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
        m_host->onChoosePageSetup = [&] { return chosen; };
        e.PageSetup();
        QCOMPARE(e.PrinterPageSetup, std::optional<QPageLayout>(chosen));
    }
};

QTEST_MAIN(TestPrintCommands)
#include "tst_PrintCommands.moc"
