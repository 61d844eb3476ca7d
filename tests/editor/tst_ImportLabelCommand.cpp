/*
 * Drives the editor's ImportLabel command with label files written into the test's data folder.
 * Scripted file dialogs supply the paths, and scripted message boxes record the texts shown and
 * give the answers. A good file fills the import grid and asks the host to show the import dialog,
 * counted as "showImportLabel", without touching the project grid, its history or its spacing
 * fields. Refused names and damaged contents show one message and leave both grids as they were. A
 * 49- or 99-line file is expected to go through an unsaved-changes question or a conversion prompt
 * instead of the import dialog.
 */
#include "OpenedEditorTest.h"
#include "core/HandedOverFile.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/FileDialogs.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// These texts are compared verbatim with what the message boxes record, so the editor's wording
// must match them character for character.
const QString CorruptFile = QStringLiteral(
    "The file you are trying to open is either corrupt or not a valid label file.\n"
    "This can happen if you try to open version 1 files.  \n\n"
    "Please try openiong a valid label file.\nWe apologize for the inconvenience.");
const QString NotALabelFile = QStringLiteral("This is not an Ombix Label File.\n Please try opening another file.");
const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");
const QString OlderWarning = QStringLiteral(
    "This is an older file format. You MUST Save this to a new file.  You CANNOT open up veriosn 3 files in any "
    "older versions of this software\nYou may lose some formatting during the conversion process.");

// Pads start with commas until it holds the requested number of them. For example, fields("Kick")
// is "Kick" plus 48 commas, which makes 49 fields, and fields(QString(), 47) is a line one field
// short.
QString fields(const QString &start, int commas = 48)
{
    return start + QString(commas - start.count(QLatin1Char(',')), QLatin1Char(','));
}

// A file of the given number of lines; patchbay 2 holds "Kick" and a font
// where the file reaches it.
QByteArray labelFile(int lineCount)
{
    QStringList lines(lineCount, fields(QString()));
    if (lineCount > 59) {
        lines[50] = fields(QStringLiteral("Kick"));
        lines[59] = fields(QStringLiteral("7,7,48,10,Arial,10,Other,,,3.5"));
    }
    if (lineCount > 13)
        lines[13] = fields(QStringLiteral("7,7,48,10,Arial,10,Legacy,,,"));
    // The trailing newline makes every file end in exactly one newline; the shortLast row's chop
    // arithmetic relies on that.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

class TestImportLabelCommand : public OpenedEditorTest {
    Q_OBJECT
private:
    ContainerControl1 &editor() { return *m_editor; }

    // Imports the file of that name with these bytes; the message texts.
    QStringList import(const QString &name, const QByteArray &bytes, MessageBoxScript &boxes)
    {
        // The file is written first and its path queued as the dialog's answer. The result is
        // whatever texts the caller's boxes script holds once ImportLabel returns.
        TestFiles::writeFile(filePath(name), bytes);
        FileDialogScript dialogs;
        dialogs.queuePath(filePath(name));
        editor().ImportLabel();
        return boxes.texts();
    }

private slots:
    void init()
    {
        openEditor();
        // take() runs in both init and cleanup to clear any handed-over file, so a path left by
        // one test cannot make another skip its dialog.
        HandedOverFile::take();
    }
    void cleanup()
    {
        closeEditor();
        HandedOverFile::take();
    }

    void aGoodFileFillsTheImportGridAndShowsTheDialog()
    {
        ContainerControl1 &e = editor();
        // These snapshots are taken before the import so the test can check that the project grid
        // and the three spacing fields come back unchanged.
        const ValueGrid before = e.valueGrid();
        const QStringList spacing{e.TextFieldHeight->text(), e.TextFieldPoints->text(), e.TextFieldGaps->text()};
        MessageBoxScript boxes;
        QVERIFY(import(QStringLiteral("other.lbl"), labelFile(960), boxes).isEmpty());
        QCOMPARE(m_host->count(QStringLiteral("showImportLabel")), 1);
        QCOMPARE(e.importGrid().Cell(50, 0), QStringLiteral("Kick"));
        QCOMPARE(e.filename, filePath(QStringLiteral("other.lbl")));
        // Reading changes nothing of the project, its layout or its state.
        QVERIFY(e.valueGrid() == before);
        QVERIFY(!e.FileIsDirty());
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
        QCOMPARE((QStringList{e.TextFieldHeight->text(), e.TextFieldPoints->text(), e.TextFieldGaps->text()}),
                 spacing);

        // A shorter file replaces the whole import grid.
        QVERIFY(import(QStringLiteral("short.lbl"), labelFile(100), boxes).isEmpty());
        QCOMPARE(e.importGrid().Cell(50, 0), QStringLiteral("Kick"));
        QVERIFY(import(QStringLiteral("blank.lbl"), (QStringList(120, fields(QString())).join('\n')).toUtf8(), boxes)
                    .isEmpty());
        QCOMPARE(e.importGrid().Cell(50, 0), QString());
        QCOMPARE(e.importGrid().Cell(59, PatchbayBlock::Font), QString());
    }

    void refusedAndDamagedFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        // Replaces the "Legacy" line with a line of 47 commas, 48 fields, one short of a full
        // line.
        QByteArray shortLine = labelFile(60);
        shortLine.replace(fields(QStringLiteral("7,7,48,10,Arial,10,Legacy,,,")).toUtf8(),
                          fields(QString(), 47).toUtf8());
        // chop(2) removes the final newline and one comma, and chop(48 - 47) removes one more. The
        // last line ends with 46 commas, 47 fields, two short of 49, before the newline is
        // restored.
        QByteArray shortLast = labelFile(960);
        shortLast.chop(2);
        shortLast.chop(fields(QString()).size() - 47);
        shortLast.append('\n');
        // The three names are refused whatever their contents, in either letter case. The other
        // rows fail on content: an empty file, 48 or 961 lines, a short line, or raw bytes.
        QTest::newRow("Config.dat") << "Config.dat" << labelFile(960) << NotALabelFile;
        QTest::newRow("CONFIG.DAT") << "CONFIG.DAT" << labelFile(960) << NotALabelFile;
        QTest::newRow("user.bay") << "USER.bay" << labelFile(960) << NotALabelFile;
        QTest::newRow("empty") << "empty.lbl" << QByteArray() << CorruptFile;
        QTest::newRow("48 lines") << "48.lbl" << labelFile(48) << CorruptFile;
        QTest::newRow("961 lines") << "961.lbl" << labelFile(961) << CorruptFile;
        QTest::newRow("60 lines, a short line 12") << "60.lbl" << shortLine << CorruptFile;
        QTest::newRow("a short last line") << "960.lbl" << shortLast << CorruptFile;
        QTest::newRow("binary") << "binary.lbl" << QByteArray("\x00\x01\x02\xff\xfe", 5) << CorruptFile;
    }

    void refusedAndDamagedFilesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        ContainerControl1 &e = editor();
        // Typing a client name and committing makes the project dirty first, so the test can tell
        // that a refused file leaves the dirty flag as it was.
        typeClientName(QStringLiteral("Mine"));
        e.CommitPatchbay();
        const ValueGrid before = e.valueGrid();
        MessageBoxScript boxes;
        import(QStringLiteral("good.lbl"), labelFile(960), boxes);
        // A good import runs first and shows the dialog once. The bad file must then leave the
        // import grid, the list's column count and that single dialog count unchanged.
        const ValueGrid imported = e.importGrid();
        const int columns = e.GridList->ColumnCount();
        QFETCH(QString, message);
        QCOMPARE(import(name, bytes, boxes), QStringList{message});
        QVERIFY(e.valueGrid() == before);
        QVERIFY(e.importGrid() == imported);
        QCOMPARE(e.GridList->ColumnCount(), columns);
        QVERIFY(e.FileIsDirty());
        QCOMPARE(m_host->count(QStringLiteral("showImportLabel")), 1);
    }

    // The next dialog opens where a file was last read for an import; a
    // damaged one leaves it where it was.
    void onlyAReadFileMovesTheDialogsFolder()
    {
        MessageBoxScript boxes;
        import(QStringLiteral("good.lbl"), labelFile(960), boxes);
        // The start folder follows the last file read successfully. The empty file in elsewhere is
        // rejected and leaves it, while the good file there moves it.
        QCOMPARE(FileDialogs::startFolder(), m_files->path());
        QVERIFY(QDir(m_files->path()).mkdir(QStringLiteral("elsewhere")));
        QCOMPARE(import(QStringLiteral("elsewhere/empty.lbl"), QByteArray(), boxes), QStringList{CorruptFile});
        QCOMPARE(FileDialogs::startFolder(), m_files->path());
        import(QStringLiteral("elsewhere/good.lbl"), labelFile(960), boxes);
        QCOMPARE(FileDialogs::startFolder(), filePath(QStringLiteral("elsewhere")));
    }

    void anUnreadableFileIsTold()
    {
        MessageBoxScript boxes;
        FileDialogScript dialogs;
        // The queued path is never written, so opening it fails and the only message is the
        // could-not-be-opened text.
        dialogs.queuePath(filePath(QStringLiteral("missing.lbl")));
        editor().ImportLabel();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("The file could not be opened.")});
    }

    void aHandedOverFileNeedsNoDialog()
    {
        TestFiles::writeFile(filePath(QStringLiteral("handed.lbl")), labelFile(960));
        // With a path handed over, ImportLabel reads it without a dialog request, shows the import
        // dialog, and is expected to leave the handed-over path empty.
        HandedOverFile::FileItem() = filePath(QStringLiteral("handed.lbl"));
        FileDialogScript dialogs;
        editor().ImportLabel();
        QVERIFY(dialogs.requests().isEmpty());
        QCOMPARE(m_host->count(QStringLiteral("showImportLabel")), 1);
        QVERIFY(HandedOverFile::FileItem().isEmpty());
    }

    void anOlderFileAsksFirstAndCancelKeepsTheProject()
    {
        ContainerControl1 &e = editor();
        typeClientName(QStringLiteral("Mine"));
        e.CommitPatchbay();
        const ValueGrid before = e.valueGrid();
        MessageBoxScript boxes;
        // A 49-line file on a dirty project raises the unsaved-changes question. The scripted
        // cancel answers it, which leaves the grid, the dirty flag and the dialog count as they
        // were.
        boxes.queueAnswer(MessageBoxService::CancelCode);
        QCOMPARE(import(QStringLiteral("old.lbl"), labelFile(49), boxes), QStringList{UnsavedQuestion});
        QVERIFY(e.valueGrid() == before);
        QVERIFY(e.FileIsDirty());
        QCOMPARE(m_host->count(QStringLiteral("showImportLabel")), 0);
    }

    void anOlderFileIsConvertedAndOpened()
    {
        ContainerControl1 &e = editor();
        MessageBoxScript boxes;
        FileDialogScript dialogs;
        TestFiles::writeFile(filePath(QStringLiteral("old.lbl")), labelFile(99));
        // The first path answers the open dialog. The second names the file the conversion goes
        // to, which is expected afterwards in TheFile.
        dialogs.queuePath(filePath(QStringLiteral("old.lbl")));
        dialogs.queuePath(filePath(QStringLiteral("converted.lbl")));
        e.ImportLabel();
        QCOMPARE(boxes.texts().constFirst(), OlderWarning);
        // The converted file opens as the project rather than in the import grid: its "Legacy"
        // text appears as row 9's client name, and the import dialog is never shown.
        QCOMPARE(e.valueGrid().Cell(9, PatchbayBlock::ClientName), QStringLiteral("Legacy"));
        QCOMPARE(e.TheFile, filePath(QStringLiteral("converted.lbl")));
        QCOMPARE(m_host->count(QStringLiteral("showImportLabel")), 0);
    }

    void theImportEntryOfThePopUpRunsOnceItsSignalIsOver()
    {
        ContainerControl1 &e = editor();
        TestFiles::writeFile(filePath(QStringLiteral("other.lbl")), labelFile(960));
        FileDialogScript dialogs;
        dialogs.queuePath(filePath(QStringLiteral("other.lbl")));
        // Choosing row 20 of the inventory combo is expected to put its index back to the
        // displayed bay. The import is expected to run through a posted event, so no dialog is
        // requested until posted events are sent.
        e.PatchbayInventoryCombo->chooseRow(20);
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), e.CurrentDisplayedBay);
        QCOMPARE(dialogs.requests().size(), 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(m_host->count(QStringLiteral("showImportLabel")), 1);
    }
};

QTEST_MAIN(TestImportLabelCommand)
#include "tst_ImportLabelCommand.moc"
