#include "OpenedEditorTest.h"

#include "listcontrol/ListboxMergable.h"
#include "support/MessageBoxScript.h"

#include <QTest>

Q_DECLARE_METATYPE(PrintResult::Outcome)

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
};

QTEST_MAIN(TestPrintCommands)
#include "tst_PrintCommands.moc"
