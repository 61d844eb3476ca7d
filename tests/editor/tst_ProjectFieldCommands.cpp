#include "ShownEditorTest.h"
#include "editor/widgets/PictureButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Typing in the project fields is an undo step of its own, one for each
// visit to a field; driven with real clicks and keys.
class TestProjectFieldCommands : public ShownEditorTest {
    Q_OBJECT
private:
    // A label typed into a cell of the upper strip and committed with Return.
    void typeLabel(int column, const QString &text)
    {
        click(1, 0, column);
        QTest::keyClicks(m_editor->GridList, text.left(1));
        TextEdit *editor = activeEditor(1);
        QVERIFY(editor);
        QTest::keyClicks(editor->widget(), text.mid(1));
        QTest::keyClick(editor->widget(), Qt::Key_Return);
    }

    // A click into the field, then keys typed at the end of its text.
    void typeInto(const QString &field, const QString &text)
    {
        ContainerControl1 &e = *m_editor;
        if (field == QLatin1String("notes")) {
            QTest::mouseClick(e.TextPatchbayNotes->viewport(), Qt::LeftButton);
            e.TextPatchbayNotes->moveCursor(QTextCursor::End);
        } else {
            QTest::mouseClick(e.TextClientName, Qt::LeftButton);
            e.TextClientName->end(false);
        }
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // As typeInto, each line end typed with Return.
    void typeLinesInto(const QString &field, const QString &text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        typeInto(field, lines.first());
        for (const QString &line : lines.mid(1)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), line);
        }
    }

    QString fieldText(const QString &field) const
    {
        return field == QLatin1String("notes") ? m_editor->TextPatchbayNotes->toPlainText()
                                               : m_editor->TextClientName->text();
    }

    static void fieldRows()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("client name") << "name";
        QTest::newRow("notes") << "notes";
    }

private slots:
    void init() { showEditor(); }
    void cleanup() { closeEditor(); }

    // Text typed after a label edit goes back first, the label edit stays;
    // the next Undo takes the label back and leaves the field as it is.
    void undoTakesTheTypingBackBeforeTheLabelEdit_data() { fieldRows(); }
    void undoTakesTheTypingBackBeforeTheLabelEdit()
    {
        QFETCH(QString, field);
        ContainerControl1 &e = *m_editor;
        typeInto(field, QStringLiteral("Big"));
        click(1, 0, 9);
        typeLabel(4, QStringLiteral("X1"));
        typeInto(field, QStringLiteral(" Room"));
        QCOMPARE(fieldText(field), QStringLiteral("Big Room"));
        click(1, 0, 9);
        QCOMPARE(undoLevels(), 3);

        e.UndoRecallFromTempfile();
        QCOMPARE(gridText(1, 0, 4), QStringLiteral("X1"));
        QCOMPARE(fieldText(field), QStringLiteral("Big"));
        e.UndoRecallFromTempfile();
        QCOMPARE(gridText(1, 0, 4), QString());
        QCOMPARE(fieldText(field), QStringLiteral("Big"));
        e.RedoRecallFromTempfile();
        QCOMPARE(gridText(1, 0, 4), QStringLiteral("X1"));
        QCOMPARE(fieldText(field), QStringLiteral("Big"));
    }

    // A Redo after more typing brings the label back and keeps the typing;
    // the typing stays its own step.
    void redoKeepsTextTypedSinceTheUndo_data() { fieldRows(); }
    void redoKeepsTextTypedSinceTheUndo()
    {
        QFETCH(QString, field);
        ContainerControl1 &e = *m_editor;
        typeLabel(4, QStringLiteral("X1"));
        e.UndoRecallFromTempfile();
        typeInto(field, QStringLiteral("Big Room"));

        e.RedoRecallFromTempfile();
        QCOMPARE(gridText(1, 0, 4), QStringLiteral("X1"));
        QCOMPARE(e.GridList->Cell(0, 4), QStringLiteral("X1"));
        QCOMPARE(fieldText(field), QStringLiteral("Big Room"));
        e.UndoRecallFromTempfile();
        QCOMPARE(gridText(1, 0, 4), QString());
        QCOMPARE(fieldText(field), QStringLiteral("Big Room"));
        e.UndoRecallFromTempfile();
        QCOMPARE(fieldText(field), QString());
    }

    // A field keeps no blanks at its ends, as the file's reader keeps none:
    // leaving the field drops them from it, in the step of its typing, and a
    // save, an opening and a second save read the same. Blanks inside and
    // line ends stay; blanks added at an end are no change.
    void fieldsKeepNoBlanksAtTheirEnds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("client name") << "name" << "  My client  " << "My client";
        QTest::newRow("notes over lines") << "notes" << "  one \n two  " << "one \n two";
        QTest::newRow("notes ending in a line end") << "notes" << "one\n " << "one\n";
    }
    void fieldsKeepNoBlanksAtTheirEnds()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        typeLinesInto(field, typed);
        click(1, 0, 9);
        QCOMPARE(fieldText(field), kept);
        QCOMPARE(undoLevels(), 1);
        const QByteArray saved = saveProjectAs(QStringLiteral("first.lbl"));
        openProject(QStringLiteral("first.lbl"));
        QCOMPARE(fieldText(field), kept);
        // Blanks typed at its end alone change nothing.
        typeInto(field, QStringLiteral("  "));
        click(1, 0, 9);
        QCOMPARE(fieldText(field), kept);
        QCOMPARE(undoLevels(), 0);
        QVERIFY(!m_editor->FileIsDirty());
        QCOMPARE(saveProjectAs(QStringLiteral("second.lbl")), saved);
    }

    // A save in the middle of a visit keeps the blank just typed before the
    // next word, though the file keeps none at the end.
    void aSaveWhileTypingKeepsTheBlankBeforeTheNextWord_data() { fieldRows(); }
    void aSaveWhileTypingKeepsTheBlankBeforeTheNextWord()
    {
        QFETCH(QString, field);
        typeInto(field, QStringLiteral("Big "));
        const QByteArray saved = saveProjectAs(QStringLiteral("typing.lbl"));
        QVERIFY(saved.contains("Big"));
        QVERIFY(!saved.contains("Big "));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Room"));
        QCOMPARE(fieldText(field), QStringLiteral("Big Room"));
        click(1, 0, 9);
        QVERIFY(saveProjectAs(QStringLiteral("typed.lbl")).contains("Big Room"));
    }

    // A visit ends when the field is left or another command runs with the
    // field still in focus: either way the typing after it is a new step.
    void eachVisitIsOneStep()
    {
        ContainerControl1 &e = *m_editor;
        typeInto(QStringLiteral("notes"), QStringLiteral("one"));
        click(1, 0, 9);
        typeInto(QStringLiteral("notes"), QStringLiteral(" two"));
        e.Bold();
        QVERIFY(e.TextPatchbayNotes->hasFocus());
        QTest::keyClicks(e.TextPatchbayNotes, QStringLiteral(" three"));
        QCOMPARE(undoLevels(), 4);

        e.UndoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("one two"));
        QCOMPARE(e.valueGrid().Cell(e.side(1).gridRow(StripSide::Attribute::Bold, 0), 9), QStringLiteral("1"));
        e.UndoRecallFromTempfile();
        QCOMPARE(e.valueGrid().Cell(e.side(1).gridRow(StripSide::Attribute::Bold, 0), 9), QString());
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("one two"));
        e.UndoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("one"));
        e.UndoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QString());
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
    }
};

QTEST_MAIN(TestProjectFieldCommands)
#include "tst_ProjectFieldCommands.moc"
