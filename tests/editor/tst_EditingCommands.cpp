#include "CurrentCellProbe.h"
#include "ShownEditorTest.h"
#include "editor/widgets/PictureButton.h"
#include "platform/FieldTextRule.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using ListboxModule::MergedLBEF;

namespace {
const QString LineEndInCell = QString(QChar(0x2028));
}

// Editing labels in place and the strips' keys, driven with real clicks and
// keys.
class TestEditingCommands : public ShownEditorTest {
    Q_OBJECT
private:
    QWidget *editorWidget(int number) const
    {
        TextEdit *editor = activeEditor(number);
        return editor ? editor->widget() : nullptr;
    }

    // Keys as a keyboard of any script sends them: each with its key code
    // and the character it types (keyClicks knows Latin-1 alone); a
    // character beyond 16 bits comes whole, as one key.
    static void typeKeys(QWidget *widget, const QString &text)
    {
        for (const char32_t point : text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(QChar::toUpper(point)), QString::fromUcs4(&point, 1),
                                Qt::NoModifier);
    }

    // Text as an input method commits it: composed by dead keys or a
    // compose sequence, or chosen from an input method's candidates. Qt
    // sends it to the focused widget, and only to one that accepts it:
    // false when the focused widget does not.
    [[nodiscard]] static bool commitText(const QString &text)
    {
        QObject *focus = QGuiApplication::focusObject();
        if (!focus)
            return false;
        QInputMethodQueryEvent accepts(Qt::ImEnabled);
        QCoreApplication::sendEvent(focus, &accepts);
        if (!accepts.value(Qt::ImEnabled).toBool())
            return false;
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(focus, &commit);
        return true;
    }

    // 48 jacks with a group space: jacks 1-24 on columns 0-23, the group
    // space on column 24, jacks 25-48 on columns 25-48.
    void layOutFortyEightJacks()
    {
        ContainerControl1 &e = *m_editor;
        e.document().setCell(9, PatchbayBlock::Points, QStringLiteral("48"));
        e.document().setCell(9, PatchbayBlock::GroupSpacing, QStringLiteral("10"));
        e.RecallPatchbay();
    }

    // "A", "B", "C" on jacks 1-3 of a row of the upper strip (48 jacks, a
    // group space), copied and pasted on jacks 46-48 with real clicks: the
    // paste fills the strip to its end.
    void pasteOnTheLastJacks(int row = 0)
    {
        ContainerControl1 &e = *m_editor;
        layOutFortyEightJacks();
        label(1, row, 0, QStringLiteral("A"));
        label(1, row, 1, QStringLiteral("B"));
        label(1, row, 2, QStringLiteral("C"));
        click(1, row, 0);
        shiftClick(1, row, 2);
        e.Copy();
        click(1, row, 46);
        e.Paste();
    }

    // Keys as a keyboard sends them: each to the widget that has the
    // keyboard focus when it comes.
    static void typeAtFocus(const QString &text)
    {
        for (const QChar character : text) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, "no widget has the keyboard focus");
            typeKeys(focus, QString(character));
        }
    }
    static void keyAtFocus(Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus, "no widget has the keyboard focus");
        QTest::keyClick(focus, key);
    }

    // Text typed into a strip as the user types it, with the edit left
    // open: its first key on the strip starts the label.
    void typeInto(int number, const QString &text)
    {
        typeKeys(strip(number), text.left(1));
        QVERIFY(editorWidget(number));
        typeKeys(editorWidget(number), text.mid(1));
    }

    // "Kick", Tab, "Snare", Tab, "Tom" typed from jack 1 of a strip's first
    // row, with real keys; the edit of "Tom" is left open.
    void typeKickSnareTom(int number)
    {
        click(number, 0, 0);
        typeInto(number, QStringLiteral("Kick"));
        QTest::keyClick(editorWidget(number), Qt::Key_Tab);
        typeInto(number, QStringLiteral("Snare"));
        QTest::keyClick(editorWidget(number), Qt::Key_Tab);
        typeInto(number, QStringLiteral("Tom"));
        QVERIFY(activeEditor(number));
    }

    // A click on a jack of the upper strip and a Paste there, which must
    // pass with no message.
    void pasteOn(int row, int column)
    {
        click(1, row, column);
        MessageBoxScript boxes;
        m_editor->Paste();
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The texts of a row's columns in grid and strip, as "grid/strip".
    QStringList rowLabels(int number, int row, const QList<int> &columns) const
    {
        QStringList texts;
        for (const int column : columns)
            texts << gridText(number, row, column) + QLatin1Char('/') + strip(number)->Cell(row, column);
        return texts;
    }

    // The labels of the upper strip's first text row, jacks 1-3 and 46-48.
    QStringList endLabels() const { return rowLabels(1, 0, {0, 1, 2, 46, 47, 48}); }

    // Every label of the shown patchbay, strip by strip and text row by
    // text row: the grid's text, span, line and bold of each column, and
    // the text and bold the strip shows.
    QStringList shownLabels() const
    {
        using Attribute = StripSide::Attribute;
        QStringList rows;
        for (const StripSide &side : StripSide::both(*m_editor)) {
            for (int row = 0; row < 2; ++row) {
                for (const Attribute attribute : {Attribute::Text, Attribute::Span, Attribute::Line, Attribute::Bold}) {
                    QStringList cells;
                    for (int c = 0; c < ValueGrid::ColumnTotal; ++c)
                        cells << side.gridText(attribute, row, c);
                    rows << cells.join(QLatin1Char('|'));
                }
                QStringList shown;
                for (int c = 0; c < side.strip().ColumnCount(); ++c)
                    shown << side.strip().Cell(row, c) + (side.strip().CellBold(row, c) ? "*" : "");
                rows << shown.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // A label typed as the user types it: its first key on the strip starts
    // it, Return ends it.
    void typeLabel(int row, int column, const QString &text)
    {
        click(1, row, column);
        typeKeys(strip(1), text.left(1));
        QVERIFY(editorWidget(1));
        typeKeys(editorWidget(1), text.mid(1));
        QTest::keyClick(editorWidget(1), Qt::Key_Return);
        QVERIFY(!activeEditor(1));
    }

private slots:
    void init() { showEditor(); }
    void cleanup() { closeEditor(); }

    void doubleClickTypeReturnCommitsOneUndoLevel()
    {
        ContainerControl1 &e = *m_editor;
        click(2, 1, 6);
        click(2, 1, 6, true);
        QWidget *editor = editorWidget(2);
        QVERIFY(editor);
        QVERIFY(e.mEditing);
        QTest::keyClicks(editor, QStringLiteral("Kick"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!activeEditor(2));
        QCOMPARE(gridText(2, 1, 6), QStringLiteral("Kick"));
        QCOMPARE(undoLevels(), 1);
        QVERIFY(e.FileIsDirty());
    }

    void closingUnchangedPushesNothing()
    {
        label(1, 0, 2, QStringLiteral("mic"));
        click(1, 0, 2, true);
        QTest::keyClick(editorWidget(1), Qt::Key_Return);
        QCOMPARE(undoLevels(), 0);
        // A change of case alone is committed.
        click(1, 0, 2, true);
        QWidget *editor = editorWidget(1);
        static_cast<QLineEdit *>(editor)->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Mic"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(gridText(1, 0, 2), QStringLiteral("Mic"));
        QCOMPARE(undoLevels(), 1);
        // Blanks at its ends alone change nothing: the label keeps none.
        click(1, 0, 2, true);
        typeKeys(editorWidget(1), QStringLiteral("  "));
        QTest::keyClick(editorWidget(1), Qt::Key_Return);
        QCOMPARE(strip(1)->Cell(0, 2), QStringLiteral("Mic"));
        QCOMPARE(undoLevels(), 1);
    }

    // A label keeps no blanks at its ends, as the file's reader keeps none:
    // the strip drops them as the edit ends, and a save, an opening and a
    // second save read the same. Blanks inside stay.
    void labelsKeepNoBlanksAtTheirEnds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("leading") << " X" << "X";
        QTest::newRow("trailing") << "Y " << "Y";
        QTest::newRow("blank alone") << " " << "";
        QTest::newRow("inner") << "a b" << "a b";
        QTest::newRow("both ends, inner kept") << "  a  b  " << "a  b";
    }
    void labelsKeepNoBlanksAtTheirEnds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        label(1, 0, 4, QStringLiteral("Old"));
        typeLabel(0, 4, typed);
        QCOMPARE(strip(1)->Cell(0, 4), kept);
        QCOMPARE(gridText(1, 0, 4), kept);
        const QByteArray saved = saveProjectAs(QStringLiteral("first.lbl"));
        openProject(QStringLiteral("first.lbl"));
        QCOMPARE(strip(1)->Cell(0, 4), kept);
        QCOMPARE(gridText(1, 0, 4), kept);
        QCOMPARE(saveProjectAs(QStringLiteral("second.lbl")), saved);
    }

    // The edit lands in its own cell first, as an undo level of its own.
    void commandRunWithAnEditOpenCommitsItFirst()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 0, 3);
        QTest::keyClicks(e.GridList, QStringLiteral("b"));
        QTest::keyClicks(editorWidget(1), QStringLiteral("ass"));
        e.Delete();
        QCOMPARE(undoLevels(), 2);
        QCOMPARE(gridText(1, 0, 3), QString());
        e.UndoRecallFromTempfile();
        QCOMPARE(gridText(1, 0, 3), QStringLiteral("bass"));
        QCOMPARE(e.GridList->Cell(0, 3), QStringLiteral("bass"));
    }

    // An edit ends in the cell where it began, wherever the current cell is.
    void editCommitsToItsOwnCell()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 1, 3, true);
        QTest::keyClicks(editorWidget(1), QStringLiteral("Snare"));
        e.GridSelected = 2;
        e.chooseCurrentCell(0, 9);
        e.commitOpenEdits();
        QCOMPARE(gridText(1, 1, 3), QStringLiteral("Snare"));
        QCOMPARE(gridText(2, 0, 9), QString());
    }

    void commaIsRefusedAndTheEditGoesOn_data()
    {
        QTest::addColumn<QString>("span"); // "" a plain cell, else a merged label
        QTest::newRow("plain cell") << QString();
        QTest::newRow("merged label") << QStringLiteral("2");
    }
    void commaIsRefusedAndTheEditGoesOn()
    {
        QFETCH(QString, span);
        MessageBoxScript boxes;
        ContainerControl1 &e = *m_editor;
        label(1, 0, 5, QString(), span);
        click(1, 0, 5);
        QTest::keyClicks(e.GridList, QStringLiteral("a"));
        e.document().markClean();
        QTest::keyClicks(editorWidget(1), QStringLiteral(",b,"));
        QVERIFY(boxes.texts().isEmpty()); // not inside the key event
        runQueued();
        QCOMPARE(boxes.texts(), QStringList(2, FieldTextRule::commaMessage()));
        QVERIFY(e.FileIsDirty());
        TextEdit *editor = activeEditor(1);
        QVERIFY(editor);
        QCOMPARE(editor->Text(), QStringLiteral("ab"));
        // Text arriving past the keys loses its commas too; the one-line
        // editor makes its line ends and tabs blanks.
        editor->setSelText(QStringLiteral("c,d\te\nf"));
        runQueued();
        QCOMPARE(boxes.texts().size(), 3);
        QCOMPARE(activeEditor(1)->Text(),
                 span.isEmpty() ? QStringLiteral("abcd e f") : QStringLiteral("abcd\te\nf"));
    }

    void plainEditorKeepsArrowsAndPopupFocus()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 0, 8, true);
        QWidget *editor = editorWidget(1);
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
            QTest::keyClick(editor, key);
        QCOMPARE(currentRow(e), 0);
        QCOMPARE(e.GridList->ListIndex(), 0);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(editor, &popup);
        QVERIFY(activeEditor(1));
    }

    void optionReturnIsALineEndOfTheLabel()
    {
        ContainerControl1 &e = *m_editor;
        label(2, 0, 10, QStringLiteral("Over"), QStringLiteral("2"));
        click(2, 0, 10, true);
        QWidget *field = editorWidget(2);
        QVERIFY(qobject_cast<MergedLBEF *>(field));
        QTest::keyClick(field, Qt::Key_Return, Qt::AltModifier);
        QTest::keyClicks(field, QStringLiteral("head"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(gridText(2, 0, 10), QStringLiteral("Over") + LineEndInCell + QStringLiteral("head"));
        e.CommitPatchbay();
        QCOMPARE(gridText(2, 0, 10), QStringLiteral("Over") + LineEndInCell + QStringLiteral("head"));
        QCOMPARE(e.GridList2->Cell(0, 10), QStringLiteral("Over\nhead"));
    }

    // Strip 1 row 0 has a label over columns 4 to 6; strip 2 row 0 one over
    // 10 to 12.
    void stripKeys_data()
    {
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("toStrip");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");

        const int none = Qt::NoModifier;
        QTest::newRow("tab over a label") << 1 << 0 << 4 << int(Qt::Key_Tab) << none << 1 << 0 << 7;
        QTest::newRow("shift+tab moves right") << 1 << 0 << 5 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 1 << 0 << 6;
        QTest::newRow("right inside a label") << 1 << 0 << 6 << int(Qt::Key_Right) << none << 1 << 0 << 7;
        QTest::newRow("right at the end") << 1 << 1 << 48 << int(Qt::Key_Right) << none << 1 << 1 << 48;
        QTest::newRow("left onto a label") << 1 << 0 << 7 << int(Qt::Key_Left) << none << 1 << 0 << 4;
        QTest::newRow("left at column 0") << 1 << 1 << 0 << int(Qt::Key_Left) << none << 1 << 1 << 0;
        QTest::newRow("up in row 0 snaps") << 1 << 0 << 5 << int(Qt::Key_Up) << none << 1 << 0 << 4;
        QTest::newRow("down into row 1") << 1 << 0 << 5 << int(Qt::Key_Down) << none << 1 << 1 << 5;
        QTest::newRow("hand-over down") << 1 << 1 << 12 << int(Qt::Key_Down) << none << 2 << 0 << 10;
        QTest::newRow("hand-over up") << 2 << 0 << 5 << int(Qt::Key_Up) << none << 1 << 1 << 5;
        QTest::newRow("up in the lower strip") << 2 << 1 << 11 << int(Qt::Key_Up) << none << 2 << 0 << 11;
        QTest::newRow("keypad enter") << 1 << 0 << 9 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << 0 << 9;
    }
    void stripKeys()
    {
        QFETCH(int, strip);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, toStrip);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        ContainerControl1 &e = *m_editor;
        label(1, 0, 4, QStringLiteral("Mic"), QStringLiteral("3"));
        label(2, 0, 10, QStringLiteral("Line"), QStringLiteral("3"));
        e.document().markClean();
        click(strip, row, column);
        // Keys move the current cell, not the anchor of a later selection.
        e.shift = 1;
        chooseCurrentColumn(e, column); // a click on a covered column would select the label's first
        QTest::keyClick(this->strip(strip), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(e.GridSelected, toStrip);
        QCOMPARE(currentRow(e), toRow);
        QCOMPARE(currentColumn(e), toColumn);
        QCOMPARE(e.shift, 0);
        QCOMPARE(e.debugState().anchorColumn, QString::number(strip == 1 && row == 0 && column >= 4 && column <= 6 ? 4 : column));
        QVERIFY(this->strip(toStrip)->hasFocus());
        QVERIFY(!e.FileIsDirty());
        QCOMPARE(undoLevels(), 0);
    }

    // The first letter opens the edit in the case it was typed in, whatever
    // the Shift poll last saw: a quick Shift+K comes before the poll.
    void typedLetterKeepsItsOwnCase_data()
    {
        QTest::addColumn<int>("dragging");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("letter");
        QTest::newRow("k, Shift polled but let go") << 1 << int(Qt::NoModifier) << "k";
        QTest::newRow("K, before the poll saw Shift") << 0 << int(Qt::ShiftModifier) << "K";
        QTest::newRow("K, Caps Lock") << 0 << int(Qt::NoModifier) << "K";
    }
    void typedLetterKeepsItsOwnCase()
    {
        QFETCH(int, dragging);
        QFETCH(int, modifiers);
        QFETCH(QString, letter);
        ContainerControl1 &e = *m_editor;
        click(2, 1, 20);
        e.Shiftkey->stop();
        e.Dragging = dragging;
        // The key's text as the keyboard gives it.
        QTest::sendKeyEvent(QTest::Click, e.GridList2, Qt::Key_K, letter, Qt::KeyboardModifiers(modifiers));
        TextEdit *editor = activeEditor(2);
        QVERIFY(editor);
        QCOMPARE(editor->Text(), letter);
        QCOMPARE(gridText(2, 1, 20), QString()); // until the edit ends
        QTest::keyClicks(editor->widget(), QStringLiteral("ey"));
        QTest::keyClick(editor->widget(), Qt::Key_Tab);
        QCOMPARE(gridText(2, 1, 20), letter + QStringLiteral("ey"));
        QCOMPARE(currentColumn(e), 21);
        QVERIFY(e.FileIsDirty());
        QVERIFY(e.GridList2->hasFocus());
        e.Shiftkey->start();
    }

    // Any one character the key types replaces the label and opens the
    // edit with it, in the case and script it was typed in.
    void firstKeyStartsTheLabel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("rest");
        QTest::newRow("plus") << "+" << "48V";
        QTest::newRow("parenthesis") << "(" << "L)";
        QTest::newRow("number sign") << "#" << "3";
        QTest::newRow("minus") << "-" << "10dB";
        QTest::newRow("umlaut") << "Ü" << "ber";
        QTest::newRow("small accented letter") << "é" << "1";
        QTest::newRow("cyrillic") << "М" << "ик";
        QTest::newRow("small letter") << "k" << "ick";
        QTest::newRow("space") << " " << "Bus";
        QTest::newRow("beyond the basic plane") << "🎤" << "Vox";
    }
    void firstKeyStartsTheLabel()
    {
        QFETCH(QString, first);
        QFETCH(QString, rest);
        ContainerControl1 &e = *m_editor;
        label(1, 0, 7, QStringLiteral("Old"));
        e.document().markClean();
        click(1, 0, 7);
        typeKeys(e.GridList, first);
        TextEdit *editor = activeEditor(1);
        QVERIFY(editor);
        QCOMPARE(editor->Text(), first);
        QCOMPARE(e.GridList->Cell(0, 7), first);
        QCOMPARE(gridText(1, 0, 7), QStringLiteral("Old"));
        typeKeys(editor->widget(), rest);
        QTest::keyClick(editor->widget(), Qt::Key_Return);
        // A label keeps no blanks at its ends.
        const QString typed = (first + rest).trimmed();
        QCOMPARE(gridText(1, 0, 7), typed);
        QCOMPARE(e.GridList->Cell(0, 7), typed);
        QCOMPARE(undoLevels(), 1);
        QVERIFY(e.FileIsDirty());
    }

    // A paste that filled the strip leaves no cell current, whatever runs
    // before the next key: the keys and the commands aimed at the current
    // cell find nothing to act on, and one undo takes the whole paste back.
    // Only a navigation key or a click chooses a cell again.
    void noCellIsCurrentAfterAPasteThatFilledTheStrip_data()
    {
        QTest::addColumn<QString>("between");
        for (const char *road : {"nothing", "recall", "save", "preview", "another patchbay"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }

    void noCellIsCurrentAfterAPasteThatFilledTheStrip()
    {
        QFETCH(QString, between);
        ContainerControl1 &e = *m_editor;
        pasteOnTheLastJacks();
        const QStringList pasted{"A/A", "B/B", "C/C", "A/A", "B/B", "C/C"};
        QCOMPARE(endLabels(), pasted);
        QVERIFY(!e.hasCurrentCell());

        QTemporaryDir folder;
        if (between == QLatin1String("recall")) {
            e.RecallPatchbay();
        } else if (between == QLatin1String("save")) {
            FileDialogScript dialogs;
            dialogs.queuePath(folder.filePath(QStringLiteral("pasted.lbl")));
            e.SavingFiles();
        } else if (between == QLatin1String("preview")) {
            e.PrintPreview();
        } else if (between == QLatin1String("another patchbay")) {
            switchTo(2);
            switchTo(1);
        }
        QCOMPARE(endLabels(), pasted);
        e.document().markClean();
        const int level = undoLevels();
        const ValueGrid before = e.valueGrid();

        MessageBoxScript boxes;
        typeKeys(e.GridList, QStringLiteral("Qx"));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_F2, Qt::Key_Delete})
            QTest::keyClick(e.GridList, key);
        e.CenterMerge();
        e.Bold();
        e.ColorClick = 3;
        e.ColorSelect();
        runQueued();
        QVERIFY(boxes.texts().isEmpty());
        QVERIFY(!activeEditor(1));
        QCOMPARE(endLabels(), pasted);
        QVERIFY(e.valueGrid() == before);
        QCOMPARE(undoLevels(), level);
        QVERIFY(!e.FileIsDirty());
        QVERIFY(!e.hasCurrentCell());

        // Switching the patchbay started a new history: nothing to undo.
        if (between != QLatin1String("another patchbay")) {
            e.UndoRecallFromTempfile();
            QCOMPARE(endLabels(), (QStringList{"A/A", "B/B", "C/C", "/", "/", "/"}));
        }

        // The Left arrow chooses the strip's last jack, where typing lands.
        QTest::keyClick(e.GridList, Qt::Key_Left);
        QVERIFY(e.hasCurrentCell());
        QCOMPARE(currentColumn(e), 48);
        typeKeys(e.GridList, QStringLiteral("Z"));
        QTest::keyClick(activeEditor(1)->widget(), Qt::Key_Return);
        QCOMPARE(gridText(1, 0, 48), QStringLiteral("Z"));
        QCOMPARE(gridText(1, 0, 0), QStringLiteral("A"));
    }

    // A click chooses the cell again, and the next paste goes there.
    void aClickAfterAPasteThatFilledTheStripChoosesTheCell()
    {
        ContainerControl1 &e = *m_editor;
        pasteOnTheLastJacks();
        click(1, 0, 10);
        QVERIFY(e.hasCurrentCell());
        QCOMPARE(currentColumn(e), 10);
        MessageBoxScript boxes;
        e.Paste();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(gridText(1, 0, 12), QStringLiteral("C"));
        QCOMPARE(currentColumn(e), 13);
    }

    // A Shift-click after a paste that filled the strip shows a range and
    // chooses no cell. Colour and Delete act on such a range; the commands
    // aimed at the current cell find nothing to act on: no label changes,
    // no undo step, no dirty mark, and Merge merges neither jack 46, where
    // the paste began, nor the range.
    void cellCommandsLeaveARangeWithNoCurrentCellAlone_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : {"Merge", "Draw", "Bold", "Erase", "Insert"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void cellCommandsLeaveARangeWithNoCurrentCellAlone()
    {
        QFETCH(QString, command);
        ContainerControl1 &e = *m_editor;
        const QHash<QString, void (ContainerControl1::*)()> commands{
            {QStringLiteral("Merge"), &ContainerControl1::CenterMerge},
            {QStringLiteral("Draw"), &ContainerControl1::Draw},
            {QStringLiteral("Bold"), &ContainerControl1::Bold},
            {QStringLiteral("Erase"), &ContainerControl1::Erase},
            {QStringLiteral("Insert"), &ContainerControl1::Insert}};
        pasteOnTheLastJacks();
        QVERIFY(!e.hasCurrentCell());
        // The anchor is still the click on jack 46 the paste began at.
        shiftClick(1, 0, 48);
        QVERIFY(!e.hasCurrentCell());
        QCOMPARE(e.shift, 1);
        QCOMPARE(e.RowsSelected, 1);
        const Selection range = e.selection();
        QVERIFY(range.hasAnchor && range.hasEnd);
        QCOMPARE(range.anchorColumn, 46);
        QCOMPARE(range.endColumn, 48);
        // Without a preset Insert would stop at its message before asking
        // for a cell.
        e.showLabelPreset(0);
        e.document().markClean();
        const int level = undoLevels();
        const QStringList before = shownLabels();

        MessageBoxScript boxes;
        (e.*commands.value(command))();
        runQueued();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(shownLabels(), before);
        QCOMPARE(e.side(1).gridText(StripSide::Attribute::Span, 0, 46), QString());
        QCOMPARE(undoLevels(), level);
        QCOMPARE(e.FileIsDirty(), 0);
        QVERIFY(!e.hasCurrentCell());
        QCOMPARE(e.shift, 1);
    }

    // Text the keyboard composes starts a label as a single key's character
    // does; what comes after its first character goes on into the edit it
    // opened. A composition under way changes nothing yet.
    void composedTextStartsTheLabel_data()
    {
        QTest::addColumn<QString>("span"); // "" a plain cell, else a merged label
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("rest");
        QTest::newRow("dead key's accent") << QString() << "é" << "cho";
        QTest::newRow("input method's word") << QString() << "日本" << "語";
        QTest::newRow("beyond the basic plane") << QString() << "🎤" << "1";
        QTest::newRow("word into a merged label") << "2" << "日本" << "語";
    }
    void composedTextStartsTheLabel()
    {
        QFETCH(QString, span);
        QFETCH(QString, composed);
        QFETCH(QString, rest);
        ContainerControl1 &e = *m_editor;
        label(1, 0, 7, QStringLiteral("Old"), span);
        e.document().markClean();
        click(1, 0, 7);
        QCOMPARE(QGuiApplication::focusObject(), e.GridList);
        QInputMethodEvent composing(QStringLiteral("´"), {});
        QCoreApplication::sendEvent(e.GridList, &composing);
        QVERIFY(!activeEditor(1));
        QCOMPARE(e.GridList->Cell(0, 7), QStringLiteral("Old"));
        QVERIFY(commitText(composed));
        TextEdit *editor = activeEditor(1);
        QVERIFY(editor);
        QCOMPARE(editor->Text(), composed);
        QCOMPARE(gridText(1, 0, 7), QStringLiteral("Old"));
        typeKeys(editor->widget(), rest);
        QTest::keyClick(editor->widget(), Qt::Key_Return);
        QCOMPARE(gridText(1, 0, 7), composed + rest);
        QCOMPARE(e.GridList->Cell(0, 7), composed + rest);
        QCOMPARE(undoLevels(), 1);
        QVERIFY(e.FileIsDirty());
    }

    // A comma starts no label, typed or composed: it is refused as in the
    // open edit.
    void commaInTheStripIsRefused_data()
    {
        QTest::addColumn<bool>("composed");
        QTest::newRow("key") << false;
        QTest::newRow("composed") << true;
    }
    void commaInTheStripIsRefused()
    {
        QFETCH(bool, composed);
        MessageBoxScript boxes;
        ContainerControl1 &e = *m_editor;
        label(1, 0, 5, QStringLiteral("Kick"));
        e.document().markClean();
        click(1, 0, 5);
        if (composed)
            QVERIFY(commitText(QStringLiteral(",")));
        else
            QTest::keyClick(e.GridList, Qt::Key_Comma);
        QVERIFY(boxes.texts().isEmpty()); // not inside the key event
        runQueued();
        QCOMPARE(boxes.texts(), QStringList(FieldTextRule::commaMessage()));
        QVERIFY(!activeEditor(1));
        QCOMPARE(gridText(1, 0, 5), QStringLiteral("Kick"));
        QCOMPARE(e.GridList->Cell(0, 5), QStringLiteral("Kick"));
        QCOMPARE(undoLevels(), 0);
    }

    // A shortcut whose menu item is disabled reaches the strip as a key:
    // it types nothing into the label.
    void letterWithACommandKeyTypesNothing_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
    }
    void letterWithACommandKeyTypesNothing()
    {
        QFETCH(int, modifiers);
        ContainerControl1 &e = *m_editor;
        label(1, 0, 5, QStringLiteral("Kick"), QStringLiteral("1"));
        e.document().markClean();
        click(1, 0, 5);
        QTest::keyClick(e.GridList, Qt::Key_S, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!activeEditor(1));
        QCOMPARE(gridText(1, 0, 5), QStringLiteral("Kick"));
        QCOMPARE(e.GridList->Cell(0, 5), QStringLiteral("Kick"));
        QVERIFY(!e.FileIsDirty());
    }

    // On a covered column, typing, Return and Backspace work on the label.
    void keysOnACoveredColumnActOnTheLabel()
    {
        ContainerControl1 &e = *m_editor;
        label(1, 1, 30, QStringLiteral("Bus"), QStringLiteral("3"));
        click(1, 1, 30);
        QTest::keyClick(e.GridList, Qt::Key_Right); // past the label
        QCOMPARE(currentColumn(e), 33);
        chooseCurrentColumn(e, 31);
        QTest::keyClick(e.GridList, Qt::Key_7);
        QTest::keyClick(editorWidget(1), Qt::Key_Return);
        QCOMPARE(gridText(1, 1, 30), QStringLiteral("7"));
        QCOMPARE(gridText(1, 1, 31), QString());
        chooseCurrentColumn(e, 32);
        QTest::keyClick(e.GridList, Qt::Key_Backspace);
        QCOMPARE(gridText(1, 1, 30), QString());
        QCOMPARE(e.GridList->Cell(1, 30), QString());
        QCOMPARE(undoLevels(), 2);
    }

    // Spans from a damaged file never move the current cell off the strip.
    void damagedSpansKeepTheColumnInTheStrip_data()
    {
        QTest::addColumn<QString>("span");
        for (const char *span : {"-3", "0", "abc", "99", "2147483648"})
            QTest::newRow(span) << QString::fromLatin1(span);
    }
    void damagedSpansKeepTheColumnInTheStrip()
    {
        QFETCH(QString, span);
        ContainerControl1 &e = *m_editor;
        for (int row : {0, 1})
            for (int number : {1, 2})
                e.document().setCell(e.side(number).gridRow(StripSide::Attribute::Span, row), 5, span);
        e.RecallPatchbay();
        const int columns = e.GridList->ColumnCount();
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
                            Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down}) {
            for (int start : {5, 6}) {
                click(1, 1, start);
                chooseCurrentColumn(e, start);
                QTest::keyClick(e.GridList, key);
                QVERIFY(currentColumn(e) >= 0 && currentColumn(e) < columns);
                QTest::keyClick(e.GridList2, key);
                QVERIFY(currentColumn(e) >= 0 && currentColumn(e) < columns);
            }
        }
        click(1, 0, 5);
        QTest::keyClick(e.GridList, Qt::Key_X);
        QTest::keyClick(editorWidget(1), Qt::Key_Return);
        QCOMPARE(gridText(1, 0, 5), QStringLiteral("x"));
        QCOMPARE(gridText(1, 0, 0), QString());
    }

    // Undo and Redo end an open label edit first, from any road: the label
    // being typed becomes the step Undo takes back, and Redo brings it
    // again, in either strip, into a plain or a merged label.
    void undoAndRedoEndTheOpenEditFirst_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("merged");
        for (const char *road : {"command", "toolbar"})
            for (const int number : {1, 2})
                for (const bool merged : {false, true})
                    QTest::addRow("%s, strip %d, %s", road, number, merged ? "merged" : "plain")
                        << QString::fromLatin1(road) << number << merged;
    }
    void undoAndRedoEndTheOpenEditFirst()
    {
        QFETCH(QString, road);
        QFETCH(int, number);
        QFETCH(bool, merged);
        ContainerControl1 &e = *m_editor;
        if (merged)
            label(number, 0, 2, QString(), QStringLiteral("2"));
        typeKickSnareTom(number);

        const auto step = [&](bool undo) {
            if (road == QLatin1String("toolbar"))
                QTest::mouseClick(undo ? e.ToolbuttonUndo : e.ToolbuttonRedo, Qt::LeftButton);
            else if (undo)
                e.UndoRecallFromTempfile();
            else
                e.RedoRecallFromTempfile();
        };
        const auto labels = [&] { return rowLabels(number, 0, {0, 1, 2}); };
        step(true);
        QVERIFY(!activeEditor(number));
        QCOMPARE(labels(), (QStringList{"Kick/Kick", "Snare/Snare", "/"}));
        step(false);
        QCOMPARE(labels(), (QStringList{"Kick/Kick", "Snare/Snare", "Tom/Tom"}));
    }

    // A label typed open after an undo ends before Redo, which then puts
    // back the grid the undo left, with no editor open to write it over.
    void redoEndsTheOpenEditFirst_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("upper strip") << 1;
        QTest::newRow("lower strip") << 2;
    }
    void redoEndsTheOpenEditFirst()
    {
        QFETCH(int, number);
        ContainerControl1 &e = *m_editor;
        typeKickSnareTom(number);
        QTest::keyClick(editorWidget(number), Qt::Key_Return);
        e.UndoRecallFromTempfile();
        QCOMPARE(rowLabels(number, 0, {0, 1, 2}), (QStringList{"Kick/Kick", "Snare/Snare", "/"}));

        click(number, 0, 2);
        typeInto(number, QStringLiteral("X"));
        QVERIFY(activeEditor(number));
        e.RedoRecallFromTempfile();
        QVERIFY(!activeEditor(number));
        QCOMPARE(rowLabels(number, 0, {0, 1, 2}), (QStringList{"Kick/Kick", "Snare/Snare", "Tom/Tom"}));
        // Nothing left open writes over it later.
        click(number, 1, 10);
        QCOMPARE(rowLabels(number, 0, {0, 1, 2}), (QStringList{"Kick/Kick", "Snare/Snare", "Tom/Tom"}));
    }

    // Tab in an open edit ends it and moves as Tab moves with no edit open:
    // past the whole merged label, onto the group space beside jack 24, so
    // the next label typed lands there and this one keeps its text. Each
    // label is one undo step.
    void tabInAnOpenEditMovesPastTheMergedLabel_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column"); // the label's first, merged with the next
        QTest::addColumn<int>("next");
        for (const int number : {1, 2})
            for (const int row : {0, 1})
                QTest::addRow("strip %d, row %d, jack 5", number, row) << number << row << 4 << 6;
        QTest::newRow("jack 1") << 1 << 0 << 0 << 2;
        QTest::newRow("jack 23, beside the group space") << 2 << 1 << 22 << 24;
        QTest::newRow("jack 30") << 1 << 1 << 30 << 32;
        QTest::newRow("jack 46") << 2 << 0 << 46 << 48;
    }
    void tabInAnOpenEditMovesPastTheMergedLabel()
    {
        QFETCH(int, number);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, next);
        ContainerControl1 &e = *m_editor;
        layOutFortyEightJacks();
        label(number, row, column, QString(), QStringLiteral("2"));
        const int level = undoLevels();
        click(number, row, column);
        typeInto(number, QStringLiteral("Kick"));
        QTest::keyClick(editorWidget(number), Qt::Key_Tab);
        QVERIFY(!activeEditor(number));
        QCOMPARE(e.currentCell(), std::optional<CellPosition>(CellPosition{row, next}));
        typeInto(number, QStringLiteral("Snare"));
        QTest::keyClick(editorWidget(number), Qt::Key_Return);

        QCOMPARE(rowLabels(number, row, {column, next}), (QStringList{"Kick/Kick", "Snare/Snare"}));
        QCOMPARE(e.side(number).gridText(StripSide::Attribute::Span, row, column), QStringLiteral("2"));
        QCOMPARE(undoLevels(), level + 2);
        e.UndoRecallFromTempfile();
        QCOMPARE(rowLabels(number, row, {column, next}), (QStringList{"Kick/Kick", "/"}));
        e.UndoRecallFromTempfile();
        QCOMPARE(rowLabels(number, row, {column, next}), (QStringList{"/", "/"}));
    }

    // The keys after a Tab in an open edit go where the keyboard focus is,
    // as a keyboard's do: the next label typed lands past the one just
    // ended, plain or merged, in either strip.
    void keysAfterTabGoWhereTheFocusIs_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("merged");
        for (const int number : {1, 2})
            for (const bool merged : {false, true})
                QTest::addRow("strip %d, %s", number, merged ? "merged" : "single") << number << merged;
    }
    void keysAfterTabGoWhereTheFocusIs()
    {
        QFETCH(int, number);
        QFETCH(bool, merged);
        layOutFortyEightJacks();
        if (merged)
            label(number, 1, 4, QString(), QStringLiteral("2"));
        const int next = merged ? 6 : 5;
        click(number, 1, 4);
        typeAtFocus(QStringLiteral("Kick"));
        QVERIFY(activeEditor(number));
        keyAtFocus(Qt::Key_Tab);
        QVERIFY(!activeEditor(number));
        typeAtFocus(QStringLiteral("Snare"));
        keyAtFocus(Qt::Key_Return);

        QCOMPARE(rowLabels(number, 1, {4, next}), (QStringList{"Kick/Kick", "Snare/Snare"}));
    }

    // With no current cell and no range, Copy has nothing to copy: the
    // clipboard keeps the range copied before, which the next paste writes.
    void copyWithNoCurrentCellKeepsTheClipboard()
    {
        ContainerControl1 &e = *m_editor;
        pasteOnTheLastJacks();
        QVERIFY(!e.hasCurrentCell());
        e.Copy();
        pasteOn(0, 10);
        QCOMPARE(rowLabels(1, 0, {10, 11, 12}), (QStringList{"A/A", "B/B", "C/C"}));
    }

    // A range Shift-clicked after a paste that filled the strip, with no
    // current cell, is copied exactly: from the anchor, where the paste
    // began, to the jack Shift-clicked.
    void copyOfARangeWithNoCurrentCellTakesItsColumnsAlone()
    {
        ContainerControl1 &e = *m_editor;
        pasteOnTheLastJacks();
        shiftClick(1, 0, 47);
        QVERIFY(!e.hasCurrentCell());
        e.Copy();
        pasteOn(0, 10);
        QCOMPARE(rowLabels(1, 0, {10, 11, 12}), (QStringList{"A/A", "B/B", "/"}));
    }

    // A range runs from the last plainly clicked jack rightwards: a
    // Shift-click left of it makes a range of no column. Copy then leaves
    // the clipboard as it was, and the next paste writes what it held.
    void copyOfARangeHoldingNoColumnKeepsTheClipboard_data()
    {
        QTest::addColumn<bool>("afterAFillingPaste");
        QTest::newRow("after a paste that filled the strip") << true;
        QTest::newRow("after a plain click") << false;
    }
    void copyOfARangeHoldingNoColumnKeepsTheClipboard()
    {
        QFETCH(bool, afterAFillingPaste);
        ContainerControl1 &e = *m_editor;
        pasteOnTheLastJacks();
        if (afterAFillingPaste) {
            // The anchor is still jack 46, where the paste began.
            shiftClick(1, 0, 10);
            shiftClick(1, 0, 11);
        } else {
            click(1, 0, 8);
            shiftClick(1, 0, 5);
        }
        QCOMPARE(e.shift, 1);
        QCOMPARE(e.selection().columns(), 0);
        e.Copy();
        pasteOn(1, 20);
        QCOMPARE(rowLabels(1, 1, {20, 21, 22}), (QStringList{"A/A", "B/B", "C/C"}));
    }

    // Delete on a one-row range in the second text row, with no current
    // cell, empties that row's range and leaves the first row alone.
    void deleteOfARangeInTheSecondRowWithNoCurrentCell()
    {
        ContainerControl1 &e = *m_editor;
        label(1, 0, 46, QStringLiteral("P"));
        label(1, 0, 47, QStringLiteral("Q"));
        label(1, 0, 48, QStringLiteral("R"));
        pasteOnTheLastJacks(1);
        QVERIFY(!e.hasCurrentCell());
        QCOMPARE(rowLabels(1, 1, {46, 47, 48}), (QStringList{"A/A", "B/B", "C/C"}));
        shiftClick(1, 1, 48);
        QVERIFY(!e.hasCurrentCell());
        QCOMPARE(e.RowsSelected, 1);
        QTest::keyClick(e.GridList, Qt::Key_Delete);
        QCOMPARE(rowLabels(1, 1, {46, 47, 48}), (QStringList{"/", "/", "/"}));
        QCOMPARE(rowLabels(1, 0, {46, 47, 48}), (QStringList{"P/P", "Q/Q", "R/R"}));
    }

    // New and Open start on the first jack, as the program does, even after
    // a paste that left no cell current and a range shown: the first key
    // typed starts a label there.
    void newAndOpenStartOnTheFirstJack_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("new") << false;
        QTest::newRow("open") << true;
    }
    void newAndOpenStartOnTheFirstJack()
    {
        QFETCH(bool, open);
        ContainerControl1 &e = *m_editor;
        pasteOnTheLastJacks();
        shiftClick(1, 0, 48);
        QVERIFY(!e.hasCurrentCell());
        QCOMPARE(e.shift, 1);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pasted.lbl"));
        FileDialogScript dialogs;
        MessageBoxScript boxes;
        if (open) {
            dialogs.queuePath(path);
            e.SavingFiles();
            dialogs.queuePath(path);
            e.OpeningFiles();
        } else {
            boxes.queueAnswer(MessageBoxService::NoCode);
            e.NewFile();
        }
        QCOMPARE(e.currentCell(), std::optional<CellPosition>(CellPosition{0, 0}));
        QCOMPARE(e.shift, 0);
        QVERIFY(!e.selection().hasEnd);

        // The keys go to the upper strip, where the cell is.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(strip(1)));
        typeKeys(QApplication::focusWidget(), QStringLiteral("K"));
        QVERIFY(editorWidget(1));
        typeKeys(editorWidget(1), QStringLiteral("ick"));
        QTest::keyClick(editorWidget(1), Qt::Key_Return);
        QCOMPARE(gridText(1, 0, 0), QStringLiteral("Kick"));
        QCOMPARE(gridText(1, 0, 46), open ? QStringLiteral("A") : QString());
    }
};

QTEST_MAIN(TestEditingCommands)
#include "tst_EditingCommands.moc"
