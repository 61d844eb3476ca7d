#include "CurrentCellProbe.h"
#include "ShownEditorTest.h"
#include "support/ScopedKeyboardSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
constexpr int Columns = 12; // the columns the tests fill
}

// Delete: the current cell or the selection emptied in strip and grid, with
// the formatting when Shift is held.
class TestDeleteCommand : public ShownEditorTest {
    Q_OBJECT
private:
    // Texts in every cell of columns 0..11 of strip 1, a bold, lined,
    // coloured label over columns 2 and 3 of row 0.
    void fill()
    {
        ContainerControl1 &e = *m_editor;
        const StripSide side = e.side(1);
        for (int row : {0, 1})
            for (int c = 0; c < Columns; ++c)
                label(1, row, c, QStringLiteral("%1.%2").arg(row).arg(c));
        label(1, 0, 3, QString()); // covered by the label
        side.writeSpan(0, 2, QStringLiteral("2"));
        side.writeLine(0, 2, true);
        side.writeBold(0, 2, true);
        side.writeColour(2, QStringLiteral("5"));
        side.writeColour(3, QStringLiteral("5"));
    }

    // Which cells of strip 1 the grid holds a text for: "0:0,1;1:" lists the
    // filled columns of each row.
    QString filled() const
    {
        QStringList rows;
        for (int row : {0, 1}) {
            QStringList columns;
            for (int c = 0; c < Columns; ++c)
                if (!gridText(1, row, c).isEmpty())
                    columns << QString::number(c);
            rows << QStringLiteral("%1:%2").arg(row).arg(columns.join(QLatin1Char(',')));
        }
        return rows.join(QLatin1Char(';'));
    }

    QString grid(StripSide::Attribute attribute, int row, int column) const
    {
        return m_editor->side(1).gridText(attribute, row, column);
    }

    void shiftClick(int row, int column) { ShownEditorTest::shiftClick(1, row, column); }

private slots:
    void init()
    {
        showEditor();
        fill();
    }
    void cleanup() { closeEditor(); }

    void deleteClearsTheCellOrTheSelection_data()
    {
        QTest::addColumn<QString>("clicks"); // "r,c" a click, "+r,c" a Shift-click, "down" the Down key
        QTest::addColumn<QString>("empty");  // what stays filled
        const QString all = QStringLiteral("0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2,3,4,5,6,7,8,9,10,11");
        QTest::newRow("before any Shift-click") << "0,5" << "0:0,1,2,4,6,7,8,9,10,11;1:0,1,2,3,4,5,6,7,8,9,10,11";
        QTest::newRow("one row") << "1,4 +1,6" << "0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2,3,7,8,9,10,11";
        QTest::newRow("right to left") << "1,6 +1,4" << "0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2,3,4,5,7,8,9,10,11";
        QTest::newRow("both rows") << "0,8 +1,9" << "0:0,1,2,4,5,6,7,10,11;1:0,1,2,3,4,5,6,7,10,11";
        QTest::newRow("two rows, then a click") << "0,8 +1,9 1,7" << "0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2,3,4,5,6,8,9,10,11";
        QTest::newRow("into a label") << "0,3 +0,4" << "0:0,1,5,6,7,8,9,10,11;1:0,1,2,3,4,5,6,7,8,9,10,11";
        // A key ends the range shown: the current cell alone, not the same
        // columns in the row the key went to.
        QTest::newRow("range ended by a key") << "0,8 +0,10 down" << "0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2,3,4,5,6,7,9,10,11";
        QTest::newRow("no strip yet") << "" << all;
    }
    void deleteClearsTheCellOrTheSelection()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, empty);
        ContainerControl1 &e = *m_editor;
        for (const QString &step : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList cell = step.mid(step.startsWith(QLatin1Char('+')) ? 1 : 0).split(QLatin1Char(','));
            if (step == QLatin1String("down"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            else if (step.startsWith(QLatin1Char('+')))
                shiftClick(cell[0].toInt(), cell[1].toInt());
            else
                click(1, cell[0].toInt(), cell[1].toInt());
        }
        const QString before = filled();
        e.document().markClean();
        e.Delete();
        QCOMPARE(filled(), empty);
        QVERIFY(e.FileIsDirty());
        QCOMPARE(undoLevels(), 1);
        // The labels stay gone through a recall, and come back with Undo.
        e.RecallPatchbay();
        QCOMPARE(filled(), empty);
        e.UndoRecallFromTempfile();
        QCOMPARE(filled(), before);
        e.RedoRecallFromTempfile();
        QCOMPARE(filled(), empty);
    }

    void shiftDeleteTakesTheFormattingAway()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 0, 3);
        shiftClick(0, 4);
        // The range from column 3, inside the label.
        e.setSelectionAnchor(0, 3);
        chooseCurrentColumn(e, 3);
        {
            const ScopedKeyboardSource shift(Qt::ShiftModifier);
            e.Delete();
        }
        // The label reached into the range: it is dissolved, its span at
        // column 2 stays; column 3's formatting goes.
        QCOMPARE(grid(StripSide::Attribute::Span, 0, 2), QStringLiteral("2"));
        QCOMPARE(e.GridList->CellWidth(0, 2), 1);
        QCOMPARE(grid(StripSide::Attribute::Colour, 0, 3), QStringLiteral("0"));
        QCOMPARE(grid(StripSide::Attribute::Colour, 1, 3), QStringLiteral("5")); // the other row's
        // Without an end cell, the current cell alone, with its formatting.
        click(1, 0, 2);
        {
            const ScopedKeyboardSource shift(Qt::ShiftModifier);
            e.Delete();
        }
        QCOMPARE(grid(StripSide::Attribute::Span, 0, 2), QString());
        QCOMPARE(grid(StripSide::Attribute::Line, 0, 2), QString());
        QCOMPARE(grid(StripSide::Attribute::Bold, 0, 2), QString());
        QCOMPARE(grid(StripSide::Attribute::Colour, 0, 2), QStringLiteral("0"));
        QCOMPARE(e.GridList->CellBorderLeft(0, 2), 0);
        QVERIFY(e.GridList->CellBold(0, 2)); // the strip keeps its bold until a recall
        QCOMPARE(gridText(1, 0, 2), QString());
    }

    // The delete key zeroes shift first; Delete works all the same.
    void deleteKeyInAStrip()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 1, 1);
        shiftClick(1, 2);
        QTest::keyClick(e.GridList, Qt::Key_Delete);
        QCOMPARE(e.shift, 0);
        QCOMPARE(filled(), QStringLiteral("0:0,1,2,4,5,6,7,8,9,10,11;1:0,3,4,5,6,7,8,9,10,11"));
    }

    // A Shift-click on a label typed before opens no edit on it, so the
    // Delete key empties the range shown; the key ends the range, and the
    // next Delete empties the current cell alone.
    void deleteKeyAfterAShiftClickOnAnEditedLabel()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 0, 6);
        QTest::keyClick(e.GridList, Qt::Key_X);
        QVERIFY(activeEditor(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(gridText(1, 0, 6), QStringLiteral("x"));
        click(1, 0, 4);
        shiftClick(0, 6);
        QVERIFY(!activeEditor(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(filled(), QStringLiteral("0:0,1,2,7,8,9,10,11;1:0,1,2,3,4,5,6,7,8,9,10,11"));
        QCOMPARE(e.shift, 0);
        label(1, 0, 4, QStringLiteral("again"));
        label(1, 0, 5, QStringLiteral("kept"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(filled(), QStringLiteral("0:0,1,2,5,7,8,9,10,11;1:0,1,2,3,4,5,6,7,8,9,10,11"));
    }

    void typedSelectionFieldsStayInTheStrip_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("empty");
        QTest::newRow("99") << "99" << "0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2";
        QTest::newRow("-1") << "-1" << "0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2,4,5,6,7,8,9,10,11";
        QTest::newRow("abc") << "abc" << "0:0,1,2,4,5,6,7,8,9,10,11;1:0,1,2,4,5,6,7,8,9,10,11";
    }
    void typedSelectionFieldsStayInTheStrip()
    {
        QFETCH(QString, end);
        QFETCH(QString, empty);
        ContainerControl1 &e = *m_editor;
        click(1, 1, 3);
        shiftClick(1, 3);
        e.ensureDebugPanel();
        e.TextColumn1->setText(end);
        e.Delete();
        QCOMPARE(filled(), empty);
    }
};

QTEST_MAIN(TestDeleteCommand)
#include "tst_DeleteCommand.moc"
