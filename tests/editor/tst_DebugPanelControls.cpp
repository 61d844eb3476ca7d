/*
 * Exercises the editor's debug panel from the outside: where its controls sit and whether their
 * captions fit, that it is built only on first need, how its fields mirror and write back the
 * editor's state, how the hidden access-code prompt toggles it, how settings-file failures are
 * reported, and what its buttons open. Every test makes its own RecordingEditorHost and
 * ContainerControl1, so no editor outlives a test. The shared state is the temporary data folder,
 * which init points the program at, and the windows found through existing(), which outlive an
 * editor and are deleted in cleanup. QTest runs init before each test function and cleanup after
 * it, including after a failed check.
 */
#include "core/DataFolder.h"
#include "core/ProgramSettings.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/DebugAccessCode.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/ImportValueWindow.h"
#include "editor/widgets/PasteWindow.h"
#include "editor/widgets/UndoRedoWindow.h"
#include "editor/widgets/ValueWindow.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/KeyboardState.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"
#include "support/PopupEntries.h"
#include "support/RecordingEditorHost.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each private slot below is a test function or a _data table; QTest feeds each row of a table to
// the function of the same name without the suffix, and QFETCH reads that row's columns.
class TestDebugPanelControls : public QObject {
    Q_OBJECT
private:
    // One temporary folder serves the whole test object; init makes it the data folder before
    // every test, so no test writes to a real data folder.
    QTemporaryDir m_dataFolder;

    // Stores the access code the prompt compares against, in the same INI file that init removes,
    // so an editor made afterwards finds it.
    static void setAccessCode(const QString &code)
    {
        QSettings settings(ProgramSettings::filePath(), QSettings::IniFormat);
        settings.setValue(QLatin1String(DebugAccessCode::SettingKey), code);
        // The value is flushed to the file now, before the editor reads the settings, rather than
        // whenever this QSettings object happens to write.
        settings.sync();
    }

    // Types the text into the prompt one character at a time, as a user does.
    static void type(QLineEdit *field, const QString &text)
    {
        // Each insert emits its own text change, so the prompt checks the code after every
        // character; setText would give it only one check, with the whole text.
        for (const QChar c : text)
            field->insert(QString(c));
    }

private slots:
    // Removing the settings file gives every test a first start with no stored code, which
    // firstUseSeedsTheCodeIntoTheSettings depends on.
    void init()
    {
        QVERIFY(m_dataFolder.isValid());
        DataFolder::setOverride(m_dataFolder.path());
        QFile::remove(ProgramSettings::filePath());
    }
    // Undoes what a test may have left behind: the keyboard source set by
    // keyTimersSetTheStateOnEveryTick, the data-folder override, and the windows that existing()
    // still returns after their editor is gone.
    void cleanup()
    {
        KeyboardState::setSource({});
        DataFolder::setOverride({});
        // Without these deletes, eachWindowButtonShowsItsWindow would fail its check that no
        // window exists yet; deleting a null pointer does nothing.
        delete ValueWindow::existing();
        delete ImportValueWindow::existing();
        delete PasteWindow::existing();
        delete UndoRedoWindow::existing();
    }

    // Each row names a control, its rectangle in editor coordinates (not coordinates inside the
    // panel), and its expected text, or an empty string where none is set.
    void controlsSitWhereTheFormPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        // Controls inside the panel also give editor coordinates, so TextRow at x 674 lies 66
        // pixels to the right of the panel's left edge at 608.
        QTest::newRow("HiddenCanvas") << "HiddenCanvas" << QRect(608, 480, 558, 250) << QString();
        QTest::newRow("OpenValueWindow") << "OpenValueWindow" << QRect(1048, 548, 111, 22) << "Val Window";
        QTest::newRow("LabelTextRow3") << "LabelTextRow3" << QRect(806, 485, 99, 12) << "Row Current (shift)";
        QTest::newRow("TextRow") << "TextRow" << QRect(674, 485, 33, 15) << QString();
        QTest::newRow("TextColumn1") << "TextColumn1" << QRect(767, 501, 33, 15) << QString();
        QTest::newRow("TextRecentRow") << "TextRecentRow" << QRect(674, 520, 33, 15) << QString();
        QTest::newRow("LabelTextColumn2") << "LabelTextColumn2" << QRect(615, 520, 58, 12) << "rcntRow";
        QTest::newRow("LabelCurrentFont") << "LabelCurrentFont" << QRect(616, 544, 184, 18) << "Current Text Label";
        QTest::newRow("GridlistFontlist") << "GridlistFontlist" << QRect(615, 566, 278, 131) << QString();
        QTest::newRow("PastWindowButton") << "PastWindowButton" << QRect(1048, 615, 111, 22) << "Open Paste Win";
        QTest::newRow("LabelCurrentFontPoint") << "LabelCurrentFontPoint" << QRect(812, 543, 25, 18) << QString();
        QTest::newRow("OpenValueWindow1") << "OpenValueWindow1" << QRect(1048, 569, 111, 22) << "Import Val Window";
        QTest::newRow("ButtonDisable") << "ButtonDisable" << QRect(1048, 659, 111, 22) << "Disable Menu";
        // The key fields show the keys from the moment the panel is built.
        QTest::newRow("TextControl") << "TextControl" << QRect(861, 521, 33, 15) << "0";
        QTest::newRow("labelDebug") << "labelDebug" << QRect(1017, 480, 146, 20) << "DEBUG WINDOW";
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(988, 501, 172, 20) << "Show Label Measurments";
        // The prompt and its caption end at y 476 and 475, above the panel's top at 480; they sit
        // on the editor itself and not in the panel.
        QTest::newRow("DebugPrompt") << "DebugPrompt" << QRect(703, 454, 167, 22) << QString();
        QTest::newRow("LabelDebugPrompt") << "LabelDebugPrompt" << QRect(608, 455, 92, 20) << "Debug Code:";
    }

    // The panel must be built with ensureDebugPanel before findChild can find any of its controls;
    // each control's rectangle is then compared through localToEditor.
    void controlsSitWhereTheFormPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();
        auto *control = e.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(localToEditor(control), place);
        // The text is checked by the control's kind; QAbstractButton covers both the push buttons
        // and CheckBox1, while the canvas is none of these kinds, so only its place is checked.
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        else if (auto *field = qobject_cast<QLineEdit *>(control))
            QCOMPARE(field->text(), text);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), text);
    }

    // Each fixed caption of the panel and its prompt reads whole in this
    // system's font: one too wide for its control is set smaller.
    void everyCaptionReadsWhole_data()
    {
        QTest::addColumn<QString>("name");
        // All 17 fixed captions are listed, including some that have no row in the placement table
        // above.
        for (const char *name : {"LabelTextRow", "LabelTextColumn", "LabelTextRow1", "LabelTextColumn1",
                                 "LabelTextRow3", "LabelTextColumn2", "LabelDragging", "LabelControl", "labelDebug",
                                 "CheckBox1", "OpenValueWindow", "OpenValueWindow1", "ButtonPrintPreviewtemp",
                                 "PastWindowButton", "OpenUndoRedo", "ButtonDisable", "LabelDebugPrompt"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyCaptionReadsWhole()
    {
        QFETCH(QString, name);
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();
        auto *control = e.findChild<QWidget *>(name);
        QVERIFY(control);
        // The size hint is the width the control needs for its text in the current font; a failure
        // names the numbers, for example "labelDebug needs 150 of 146 pixels".
        QVERIFY2(control->sizeHint().width() <= control->width(),
                 qPrintable(QStringLiteral("%1 needs %2 of %3 pixels")
                                .arg(name)
                                .arg(control->sizeHint().width())
                                .arg(control->width())));
    }

    // Follows one editor from start through showing the prompt, building the panel, and showing
    // it, checking at each step what exists and what is visible.
    void panelAndPromptStartHidden()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // The panel is built when first shown, not at start.
        QVERIFY(!e.HiddenCanvas);
        QVERIFY(!e.findChild<QWidget *>(QStringLiteral("HiddenCanvas")));
        QVERIFY(!e.debugPanelShown());
        // The prompt exists from construction, unlike the panel, but stays hidden until
        // showDebugPrompt.
        QVERIFY(e.DebugPrompt->isHidden());
        QVERIFY(e.LabelDebugPrompt->isHidden());
        QCOMPARE(e.DebugPrompt->parentWidget(), &e);
        // Password echo keeps the typed code off the screen.
        QCOMPARE(e.DebugPrompt->echoMode(), QLineEdit::Password);
        // Both key timers run from construction, at 100 ms, before any panel exists to show their
        // values.
        QVERIFY(e.controlkey->isActive());
        QVERIFY(e.Shiftkey->isActive());
        QCOMPARE(e.controlkey->interval(), 100);
        QCOMPARE(e.Shiftkey->interval(), 100);
        // The prompt and its caption come last, after every other control.
        QCOMPARE(e.children().last(), e.LabelDebugPrompt);

        // Showing the prompt does not show the panel; only a typed code or Debug does.
        e.showDebugPrompt();
        QVERIFY(!e.DebugPrompt->isHidden());
        QVERIFY(!e.LabelDebugPrompt->isHidden());
        QVERIFY(!e.debugPanelShown());

        e.ensureDebugPanel();
        // Building the panel leaves it hidden; its fields are not hidden on their own, so they
        // appear as soon as the canvas is shown.
        QVERIFY(e.HiddenCanvas->isHidden());
        QCOMPARE(e.TextRow->parentWidget(), e.HiddenCanvas);
        QVERIFY(!e.TextRow->isHidden());
        // The measurement box starts unchecked, which the click in the next test relies on to turn
        // it on.
        QVERIFY(!e.CheckBox1->isChecked());
        QCOMPARE(e.LabelCurrentFont->toolTip(), QStringLiteral("Saved Font"));
        QCOMPARE(e.LabelCurrentFontPoint->toolTip(), QStringLiteral("Font Size"));
        QCOMPARE(e.GridlistFontlist->ColumnCount(), 1);
        // Built once: a second call, and showing it, build nothing more.
        Canvas *panel = e.HiddenCanvas;
        e.ensureDebugPanel();
        e.Debug();
        QCOMPARE(e.HiddenCanvas, panel);
        QCOMPARE(e.findChildren<QLineEdit *>(QStringLiteral("TextRow")).size(), 1);
        QVERIFY(e.debugPanelShown());
        // It lies under the debug prompt, as the prompt is the last control.
        QVERIFY(e.children().indexOf(panel) < e.children().indexOf(e.DebugPrompt));
    }

    // The panel shows the state set before it was built, and what is typed
    // into its fields is the state the commands read.
    void thePanelShowsTheStateAndWritesItsEditsBack()
    {
        // State is set before the panel exists, to show that building the panel copies it into the
        // new fields.
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // The anchor is row 1, column 7 and the end is row 0, column 9; the fields below are
        // expected to read "1", "7", "0" and "9".
        e.setSelectionAnchor(1, 7);
        e.setSelectionEnd(0, 9);
        e.showShiftClickRow(1);
        e.setRecentRowNumber(3);
        e.showFontName(QStringLiteral("Courier"));
        e.showFontSize(QStringLiteral("14"));
        e.Dragging = 1;
        // The installed font list is read first, so the panel's list can be compared with it by
        // count and by its last entry.
        const QStringList installed = e.debugState().installedFonts;
        QVERIFY(!installed.isEmpty());

        e.Debug();
        QCOMPARE(e.TextRow->text(), QStringLiteral("1"));
        QCOMPARE(e.TextColumn->text(), QStringLiteral("7"));
        QCOMPARE(e.TextRow1->text(), QStringLiteral("0"));
        QCOMPARE(e.TextColumn1->text(), QStringLiteral("9"));
        // TextRowCurrent shows the shift-click row set above, 1.
        QCOMPARE(e.TextRowCurrent->text(), QStringLiteral("1"));
        QCOMPARE(e.TextRecentRow->text(), QStringLiteral("3"));
        QCOMPARE(e.LabelCurrentFont->text(), QStringLiteral("Courier"));
        QCOMPARE(e.LabelCurrentFontPoint->text(), QStringLiteral("14"));
        QCOMPARE(e.TextDragging->text(), QStringLiteral("1"));
        QCOMPARE(e.GridlistFontlist->ListCount(), installed.size());
        QCOMPARE(e.GridlistFontlist->Cell(installed.size() - 1, 0), installed.constLast());

        // Once built, the state and the fields follow each other both ways.
        e.clearSelectionEnd();
        // Clearing the selection end empties its column field.
        QCOMPARE(e.TextColumn1->text(), QString());
        e.showFontSize(QStringLiteral("9"));
        QCOMPARE(e.LabelCurrentFontPoint->text(), QStringLiteral("9"));
        // Selecting all first makes the typed "17" replace the "7", rather than produce "717".
        e.TextColumn->selectAll();
        QTest::keyClicks(e.TextColumn, QStringLiteral("17"));
        QCOMPARE(e.selection().anchorColumn, 17);
        // Clicking turns the box from unchecked to checked, and the editor reports measurements as
        // shown.
        e.CheckBox1->click();
        QVERIFY(e.showsLabelMeasurements());
    }

    // A code matches only in full and in any letter case: a missing last character, an extra one,
    // or a different last digit all fail.
    void accessCodeTogglesThePanelInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("as stored") << "OpenSesame42" << true;
        QTest::newRow("lower case") << "opensesame42" << true;
        QTest::newRow("upper case") << "OPENSESAME42" << true;
        QTest::newRow("prefix") << "OpenSesame4" << false;
        QTest::newRow("one more") << "OpenSesame421" << false;
        QTest::newRow("other") << "OpenSesame43" << false;
    }

    // The code is stored before the editor is made, and setText gives the prompt a single check
    // with the whole text.
    void accessCodeTogglesThePanelInAnyLetterCase()
    {
        QFETCH(QString, typed);
        QFETCH(bool, toggles);
        setAccessCode(QStringLiteral("OpenSesame42"));
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.DebugPrompt->setText(typed);
        // The panel starts hidden, so being shown here means the typed text toggled it.
        QCOMPARE(e.debugPanelShown(), toggles);
    }

    // Only a match toggles the panel: "cod" then "E7" makes "codE7", which matches "Code7" and
    // shows it; "codE7x" does not match, so the panel stays; backspace returns to "codE7", which
    // matches again and hides it.
    void typingShowsAtTheLastCharacterAndEditingBackHides()
    {
        setAccessCode(QStringLiteral("Code7"));
        RecordingEditorHost host;
        ContainerControl1 e(host);
        type(e.DebugPrompt, QStringLiteral("cod"));
        QVERIFY(!e.debugPanelShown());
        type(e.DebugPrompt, QStringLiteral("E7"));
        QVERIFY(e.debugPanelShown());
        type(e.DebugPrompt, QStringLiteral("x"));
        QVERIFY(e.debugPanelShown());
        e.DebugPrompt->backspace();
        QVERIFY(!e.debugPanelShown());
    }

    // init removed the settings file, so the first check of the prompt finds no stored code and is
    // expected to write a non-empty one.
    void firstUseSeedsTheCodeIntoTheSettings()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.DebugPrompt->setText(QStringLiteral("x"));
        QVERIFY(!e.debugPanelShown());
        const QString seeded = QSettings(ProgramSettings::filePath(), QSettings::IniFormat)
                                   .value(QLatin1String(DebugAccessCode::SettingKey))
                                   .toString();
        QVERIFY(!seeded.isEmpty());
        // The seeded code is typed in lower case to show that it, too, matches in any letter case.
        e.DebugPrompt->setText(seeded.toLower());
        QVERIFY(e.debugPanelShown());
    }

    // The prompt's lookup with the data folder gone makes no folder and
    // shows no failure; the code of the folder put back opens the panel.
    void promptMakesNoMissingDataFolder()
    {
        // The root folder exists but its "Ombix" subfolder is never made, so the data folder set
        // below is missing.
        const QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Ombix"));
        DataFolder::setOverride(folder);
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        // One key is enough to make the prompt look up the code.
        type(e.DebugPrompt, QStringLiteral("x"));
        // The lookup neither creates the missing folder nor shows a message box.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(boxes.shown().isEmpty());

        // Once the folder exists and holds a code, the same editor reads the new code on the next
        // check and is not stuck on the earlier failure.
        QVERIFY(QDir().mkdir(folder));
        setAccessCode(QStringLiteral("PutBack7"));
        e.DebugPrompt->setText(QStringLiteral("putback7"));
        QVERIFY(e.debugPanelShown());
    }

    // A settings file that cannot be written, or is refused as too large to
    // be read (and is kept as it is), is reported as every failed write or
    // read is, once, however many keys are typed; the box says which.
    void aSettingsFileThatCannotBeUsedIsReportedOnce_data()
    {
        QTest::addColumn<bool>("tooLarge"); // else the data folder lies below a plain file
        QTest::addColumn<QString>("heading");
        QTest::newRow("cannot be written") << false << "The settings could not be saved.";
        QTest::newRow("too large to be read") << true << "The settings could not be read.";
    }
    // Either writes a settings file too large to read, or points the data folder under a plain
    // file so that nothing can be written, then types three keys and expects exactly one box.
    void aSettingsFileThatCannotBeUsedIsReportedOnce()
    {
        QFETCH(bool, tooLarge);
        QFETCH(QString, heading);
        // Over two MiB of one value, a size the "too large" row expects the settings reader to
        // refuse.
        const QByteArray large = "[Other]\nKey=" + QByteArray(2 * 1024 * 1024, 'x') + '\n';
        QString named = ProgramSettings::filePath();
        if (tooLarge) {
            QFile file(named);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // write returns the number of bytes written, so a short write fails the test here
            // rather than later.
            QCOMPARE(file.write(large), large.size());
        } else {
            // The empty plain file lies inside the temporary folder; with the data folder set to
            // "plain file/sub", no folder can be made there because a file stands in the path.
            QFile plain(m_dataFolder.filePath(QStringLiteral("plain file")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            // For this row the box is expected to name the plain file itself, not the settings
            // file under it.
            named = plain.fileName();
            DataFolder::setOverride(named + QStringLiteral("/sub"));
        }
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        // Three keys mean three checks of the prompt, yet only one box may appear.
        type(e.DebugPrompt, QStringLiteral("xyz"));
        QCOMPARE(boxes.shown().size(), 1);
        const MessageBoxService::Message &shown = boxes.shown().constFirst();
        // The box text begins with the heading, a newline, then the path, for example "The
        // settings could not be read." followed by the settings file's path.
        QVERIFY2(shown.text.startsWith(heading + QLatin1Char('\n') + named), qPrintable(shown.text));
        QCOMPARE(shown.icon, MessageBoxService::Icon::Caution);
        QVERIFY(!e.debugPanelShown());
        // The refused file is kept, so its size is still that of the bytes written.
        if (tooLarge)
            QCOMPARE(QFileInfo(named).size(), large.size());
    }

    // Typing then clearing leaves the prompt empty, the same as the stored empty code, yet the
    // panel stays hidden: an empty code matches nothing.
    void emptyCodeInTheSettingsMatchesNothing()
    {
        setAccessCode(QString());
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.DebugPrompt->setText(QStringLiteral("x"));
        e.DebugPrompt->clear();
        QVERIFY(!e.debugPanelShown());
    }

    // The source lambda captures held by reference, so each change to held is what the next tick
    // reads; the tick slots are called directly instead of waiting for the timers.
    void keyTimersSetTheStateOnEveryTick()
    {
        Qt::KeyboardModifiers held;
        KeyboardState::setSource([&held] { return held; });
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();

        // With no modifier held, both Control and Dragging are 0.
        e.controlkey_Action();
        e.Shiftkey_Action();
        QCOMPARE(e.Control, 0);
        QCOMPARE(e.Dragging, 0);
        QCOMPARE(e.TextControl->text(), QStringLiteral("0"));
        QCOMPARE(e.TextDragging->text(), QStringLiteral("0"));

        // Control alone sets Control and leaves Dragging at 0.
        held = Qt::ControlModifier;
        e.controlkey_Action();
        e.Shiftkey_Action();
        QCOMPARE(e.Control, 1);
        QCOMPARE(e.Dragging, 0);
        QCOMPARE(e.TextControl->text(), QStringLiteral("1"));

        // Shift sets Dragging, not Control, and the Control field returns to "0".
        held = Qt::ShiftModifier;
        e.controlkey_Action();
        e.Shiftkey_Action();
        QCOMPARE(e.Control, 0);
        QCOMPARE(e.Dragging, 1);
        QCOMPARE(e.TextControl->text(), QStringLiteral("0"));
        QCOMPARE(e.TextDragging->text(), QStringLiteral("1"));

        // A drop resets both; the next tick sets them again from the keys,
        // and leaves the unchanged mirror field alone.
        e.Control = 0;
        e.Dragging = 0;
        // The field still reads "1" from the last tick; setText would move the cursor to the end,
        // so a cursor still at 0 afterwards shows the unchanged field was not written.
        e.TextDragging->setCursorPosition(0);
        e.Shiftkey_Action();
        e.controlkey_Action();
        QCOMPARE(e.Dragging, 1);
        QCOMPARE(e.TextDragging->cursorPosition(), 0);
    }

    // Rows read at most 1 and columns at most 48, negatives and non-numbers read as 0, and
    // fractions drop their fractional part; inStrip is true only when neither value had to be cut,
    // so "48" keeps column 48 but its row becomes 1, which makes it false.
    void stateFieldsReadAsNumbersInsideTheStrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // inStrip: whether the text lies inside both the rows and the columns.
        QTest::addColumn<bool>("inStrip");
        QTest::newRow("empty") << "" << 0 << 0 << true;
        QTest::newRow("one") << "1" << 1 << 1 << true;
        QTest::newRow("last column") << "48" << 1 << 48 << false;
        QTest::newRow("past the strip") << "49" << 1 << 48 << false;
        QTest::newRow("negative") << "-3" << 0 << 0 << false;
        QTest::newRow("huge") << "1e300" << 1 << 48 << false;
        QTest::newRow("fraction") << "0.9" << 0 << 0 << true;
        QTest::newRow("fraction past the rows") << "7.9" << 1 << 7 << false;
        QTest::newRow("letters") << "abc" << 0 << 0 << true;
        QTest::newRow("leading number") << "12abc" << 1 << 12 << false;
    }

    // The same text goes into all four fields, so rows and columns of both ends read the same
    // number.
    void stateFieldsReadAsNumbersInsideTheStrip()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, column);
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();
        e.TextRow->setText(text);
        e.TextColumn->setText(text);
        e.TextRow1->setText(text);
        e.TextColumn1->setText(text);
        QCOMPARE(e.anchorRowNumber(), row);
        QCOMPARE(e.anchorColumnNumber(), column);
        QCOMPARE(e.endRowNumber(), row);
        QCOMPARE(e.endColumnNumber(), column);
        // Whether there is a selection end depends only on the end fields being non-empty, not on
        // their value.
        QCOMPARE(e.hasSelectionEnd(), !text.isEmpty());

        // The value the commands read holds the same numbers.
        QFETCH(bool, inStrip);
        // RowsSelected is copied into the selection as rows; 2 is a value none of the rows would
        // otherwise produce.
        e.RowsSelected = 2;
        const Selection s = e.selection();
        QCOMPARE(s.hasAnchor, !text.isEmpty());
        QCOMPARE(s.hasEnd, !text.isEmpty());
        QCOMPARE(QList<int>({s.anchorRow, s.anchorColumn, s.endRow, s.endColumn, s.rows}),
                 QList<int>({row, column, row, column, 2}));
        QCOMPARE(s.inStrip, inStrip);
    }

    // With five recent rows only 0 to 4 are kept: "5" and a number beyond the int range give -1,
    // "-1" is already -1, and "x" reads as 0.
    void recentRowOutsideTheListIsNone()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        const struct {
            const char *text;
            int row;
        } cases[] = {{"-1", -1}, {"0", 0}, {"4", 4}, {"5", -1}, {"99999999999", -1}, {"x", 0}};
        for (const auto &c : cases) {
            // Called on every pass; the panel is built only once, so the same TextRecentRow is
            // used throughout.
            e.ensureDebugPanel();
            e.TextRecentRow->setText(QLatin1String(c.text));
            QCOMPARE(e.recentRowNumber(5), c.row);
        }
        e.ensureDebugPanel();
        e.TextRecentRow->setText(QStringLiteral("0"));
        // With no recent rows, even 0 is out of range and gives -1.
        QCOMPARE(e.recentRowNumber(0), -1);
    }

    // The expected cell is located with PatchbayBlock's own helpers, in the FontSize column,
    // rather than with fixed numbers.
    void fontPointOpenStoresItsTextInTheShownSettingsRow()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.CurrentValueRows = PatchbayBlock::firstRow(3);
        e.showFontSize(QStringLiteral("12"));
        e.LabelCurrentFontPoint_Open();
        QCOMPARE(e.valueGrid().Cell(PatchbayBlock::settingsRow(100), PatchbayBlock::FontSize),
                 QStringLiteral("12"));
    }

    // The editor lives only inside the braces, so the checks after them see the window once its
    // editor is gone.
    void valueWindowShowsTheEditorsGridAndForgetsItWithTheEditor()
    {
        ValueWindow *window = nullptr;
        {
            RecordingEditorHost host;
            ContainerControl1 e(host);
            e.ensureDebugPanel();
            e.document().setCell(0, 0, QStringLiteral("Kick"));
            e.OpenValueWindow->click();
            window = ValueWindow::existing();
            QVERIFY(window);
            QVERIFY(window->isVisible());
            QCOMPARE(window->GridlistMerged->Cell(0, 0), QStringLiteral("Kick"));
            // Closing and clicking again reuses the same window and refreshes it, so the later
            // edit "Snare" appears in place of "Kick".
            window->close();
            e.document().setCell(0, 0, QStringLiteral("Snare"));
            e.OpenValueWindow->click();
            QCOMPARE(window->GridlistMerged->Cell(0, 0), QStringLiteral("Snare"));
        }
        QCOMPARE(ValueWindow::existing(), window);
        // existing() still returns the window, but it no longer holds the destroyed editor's grid.
        QVERIFY(!window->grid());
    }

    // Each button makes its window on first use and shows it, over the
    // editor's own data.
    void eachWindowButtonShowsItsWindow_data()
    {
        // Expected list lengths: 960 for the import window, 35 for the paste window, 0 for the
        // undo window, which has no history yet.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rows");
        QTest::newRow("Import Val Window") << "OpenValueWindow1" << "Saved and Tracked Values" << 960;
        QTest::newRow("Open Paste Win") << "PastWindowButton" << "Paste Window" << 35;
        QTest::newRow("Open Undo Redo") << "OpenUndoRedo" << "Undo Redo" << 0;
    }

    void eachWindowButtonShowsItsWindow()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(int, rows);
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();
        // No window may exist beforehand, which cleanup's deletes make true for every row.
        QVERIFY(!ImportValueWindow::existing() && !PasteWindow::existing() && !UndoRedoWindow::existing());
        e.findChild<QPushButton *>(button)->click();
        GridWindow *shown = nullptr;
        // Only the window the button made is non-null, so shown ends up pointing at it.
        for (GridWindow *window : {static_cast<GridWindow *>(ImportValueWindow::existing()),
                                   static_cast<GridWindow *>(PasteWindow::existing()),
                                   static_cast<GridWindow *>(UndoRedoWindow::existing())})
            if (window)
                shown = window;
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowTitle(), title);
        QCOMPARE(shown->GridlistMerged->ListCount(), rows);
    }

    // The clipboard's windows: never smaller than 64 x 64, their list passed
    // by Tab; the import grid names no print offsets in its caption row
    // before the first import puts a file's own row there.
    void theClipboardWindowsKeepTheirForm_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Import Val Window") << "OpenValueWindow1";
        QTest::newRow("Open Paste Win") << "PastWindowButton";
    }

    void theClipboardWindowsKeepTheirForm()
    {
        QFETCH(QString, button);
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();
        e.findChild<QPushButton *>(button)->click();
        // Whichever of the two windows the button made is the one checked.
        GridWindow *window = ImportValueWindow::existing();
        if (!window)
            window = PasteWindow::existing();
        QVERIFY(window);
        QCOMPARE(window->minimumSize(), QSize(64, 64));
        // Without the Tab focus bit, Tab moves past the list instead of into it.
        QVERIFY(!(window->GridlistMerged->focusPolicy() & Qt::TabFocus));
        if (window != ImportValueWindow::existing())
            return;
        // The test splits the caption row on tabs, then compares six captions starting at index 8,
        // the last three of them blank or the copy marker.
        const QStringList captions = window->GridlistMerged->Cell(8, -1).split(QLatin1Char('\t'));
        QCOMPARE(captions.mid(8, 6), QStringList({"Notes", "Version", "", "", "", "CPY:"}));
    }

    // The undo window lists the snapshots the history holds, newest undo
    // first, then the redo snapshot, and shows the chosen one; it only reads.
    void undoWindowShowsTheHeldSnapshots()
    {
        // The editor lives only inside the braces, so the final checks show what the window keeps
        // once the editor is gone.
        UndoRedoWindow *window = nullptr;
        {
            RecordingEditorHost host;
            ContainerControl1 e(host);
            e.ensureDebugPanel();
            e.open();
            // Each edit takes a snapshot before changing the cell, so undoing the "Snare" edit
            // brings back "Kick".
            const auto edit = [&e](const QString &text) {
                e.TempFileUndoMethod();
                e.document().setCell(0, 0, text);
            };
            edit(QStringLiteral("Kick"));
            edit(QStringLiteral("Snare"));
            e.UndoRecallFromTempfile();
            QCOMPARE(e.valueGrid().Cell(0, 0), QStringLiteral("Kick"));

            e.OpenUndoRedo->click();
            window = UndoRedoWindow::existing();
            QVERIFY(window && window->isVisible());
            // After one undo, the history holds one undo snapshot and the redo one, and the window
            // starts on the undo entry.
            QCOMPARE(popupEntries(window->SnapshotPopup), (QStringList{"Undo 1", "Redo"}));
            QCOMPARE(window->SnapshotPopup->ListIndex(), 0);
            QCOMPARE(window->GridlistMerged->ListCount(), 960);
            // The first undo snapshot was taken before any edit, so its top-left cell is empty.
            QCOMPARE(window->GridlistMerged->Cell(0, 0), QString());
            // Choosing the redo entry shows the "Snare" state that the undo took away.
            window->SnapshotPopup->setListIndex(1);
            QCOMPARE(window->GridlistMerged->Cell(0, 0), QStringLiteral("Snare"));

            // Closing only hides it; the history is as it was.
            QVERIFY(window->close());
            QCOMPARE(UndoRedoWindow::existing(), window);
            QCOMPARE(e.document().history().UndoCurrentLevel(), 1);
            QVERIFY(e.document().history().canRedo());

            // Shown again, it reads the history as it is now.
            e.RedoRecallFromTempfile();
            e.OpenUndoRedo->click();
            QCOMPARE(popupEntries(window->SnapshotPopup), (QStringList{"Undo 1", "Undo 2"}));
            QCOMPARE(window->SnapshotPopup->ListIndex(), 1);
            QCOMPARE(window->GridlistMerged->Cell(0, 0), QString());
        }
        // The editor's history goes with the editor; the view forgets it.
        QVERIFY(!window->history());
        QCOMPARE(window->GridlistMerged->ListCount(), 0);
    }

    // Escape belongs to the program's command that closes the print
    // preview: the panel's button never takes it, shown or hidden.
    void escapeNeverPressesThePrintPreviewButton()
    {
        // The editor is shown and made active so the Escape keys reach it; qWaitForWindowActive
        // fails the test if it never becomes active.
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();
        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        int presses = 0;
        connect(e.ButtonPrintPreviewtemp, &QPushButton::clicked, this, [&presses] { ++presses; });
        // Escape is sent once with the panel hidden, then again after Debug shows it.
        QTest::keyClick(&e, Qt::Key_Escape);
        e.Debug();
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(presses, 0);
        // No host command was called either, so Escape did nothing through the host.
        QVERIFY(host.calls.isEmpty());
    }

    // "PrintPreview" draws the sheet into the preview window after
    // committing the shown patchbay, then shows the window.
    void printPreviewButtonDrawsThenShows()
    {
        // init only sets the folder's path; the print preview test first makes the folder itself.
        QVERIFY(DataFolder::ensure().ok());
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureDebugPanel();
        e.open();
        // The text goes into the shown grid, not the document; the hook below reads the document
        // when drawing starts, so "typed" there proves the commit happens before the draw.
        e.GridList->setCell(0, 0, QStringLiteral("typed"));
        QString committed;
        host.onDrawPrintPreview = [&](ContainerControl1 &editor) {
            committed = editor.document().Cell(0, 0);
        };
        e.Debug();
        // Calls made while opening and showing the panel are dropped, so only the click's calls
        // are compared.
        host.calls.clear();
        QTest::mouseClick(e.ButtonPrintPreviewtemp, Qt::LeftButton);
        QCOMPARE(host.calls, (QStringList{"drawPrintPreview", "showPrintPreview"}));
        QCOMPARE(committed, QStringLiteral("typed"));
    }

    // Debug works without a prior ensureDebugPanel, building the panel on the first call and
    // hiding it on the second.
    void debugTogglesThePanel()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.Debug();
        QVERIFY(e.debugPanelShown());
        e.Debug();
        QVERIFY(!e.debugPanelShown());
    }
};

// QTEST_MAIN supplies main, making the application object and running every test function; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDebugPanelControls)
#include "tst_DebugPanelControls.moc"
