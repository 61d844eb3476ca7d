/*
 * Exercises the editor's open commands by writing label files built from `currentFile` and
 * `olderFile` into the test folder, then driving `OpeningFiles` or `OpeningFilesFromRecentList`.
 * `MessageBoxScript` and `FileDialogScript` objects queue the answers for the boxes and dialogs
 * raised while they live, and record what was asked. After each command a test checks the box
 * texts in order, the value grid, `TheFile`, the window title, the dirty flag, the recent list and
 * the bytes left on disk. `init` and `cleanup` open and close the editor and take away any
 * handed-over file, so no test starts with one pending.
 */
#include "OpenedEditorTest.h"
#include "core/HandedOverFile.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/RecentFilesList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/FileDialogs.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Expected message-box texts; tests compare `boxes.texts()` against lists of these in the order
// the open path shows them.
const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");
const QString CorruptFile = QStringLiteral(
    "The file you are trying to open is either corrupt or not a valid label file.\n"
    "This can happen if you try to open version 1 files.  \n\n"
    "Please try openiong a valid label file.\nWe apologize for the inconvenience.");
const QString OlderWarning = QStringLiteral(
    "This is an older file format. You MUST Save this to a new file.  You CANNOT open up veriosn 3 files in any "
    "older versions of this software\nYou may lose some formatting during the conversion process.");
const QString UpgradeQuestion = QStringLiteral(
    "The file you are opening needs to be updated to Version 3.5.\n"
    "Once you do this you will not be able to open the file properly in previous versions.\n"
    "Click OK to automatically update this file  ");
const QString ConvertedNotice =
    QStringLiteral("The file has been converted to Version 3.  Please save this as a new file.");
const QString NotALabelFile = QStringLiteral("This is not an Ombix Label File.\n Please try opening another file.");
const QString RecentNotFound = QStringLiteral("The file you selected cannot be found.  It may have moved.");

// Returns an empty array when the file can't be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On a failed open or short write the QTest macros fail the test and return from this helper only.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Pads a line with commas up to 48 commas, that is 49 fields: "Kick,Snare" has one comma, so 47
// are appended; an empty start gets all 48.
QString fields(const QString &start)
{
    return start + QString(48 - start.count(QLatin1Char(',')), QLatin1Char(','));
}

// A current-format file: label text "Kick" over a merged pair ("1", the span
// of files before 3.5), the given version cell, 960 lines.
QByteArray currentFile(const QString &version)
{
    // Lines used: 0 holds the label texts, 4 the merge span and 9 the settings row, whose field 6
    // is the client name and field 9 the version cell read back by `Cell(9, 9)`.
    QStringList lines(960, fields(QString()));
    lines[0] = fields(QStringLiteral("Kick,Snare"));
    lines[4] = fields(QStringLiteral("1"));
    // The settings prefix has nine commas and the version none, so `fields` adds 39 more whatever
    // the version string is.
    lines[9] = fields(QStringLiteral("7,7,48,10,Arial,10,Old Client,,,") + version);
    // Every line, the last included, ends in a newline.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// An older file of one patchbay: lines 1-4 texts, 5-8 unused, 9 on merges
// and settings (line 14 is the settings row).
QByteArray olderFile()
{
    // 49 lines, each 49 empty fields unless overwritten below.
    QStringList lines(49, fields(QString()));
    lines[0] = fields(QStringLiteral("Old Kick"));
    // This line alone is left with no commas at all.
    lines[4] = QString();
    lines[8] = fields(QStringLiteral("1"));
    lines[13] = fields(QStringLiteral("7,7,48,10,Arial,10,Legacy,,,"));
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

class TestOpenCommands : public OpenedEditorTest {
    Q_OBJECT
private:
    // The queued path answers the one open dialog; the script is destroyed when the call returns.
    void open(const QString &path)
    {
        FileDialogScript dialogs;
        dialogs.queuePath(path);
        m_editor->OpeningFiles();
    }

    // A changed project with a file of its own, its grid as it stands.
    ValueGrid dirtyProject()
    {
        // Sets up a dirty project: `mine.lbl` is written and opened under a box script with no
        // answers queued, then the client name is typed and committed.
        writeFile(filePath(QStringLiteral("mine.lbl")), currentFile(QStringLiteral("3.5")));
        {
            MessageBoxScript boxes;
            open(filePath(QStringLiteral("mine.lbl")));
        }
        typeClientName(QStringLiteral("Changed"));
        m_editor->CommitPatchbay();
        // The grid as it stands after the commit, for later equality checks against what an
        // aborted open leaves.
        return m_editor->valueGrid();
    }

private slots:
    void init()
    {
        openEditor();
        // Takes away any handed-over file; while one is set, `OpeningFiles` opens it with no
        // dialog (see `cancelDropsTheHandedOverFile`).
        HandedOverFile::take();
    }

    void cleanup()
    {
        closeEditor();
        HandedOverFile::take();
    }

    // A project saved by the program opens identical and saves back
    // byte-identical; nothing of the project open before stays.
    void saveThenOpenRoundTrip()
    {
        ContainerControl1 &e = *m_editor;
        const QString saved = filePath(QStringLiteral("studio.lbl"));
        // Notes differ on patchbays 1 and 3, and patchbay 3's end in a newline, so the check below
        // proves notes are stored per patchbay and kept exactly.
        typeClientName(QStringLiteral("Big Room"));
        e.TextPatchbayNotes->setPlainText(QStringLiteral("first\nsecond"));
        switchTo(3);
        e.TextPatchbayNotes->setPlainText(QStringLiteral("three\nlines\n"));
        switchTo(1);
        {
            FileDialogScript dialogs;
            dialogs.queuePath(saved);
            e.SavingFiles();
        }
        // Kept to compare with the Save As at the end, which must write the same bytes.
        const QByteArray bytes = readAll(saved);

        // Another project in between, with a text on patchbay 2 that the
        // opened file does not have.
        e.NewFile();
        switchTo(2);
        // Patchbays take 50 grid rows each, so row 0 of patchbay 2 is grid row 50, as the next
        // check confirms.
        e.GridList->setCell(0, 5, QStringLiteral("stale"));
        e.CommitPatchbay();
        QCOMPARE(e.valueGrid().Cell(50, 5), QStringLiteral("stale"));

        MessageBoxScript boxes;
        // "No" to saving lets the open go on without writing the new project.
        boxes.queueAnswer(MessageBoxService::NoCode);
        open(saved);
        QCOMPARE(boxes.texts(), QStringList{UnsavedQuestion});
        QCOMPARE(e.TheFile, saved);
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl"));
        QCOMPARE(e.FileIsDirty(), 0);
        QVERIFY(!e.document().isDirty());
        QCOMPARE(e.CurrentBay, 1);
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        QVERIFY(!e.ToolbuttonRedo->isEnabled());
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Big Room"));
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("first\nsecond"));
        // The stale cell is gone: the opened file replaced the whole grid, not just the rows it
        // holds.
        QCOMPARE(e.valueGrid().Cell(50, 5), QString());
        // The recent list stores paths with native separators.
        QCOMPARE(e.recentFiles().entries().value(0), QDir::toNativeSeparators(saved));
        switchTo(3);
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("three\nlines\n"));
        switchTo(1);

        const QString again = filePath(QStringLiteral("again.lbl"));
        FileDialogScript dialogs;
        dialogs.queuePath(again);
        e.SavingAsFiles();
        QCOMPARE(readAll(again), bytes);
    }

    // Each corrupt file shows its message (an older one after the warning)
    // and keeps the open project as it stood, unsaved changes and all,
    // though "No" was answered to saving them: nothing replaced it.
    void corruptFileKeepsTheProject_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        // `QByteArray::replace` changes every occurrence, and every line ends in four commas, so
        // each line loses one comma and has 48 fields.
        QTest::newRow("48 fields") << currentFile(QStringLiteral("3.5")).replace(",,,,\n", ",,,\n")
                                   << QStringList{UnsavedQuestion, CorruptFile};
        // A 961st line of 49 empty fields after the 960 of a valid file.
        QTest::newRow("961 lines") << currentFile(QStringLiteral("3.5")) + QByteArray(49, ',') + "\n"
                                   << QStringList{UnsavedQuestion, CorruptFile};
        // An empty file is first taken for an older format, so the older-file warning comes before
        // the corrupt-file message.
        QTest::newRow("empty") << QByteArray() << QStringList{UnsavedQuestion, OlderWarning, CorruptFile};
        // `lastIndexOf('\n', -2)` skips the final newline and finds the one before the last line;
        // `left` keeps through it, leaving 48 of the 49 lines.
        QTest::newRow("48 lines") << olderFile().left(olderFile().lastIndexOf('\n', -2) + 1)
                                  << QStringList{UnsavedQuestion, OlderWarning, CorruptFile};
    }

    void corruptFileKeepsTheProject()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        ContainerControl1 &e = *m_editor;
        const ValueGrid before = dirtyProject();
        // Column count before the attempt, to show the strip was not rebuilt for the bad file.
        const int columns = e.GridList->ColumnCount();
        const QString path = filePath(QStringLiteral("bad.lbl"));
        writeFile(path, bytes);

        MessageBoxScript boxes;
        boxes.queueAnswer(MessageBoxService::NoCode);
        open(path);
        QCOMPARE(boxes.texts(), messages);
        // After answering "No", the grid is still exactly the changed one; nothing of the bad file
        // was taken in.
        QVERIFY(e.valueGrid() == before);
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Changed"));
        QCOMPARE(e.GridList->ColumnCount(), columns);
        QCOMPARE(e.TheFile, filePath(QStringLiteral("mine.lbl")));
        QCOMPARE(e.FileIsDirty(), 1);
        QCOMPARE(e.windowTitle(), QStringLiteral("mine.lbl *unsaved changes"));
        // Neither the bad file nor the project's own file is written.
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(readAll(filePath(QStringLiteral("mine.lbl"))), currentFile(QStringLiteral("3.5")));
    }

    // A stop before the read leaves the project as it was; after "No" the
    // dirty flag comes back, after Cancel the handed-over file is dropped.
    void stopBeforeReadingChangesNothing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dialogPath"); // "" cancels the dialog
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("cancel to the question") << int(MessageBoxService::CancelCode) << QString()
                                                << QStringList{UnsavedQuestion};
        QTest::newRow("no, dialog cancelled") << int(MessageBoxService::NoCode) << QString()
                                              << QStringList{UnsavedQuestion};
        // `USER.BAY` is written with valid content below, yet is refused as not a label file, so
        // the refusal here comes from the name alone.
        QTest::newRow("no, reserved name") << int(MessageBoxService::NoCode) << QStringLiteral("USER.BAY")
                                           << QStringList{UnsavedQuestion, NotALabelFile};
        QTest::newRow("no, missing file") << int(MessageBoxService::NoCode) << QStringLiteral("gone.lbl")
                                          << QStringList{UnsavedQuestion,
                                                         QStringLiteral("The file could not be opened.")};
    }

    void stopBeforeReadingChangesNothing()
    {
        QFETCH(int, answer);
        QFETCH(QString, dialogPath);
        QFETCH(QStringList, messages);
        ContainerControl1 &e = *m_editor;
        const ValueGrid before = dirtyProject();
        // Only the reserved-name row needs a file on disk; the missing-file row must not have one.
        if (dialogPath == QLatin1String("USER.BAY"))
            writeFile(filePath(dialogPath), currentFile(QStringLiteral("3.5")));

        MessageBoxScript boxes;
        boxes.queueAnswer(answer);
        FileDialogScript dialogs;
        if (dialogPath.isEmpty())
            dialogs.queueCancel();
        else
            dialogs.queuePath(filePath(dialogPath));
        e.OpeningFiles();
        QCOMPARE(boxes.texts(), messages);
        // Cancel to the question stops before any dialog; every other row asks for exactly one.
        QCOMPARE(dialogs.requests().size(), answer == MessageBoxService::CancelCode ? 0 : 1);
        QVERIFY(e.valueGrid() == before);
        QCOMPARE(e.TheFile, filePath(QStringLiteral("mine.lbl")));
        QCOMPARE(e.FileIsDirty(), 1);
        // The document's own dirty state, not only the flag and the title, survives the stop.
        QVERIFY(e.document().isDirty());
        QCOMPARE(e.windowTitle(), QStringLiteral("mine.lbl *unsaved changes"));
    }

    // The next dialog opens in the folder of the last file opened: a file
    // that is refused, missing or damaged leaves it where it was.
    void onlyAnOpenedFileMovesTheDialogsFolder_data()
    {
        QTest::addColumn<QString>("name");
        // The sentinel lets an empty array stand for a damaged file while "none" means no file is
        // written.
        QTest::addColumn<QByteArray>("bytes"); // "none" writes no file
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << "other.lbl" << currentFile(QStringLiteral("3.5")) << true;
        QTest::newRow("missing") << "gone.lbl" << QByteArray("none") << false;
        // An empty file takes the corrupt-file path, as in `corruptFileKeepsTheProject`.
        QTest::newRow("damaged") << "bad.lbl" << QByteArray() << false;
        // Valid content under a refused name.
        QTest::newRow("reserved name") << "Config.dat" << currentFile(QStringLiteral("3.5")) << false;
    }
    void onlyAnOpenedFileMovesTheDialogsFolder()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opened);
        // No answers are queued: both opens happen on a clean project, so no unsaved-changes
        // question is expected.
        MessageBoxScript boxes;
        writeFile(filePath(QStringLiteral("mine.lbl")), currentFile(QStringLiteral("3.5")));
        open(filePath(QStringLiteral("mine.lbl")));
        // After the first open the dialog's start folder is the test folder itself.
        QCOMPARE(FileDialogs::startFolder(), m_files->path());

        QVERIFY(QDir(m_files->path()).mkdir(QStringLiteral("elsewhere")));
        const QString path = filePath(QStringLiteral("elsewhere/") + name);
        if (bytes != "none")
            writeFile(path, bytes);
        open(path);
        QCOMPARE(m_editor->TheFile, opened ? path : filePath(QStringLiteral("mine.lbl")));
        // Only a successful open moves the start folder into `elsewhere`.
        QCOMPARE(FileDialogs::startFolder(), opened ? filePath(QStringLiteral("elsewhere")) : m_files->path());
    }

    void cancelDropsTheHandedOverFile()
    {
        ContainerControl1 &e = *m_editor;
        dirtyProject();
        // `FileItem()` is assignable, which sets the handed-over file.
        HandedOverFile::FileItem() = filePath(QStringLiteral("mine.lbl"));
        MessageBoxScript boxes;
        boxes.queueAnswer(MessageBoxService::CancelCode);
        e.OpeningFiles();
        // Cancel to the question also empties the handed-over file, so it is not opened later.
        QVERIFY(HandedOverFile::FileItem().isEmpty());

        // With a clean project a handed-over file opens with no question and
        // no dialog.
        e.document().markClean();
        HandedOverFile::FileItem() = filePath(QStringLiteral("mine.lbl"));
        FileDialogScript dialogs;
        e.OpeningFiles();
        QCOMPARE(dialogs.requests().size(), 0);
        // The box script has lived through both calls, so this single text is still the one from
        // the first call.
        QCOMPARE(boxes.texts(), QStringList{UnsavedQuestion});
        // "Old Client" is the name that `currentFile` puts in the settings row, proving the
        // handed-over file was read.
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Old Client"));
    }

    // The upgrade is offered for a version cell other than "3.5", through
    // Open and through the recent-files list alike; OK turns the merge span
    // "1" into "2", Cancel keeps it, and either way the project opens clean.
    void versionTest_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("fromRecentList");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("span");
        // An answer of 0 means no box is expected and none is queued.
        QTest::newRow("3.5, open") << "3.5" << false << 0 << "1";
        QTest::newRow("3.5, recent") << "3.5" << true << 0 << "1";
        QTest::newRow("3.0, open, ok") << "3.0" << false << int(MessageBoxService::OkCode) << "2";
        QTest::newRow("3.0, open, cancel") << "3.0" << false << int(MessageBoxService::CancelCode) << "1";
        QTest::newRow("empty, recent, ok") << "" << true << int(MessageBoxService::OkCode) << "2";
    }

    void versionTest()
    {
        QFETCH(QString, version);
        QFETCH(bool, fromRecentList);
        QFETCH(int, answer);
        QFETCH(QString, span);
        ContainerControl1 &e = *m_editor;
        const QString path = filePath(QStringLiteral("old.lbl"));
        writeFile(path, currentFile(version));

        MessageBoxScript boxes;
        if (answer)
            boxes.queueAnswer(answer);
        if (fromRecentList) {
            // Set the way the recent list stores paths, with native separators.
            e.RecentFileClicked = QDir::toNativeSeparators(path);
            e.OpeningFilesFromRecentList();
        } else {
            open(path);
        }
        QCOMPARE(boxes.texts(), answer ? QStringList{UpgradeQuestion} : QStringList());
        QCOMPARE(e.valueGrid().Cell(4, 0), span);
        // The version cell reads back as it was in the file, even after the upgrade.
        QCOMPARE(e.valueGrid().Cell(9, 9), version);
        QCOMPARE(e.FileIsDirty(), 0);
        QCOMPARE(e.windowTitle(), QStringLiteral("old.lbl"));
        // The upgrade changes only what is in memory; the file on disk is left as written.
        QCOMPARE(readAll(path), currentFile(version));
    }

    // An older file: the warning, the upgrade question, the notice and the
    // save dialog in that order; the saved file carries the upgraded spans.
    void olderFileSequence_data()
    {
        QTest::addColumn<bool>("saveIt");
        QTest::newRow("saved") << true;
        QTest::newRow("save cancelled") << false;
    }

    void olderFileSequence()
    {
        QFETCH(bool, saveIt);
        ContainerControl1 &e = *m_editor;
        const QString path = filePath(QStringLiteral("v2.lbl"));
        const QString converted = filePath(QStringLiteral("v3.lbl"));
        writeFile(path, olderFile());

        MessageBoxScript boxes;
        // Two queued answers cover the warning and the upgrade question; the converted notice is
        // shown with no queued answer.
        boxes.queueAnswer(MessageBoxService::OkCode); // warning
        boxes.queueAnswer(MessageBoxService::OkCode); // upgrade
        QStringList seenAtDialogs;
        // `setAnswerSource` returns the source it replaced, which is put back right after the
        // command.
        const FileDialogs::AnswerSource previous =
            FileDialogs::setAnswerSource([&](const FileDialogs::Request &request) {
                // Records how many boxes had been shown when each dialog was asked: 0 at the open
                // dialog and 3 at the save dialog, so the save comes after all three boxes.
                seenAtDialogs << QString::number(boxes.texts().size());
                if (request.kind == FileDialogs::Kind::Open)
                    return path;
                // An empty path cancels the save dialog.
                return saveIt ? converted : QString();
            });
        e.OpeningFiles();
        FileDialogs::setAnswerSource(previous);

        QCOMPARE(boxes.texts(), (QStringList{OlderWarning, UpgradeQuestion, ConvertedNotice}));
        QCOMPARE(seenAtDialogs, (QStringList{QStringLiteral("0"), QStringLiteral("3")}));
        QCOMPARE(e.valueGrid().Cell(0, 0), QStringLiteral("Old Kick"));
        QCOMPARE(e.valueGrid().Cell(4, 0), QStringLiteral("2"));
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Legacy"));
        // `ConvertedFile` is back to 0 whether or not the save went through.
        QCOMPARE(e.ConvertedFile, 0);
        QCOMPARE(readAll(path), olderFile());
        if (saveIt) {
            QCOMPARE(e.TheFile, converted);
            QCOMPARE(e.windowTitle(), QStringLiteral("v3.lbl"));
            QCOMPARE(e.FileIsDirty(), 0);
            const QList<QByteArray> lines = readAll(converted).split('\n');
            QVERIFY(lines.at(4).startsWith("2,"));
            // The saved settings row carries version 3.5 in field 9, the cell that was empty in
            // the older file.
            QVERIFY(lines.at(9).startsWith("7,7,48,10,Arial,10,Legacy,,,3.5,"));
        } else {
            QVERIFY(e.TheFile.isEmpty());
            // With the save cancelled the project has no file name, so the title shows the
            // untitled form.
            QCOMPARE(e.windowTitle(), QStringLiteral("Ombix *unsaved changes"));
            QCOMPARE(e.FileIsDirty(), 1);
            QVERIFY(e.document().isDirty());
            QVERIFY(!QFile::exists(converted));
        }
    }

    void vanishedRecentPathKeepsTheRow()
    {
        ContainerControl1 &e = *m_editor;
        const QString path = filePath(QStringLiteral("mine.lbl"));
        writeFile(path, currentFile(QStringLiteral("3.5")));
        {
            MessageBoxScript boxes;
            open(path);
        }
        // Entries after the open, to prove the failed recent click leaves them untouched.
        const QStringList recent = e.recentFiles().entries();
        QVERIFY(QFile::remove(path));
        MessageBoxScript boxes;
        e.RecentFileClicked = QDir::toNativeSeparators(path);
        e.OpeningFilesFromRecentList();
        QCOMPARE(boxes.texts(), QStringList{RecentNotFound});
        // The row for the vanished path stays in the list, and `TheFile` still names it.
        QCOMPARE(e.recentFiles().entries(), recent);
        QCOMPARE(e.TheFile, path);
    }
};

// `QTEST_MAIN` creates the application and runs each private slot; the moc include is needed
// because the `Q_OBJECT` class is defined in this file.
QTEST_MAIN(TestOpenCommands)
#include "tst_OpenCommands.moc"
