#include "CurrentCellProbe.h"
#include "OpenedEditorTest.h"
#include "core/FileWriter.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/RecentFilesList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/FileDialogs.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"
#include "support/ScratchFileSystem.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

using ListboxModule::ListboxMergable;

namespace {

const QString CouldNotCreate = QStringLiteral("The file could not be created!");
const QString ReservedName = QStringLiteral("the name is kept for the program's own file");
const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");

// The system's words for an errno value.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

// A failed save's message: the file and why it could not be written.
QString couldNotCreate(const QString &path, const QString &reason)
{
    return CouldNotCreate + QLatin1Char('\n') + path + QStringLiteral(": ") + reason;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The label file of a fresh project, as Save writes it.
QByteArray freshProjectFile()
{
    const QString empty(49, QLatin1Char(','));
    QStringList lines;
    for (int row = 0; row < 960; ++row)
        lines << empty;
    lines[8] = QStringLiteral("Height,Width,Points,Group Spacing,Font,Point,Name,PB#,Notes,Version,AlignTop,"
                              "AllignBot,,CPY:,R0/1,Rows,Col,Strt,Grid") +
               QString(31, QLatin1Char(','));
    lines[9] = QStringLiteral("7,7,48,10,Arial,10,,,,3.5") + QString(40, QLatin1Char(','));
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

// Each test gets a freshly opened editor over its own data folder and a
// folder for the files it saves.
class TestDocumentCommands : public OpenedEditorTest {
    Q_OBJECT
private:
    // Saves the untitled project to path through the scripted dialog.
    void saveAs(const QString &path)
    {
        FileDialogScript dialogs;
        dialogs.queuePath(path);
        m_editor->SavingFiles();
        QCOMPARE(dialogs.requests().size(), 1);
    }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void titleFollowsStartEditSaveSwitchAndUndo()
    {
        ContainerControl1 &e = *m_editor;
        QCOMPARE(e.windowTitle(), QStringLiteral("Ombix Version 3.5"));
        QCOMPARE(e.FileIsDirty(), 0);

        typeClientName(QStringLiteral("Big Room"));
        QCOMPARE(e.windowTitle(), QStringLiteral("Ombix *unsaved changes"));
        QCOMPARE(e.FileIsDirty(), 1);

        saveAs(filePath(QStringLiteral("studio.lbl")));
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl"));
        QCOMPARE(e.FileIsDirty(), 0);
        QVERIFY(!e.document().isDirty());

        typeClientName(QStringLiteral("Small Room"));
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl *unsaved changes"));

        // Save with a file asks nothing.
        {
            FileDialogScript dialogs;
            e.SavingFiles();
            QVERIFY(dialogs.requests().isEmpty());
        }
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl"));

        // Showing another patchbay marks a clean project dirty.
        switchTo(3);
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl *unsaved changes"));
        QCOMPARE(e.FileIsDirty(), 1);

        e.SavingFiles();
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl"));
        e.TempFileUndoMethod();
        e.document().setCell(block(3), 0, QStringLiteral("Kick"));
        e.UndoRecallFromTempfile();
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl *unsaved changes"));
        QCOMPARE(e.valueGrid().Cell(block(3), 0), QString());
    }

    void beforeClosing_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo"); // "" cancels the dialog
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("messages"); // CouldNotCreate stands for the message with the reason
        QTest::addColumn<QString>("reason");      // why the save failed

        const int yes = MessageBoxService::YesCode, no = MessageBoxService::NoCode,
                  cancel = MessageBoxService::CancelCode;
        for (bool dirty : {false, true}) {
            const char *state = dirty ? "dirty" : "clean";
            const QStringList asked = dirty ? QStringList{UnsavedQuestion} : QStringList();
            QTest::addRow("%s, Yes and saved", state)
                << dirty << yes << "saved.lbl" << false << dirty << asked << QString();
            QTest::addRow("%s, Yes and dialog cancelled", state)
                << dirty << yes << "" << dirty << false << asked << QString();
            QTest::addRow("%s, Yes and save failed", state)
                << dirty << yes << "blocker/sub/saved.lbl" << dirty << false
                << (dirty ? QStringList{UnsavedQuestion, CouldNotCreate} : QStringList()) << systemReason(ENOTDIR);
            QTest::addRow("%s, Yes and a reserved name", state)
                << dirty << yes << "CONFIG.DAT" << dirty << false
                << (dirty ? QStringList{UnsavedQuestion, CouldNotCreate} : QStringList()) << ReservedName;
            QTest::addRow("%s, No", state) << dirty << no << "" << false << false << asked << QString();
            QTest::addRow("%s, Cancel", state) << dirty << cancel << "" << dirty << false << asked << QString();
        }
    }

    void beforeClosing()
    {
        QFETCH(bool, dirty);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, cancelled);
        QFETCH(bool, saved);
        QFETCH(QStringList, messages);
        QFETCH(QString, reason);
        messages.replaceInStrings(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(CouldNotCreate) +
                                                     QStringLiteral("$")),
                                  couldNotCreate(filePath(saveTo), reason));
        ContainerControl1 &e = *m_editor;
        QFile blocker(filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        if (dirty)
            typeClientName(QStringLiteral("Big Room"));

        MessageBoxScript boxes;
        FileDialogScript dialogs;
        boxes.queueAnswer(answer);
        if (saveTo.isEmpty())
            dialogs.queueCancel();
        else
            dialogs.queuePath(filePath(saveTo));
        e.BeforeClosing();

        QCOMPARE(boxes.texts(), messages);
        QCOMPARE(e.CancelClicked, cancelled);
        QCOMPARE(e.FileIsDirty(), cancelled ? 1 : 0);
        QCOMPARE(QFile::exists(filePath(QStringLiteral("saved.lbl"))), saved);
        QCOMPARE(e.TheFile.isEmpty(), !saved);
        if (dirty) {
            QCOMPARE(boxes.shown().first().buttons, MessageBoxService::Buttons::YesNoCancel);
            QCOMPARE(boxes.shown().first().icon, MessageBoxService::Icon::Information);
        }

        // New and Exit go on exactly when the question let them.
        e.NewFile();
        QCOMPARE(e.windowTitle(), cancelled ? QStringLiteral("Ombix *unsaved changes")
                                            : QStringLiteral("Ombix Version 3.5"));
        QCOMPARE(e.TextClientName->text(), cancelled ? QStringLiteral("Big Room") : QString());
    }

    void exitQuitsUnlessCancelled()
    {
        ContainerControl1 &e = *m_editor;
        e.ExitProgram();
        QCOMPARE(m_quits, 1);

        typeClientName(QStringLiteral("Big Room"));
        MessageBoxScript boxes;
        boxes.queueAnswer(MessageBoxService::CancelCode);
        e.ExitProgram();
        QCOMPARE(m_quits, 1);
        QCOMPARE(e.FileIsDirty(), 1);

        // Yes, then a cancelled save dialog: still running, still dirty.
        FileDialogScript dialogs;
        boxes.queueAnswer(MessageBoxService::YesCode);
        dialogs.queueCancel();
        e.ExitProgram();
        QCOMPARE(m_quits, 1);
        QCOMPARE(e.FileIsDirty(), 1);

        boxes.queueAnswer(MessageBoxService::NoCode);
        e.ExitProgram();
        QCOMPARE(m_quits, 2);
    }

    // New closes the user types dialog, and with it the rows it held,
    // before the opening tasks read "user.bay" into a new one; a New the
    // question cancelled leaves it.
    void newClosesTheUserTypesDialogFirst()
    {
        ContainerControl1 &e = *m_editor;
        typeClientName(QStringLiteral("Big Room"));
        MessageBoxScript boxes;
        boxes.queueAnswer(MessageBoxService::CancelCode);
        m_host->calls.clear();
        e.NewFile();
        QVERIFY(m_host->calls.isEmpty());

        boxes.queueAnswer(MessageBoxService::NoCode);
        e.NewFile();
        QCOMPARE(m_host->calls, (QStringList{"closeUserBays", "openUserBays"}));
    }

    void saveOfAFreshProjectWritesTheFixture()
    {
        ContainerControl1 &e = *m_editor;
        const QString path = filePath(QStringLiteral("fresh.lbl"));
        MessageBoxScript boxes;
        FileDialogScript dialogs;
        dialogs.queuePath(path);
        e.SavingFiles();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().kind, FileDialogs::Kind::Save);
        QCOMPARE(dialogs.requests().first().filter, QStringLiteral("Label File (*.lbl)"));
        QVERIFY(boxes.texts().isEmpty());

        const QByteArray first = readAll(path);
        QCOMPARE(first, freshProjectFile());
        e.ensureRecentFilesList();
        QCOMPARE(e.RecentFilesListbox->height(), 40 + 2); // a row and the frame
        QCOMPARE(e.TheFile, path);
        QCOMPARE(e.RecentFolderPath, QDir::toNativeSeparators(path));

        // Save again (a clean project too) gives the same bytes, and the
        // recent-files list holds the file once.
        e.SavingFiles();
        QCOMPARE(readAll(path), first);
        QCOMPARE(e.RecentFilesListbox->ListCount(), 1);
        QCOMPARE(e.RecentFilesListbox->Cell(0, 0), QDir::toNativeSeparators(path));
        QCOMPARE(readAll(DataFolder::filePath(QStringLiteral("Config.dat"))),
                 (QDir::toNativeSeparators(path) + QLatin1Char('\n')).toUtf8());
    }

    // A stored layout the spacing checks refuse is told once a Save, though
    // the save lays the shown patchbay out before and after writing; the
    // next Save tells it again.
    void aRefusedStoredLayoutIsToldOncePerSave()
    {
        ContainerControl1 &e = *m_editor;
        e.document().setCell(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(1)), PatchbayBlock::Points,
                             QStringLiteral("60"));
        const QString caution = QStringLiteral(" You cannot have a label with more than 48 points across.");
        MessageBoxScript boxes;
        saveAs(filePath(QStringLiteral("refused.lbl")));
        QCOMPARE(boxes.texts(), QStringList{caution});
        e.SavingFiles();
        QCOMPARE(boxes.texts(), QStringList({caution, caution}));
    }

    void failedSaveKeepsTheFileAndTheDirtyMark()
    {
        ContainerControl1 &e = *m_editor;
        const QString path = filePath(QStringLiteral("studio.lbl"));
        saveAs(path);
        const QByteArray before = readAll(path);

        // Save As to a place that cannot be written: the message, no file,
        // still dirty; the old file as it was, and still the project's file.
        // The next dialog opens where the last save succeeded, not in the
        // folder that could not be written.
        typeClientName(QStringLiteral("Big Room"));
        MessageBoxScript boxes;
        FileDialogScript dialogs;
        dialogs.queuePath(filePath(QStringLiteral("studio.lbl/sub/other.lbl")));
        e.SavingAsFiles();
        const QString notADirectory =
            couldNotCreate(filePath(QStringLiteral("studio.lbl/sub/other.lbl")), systemReason(ENOTDIR));
        QCOMPARE(boxes.texts(), QStringList{notADirectory});
        QCOMPARE(boxes.shown().first().icon, MessageBoxService::Icon::Caution);
        QCOMPARE(e.FileIsDirty(), 1);
        QCOMPARE(e.TheFile, path);
        QCOMPARE(e.windowTitle(), QStringLiteral("studio.lbl *unsaved changes"));
        QCOMPARE(readAll(path), before);
        QCOMPARE(FileDialogs::startFolder(), m_files->path());

        // "user.bay" in any case is refused as well.
        dialogs.queuePath(filePath(QStringLiteral("User.Bay")));
        e.SavingAsFiles();
        QCOMPARE(boxes.texts(),
                 QStringList({notADirectory, couldNotCreate(filePath(QStringLiteral("User.Bay")), ReservedName)}));
        QVERIFY(!QFile::exists(filePath(QStringLiteral("User.Bay"))));
        QCOMPARE(e.FileIsDirty(), 1);

        // Save still writes the project's own file, asking nothing.
        e.SavingFiles();
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(e.FileIsDirty(), 0);
        QVERIFY(readAll(path) != before);
    }

    // A save the disk has no room for says why, and keeps the file as it was.
    void aSaveOnAFullDiskSaysWhy()
    {
        ScratchFileSystem disk(QStringLiteral("tmpfs"), 1);
        if (disk.root().isEmpty())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.root() + QStringLiteral("/studio.lbl");
        saveAs(path);
        const QByteArray before = readAll(path);
        QVERIFY(disk.fillUp());

        typeClientName(QStringLiteral("Big Room"));
        MessageBoxScript boxes;
        m_editor->SavingFiles();
        QCOMPARE(boxes.texts(), QStringList{couldNotCreate(path, systemReason(ENOSPC))});
        QCOMPARE(readAll(path), before);
        QCOMPARE(m_editor->FileIsDirty(), 1);
    }

    // A cancelled Save As changes nothing: the project's file, the title,
    // the dirty mark and the folder the next dialog opens in.
    void cancelledSaveAsChangesNothing_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("saved, clean") << true << false;
        QTest::newRow("saved, changed") << true << true;
        QTest::newRow("untitled, changed") << false << true;
    }
    void cancelledSaveAsChangesNothing()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, dirty);
        ContainerControl1 &e = *m_editor;
        const QString path = filePath(QStringLiteral("studio.lbl"));
        if (withFile)
            saveAs(path);
        if (dirty)
            typeClientName(QStringLiteral("Big Room"));
        const QString title = e.windowTitle();
        const QString folder = FileDialogs::startFolder();

        FileDialogScript dialogs;
        e.SavingAsFiles();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(e.TheFile, withFile ? path : QString());
        QCOMPARE(e.windowTitle(), title);
        QCOMPARE(e.FileIsDirty(), dirty ? 1 : 0);
        QCOMPARE(FileDialogs::startFolder(), folder);

        // Save goes on to the project's file without a dialog.
        e.SavingFiles();
        QCOMPARE(dialogs.requests().size(), withFile ? 1 : 2);
    }

    // A save that fails, at the write or before it, leaves the shown
    // patchbay in its own layout: nothing of the temporary layout reaches
    // the fields, the strips or, through a later Apply, the settings row.
    void failedSaveKeepsTheShownLayout()
    {
        ContainerControl1 &e = *m_editor;
        e.ensureSpacingDropdown();
        MessageBoxScript boxes;
        e.SystemBayCombo->setListIndex(3); // Video Bay
        e.LabelLayoutTOValueWindow();
        const QStringList videoBay{"8", "12.2", "24", "0"};
        const int columns = e.GridList->ColumnCount();
        const int width = e.GridList->width();
        QCOMPARE(columns, 24);

        FileDialogScript dialogs;
        dialogs.queuePath(filePath(QStringLiteral("blocked/sub/studio.lbl")));
        QFile blocker(filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        e.SavingAsFiles();
        QCOMPARE(boxes.texts(),
                 QStringList{couldNotCreate(filePath(QStringLiteral("blocked/sub/studio.lbl")), systemReason(ENOTDIR))});

        const QStringList shown{e.TextFieldHeight->text(), e.TextFieldWidth->text(), e.TextFieldPoints->text(),
                                e.TextFieldGaps->text()};
        QCOMPARE(shown, videoBay);
        for (ListboxMergable *strip : {e.GridList, e.GridList2}) {
            QCOMPARE(strip->ColumnCount(), columns);
            QCOMPARE(strip->width(), width);
        }
        e.LabelLayoutTOValueWindow();
        for (int column = 0; column < 4; ++column)
            QCOMPARE(e.valueGrid().Cell(9, column), videoBay[column]);
    }

    // A client name from a file comes back whole through a switch of
    // patchbays and a save, however long it is.
    void longClientNameSurvivesCommitAndSave()
    {
        ContainerControl1 &e = *m_editor;
        const QString name = QString(40000, QLatin1Char('n'));
        e.document().setCell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName, name);
        e.RecallPatchbay();
        switchTo(2);
        QCOMPARE(e.valueGrid().Cell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName), name);
        QCOMPARE(e.TextClientName->text(), name);
        saveAs(filePath(QStringLiteral("long.lbl")));
        QVERIFY(readAll(filePath(QStringLiteral("long.lbl"))).contains(name.toUtf8()));
    }

    // New puts Arial and 10 into the strips, the debug labels and the file,
    // whatever font and size the project before it had, and the pop-ups
    // already showing Arial and 10 do not keep it from doing so: a font the
    // system lacks leaves the pop-up on Arial while the strips drew its name.
    void newStartsWithArialAndTen_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("size");
        QTest::newRow("installed font, size off the pop-up") << "DejaVu Sans" << "25";
        QTest::newRow("installed font, listed size") << "DejaVu Sans" << "14";
        QTest::newRow("font not installed") << "Ombix Test No Such Font" << "25";
    }

    void newStartsWithArialAndTen()
    {
        QFETCH(QString, font);
        QFETCH(QString, size);
        ContainerControl1 &e = *m_editor;
        MessageBoxScript boxes;
        e.document().setCell(9, PatchbayBlock::Font, font);
        e.document().setCell(9, PatchbayBlock::FontSize, size);
        e.RecallPatchbay();
        QCOMPARE(e.GridList->TextFont(), font);
        QCOMPARE(e.shownFont().size, size);

        boxes.queueAnswer(MessageBoxService::NoCode);
        e.NewFile();
        QCOMPARE(e.shownFont().name, QStringLiteral("Arial"));
        QCOMPARE(e.shownFont().size, QStringLiteral("10"));
        QCOMPARE(e.GridList->TextFont(), QStringLiteral("Arial"));
        QCOMPARE(e.GridList2->TextFont(), QStringLiteral("Arial"));
        QCOMPARE(e.GridList2->TextSize(), 13.0);
        saveAs(filePath(QStringLiteral("new.lbl")));
        QCOMPARE(readAll(filePath(QStringLiteral("new.lbl"))), freshProjectFile());
    }

    void newWhilePatchbaySevenIsShown()
    {
        ContainerControl1 &e = *m_editor;
        switchTo(7);
        typeClientName(QStringLiteral("Old Client"));
        e.TextPatchbayNotes->setPlainText(QStringLiteral("old notes"));
        e.TempFileUndoMethod();
        e.chooseCurrentCell(1, 30);
        MessageBoxScript boxes;
        boxes.queueAnswer(MessageBoxService::NoCode);
        e.NewFile();

        for (int row = 300; row < 350; ++row)
            for (int column = 0; column < 50; ++column)
                QCOMPARE(e.valueGrid().Cell(row, column), QString());
        QCOMPARE(e.CurrentBay, 1);
        QCOMPARE(e.CurrentValueRows, 0);
        QCOMPARE(e.LabelCurrentBay->text(), QStringLiteral("Patchbay 1"));
        QCOMPARE(e.TextClientName->text(), QString());
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QString());
        QCOMPARE(e.GridList->ListCount(), 2);
        // The new project starts on the first jack, which takes the keys.
        QCOMPARE(e.currentCell(), std::optional<CellPosition>(CellPosition{0, 0}));
        QCOMPARE(e.GridSelected, 1);
        QCOMPARE(e.windowTitle(), QStringLiteral("Ombix Version 3.5"));
        QCOMPARE(e.FileIsDirty(), 0);
        QVERIFY(e.TheFile.isEmpty());
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        // The new project saves as a fresh one.
        saveAs(filePath(QStringLiteral("new.lbl")));
        QCOMPARE(readAll(filePath(QStringLiteral("new.lbl"))), freshProjectFile());
    }

    void recentFilesLoadAtStart()
    {
        m_editor.reset();
        QFile config(DataFolder::filePath(QStringLiteral("Config.dat")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("/a/one.lbl\n/a/two.lbl\n/a/one.lbl\n");
        config.close();
        m_editor = std::make_unique<ContainerControl1>(*m_host);
        m_editor->open();
        m_editor->ensureRecentFilesList();
        QCOMPARE(m_editor->RecentFilesListbox->ListCount(), 3);
        QCOMPARE(m_editor->RecentFilesListbox->Cell(1, 0), QStringLiteral("/a/two.lbl"));
        QCOMPARE(m_editor->RecentFilesListbox->height(), 3 * 40 + 2);
    }

    // A file name may hold a line end, which no line of "Config.dat" can:
    // the save goes through, and the recent-files list shows what it held.
    void savedPathWithALineEndStaysOutOfTheRecentList()
    {
        m_editor.reset();
        const QByteArray before("/a/one.lbl\n/a/two.lbl\n");
        QFile config(DataFolder::filePath(QStringLiteral("Config.dat")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(before);
        config.close();
        m_editor = std::make_unique<ContainerControl1>(*m_host);
        m_editor->open();
        m_editor->ensureRecentFilesList();

        const QString path = filePath(QStringLiteral("two\nlines.lbl"));
        MessageBoxScript boxes;
        FileDialogScript dialogs;
        dialogs.queuePath(path);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("recent-files list was not stored")));
        m_editor->SavingFiles();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(readAll(path), freshProjectFile());
        QCOMPARE(m_editor->RecentFilesListbox->ListCount(), 2);
        QCOMPARE(m_editor->RecentFilesListbox->Cell(0, 0), QStringLiteral("/a/one.lbl"));
        QCOMPARE(m_editor->RecentFilesListbox->height(), 2 * 40 + 2);
        QCOMPARE(readAll(DataFolder::filePath(QStringLiteral("Config.dat"))), before);
    }

    // A recent-files list that cannot be written is told as every failed
    // write is, with the system's reason, but once in a run: a data folder
    // that cannot be written fails at every file opened or saved. The
    // project is saved all the same, and the list shows it.
    void aFailedWriteOfTheRecentListIsToldOnce_data()
    {
        QTest::addColumn<QString>("blocked"); // what keeps the list from being written
        QTest::addColumn<int>("error");
        QTest::newRow("a folder in Config.dat's place") << "folder" << EISDIR;
        QTest::newRow("the data folder below a file") << "below a file" << ENOTDIR;
        QTest::newRow("a read-only file system") << "read-only" << EROFS;
    }
    void aFailedWriteOfTheRecentListIsToldOnce()
    {
        QFETCH(QString, blocked);
        QFETCH(int, error);
        std::optional<ScratchFileSystem> disk;
        if (blocked == QLatin1String("read-only")) {
            disk.emplace(QStringLiteral("tmpfs"), 1);
            if (disk->root().isEmpty())
                QSKIP(qPrintable(disk->why()));
            m_data.reset(); // its override goes before the next one is set
            m_data = std::make_unique<ScopedDataFolder>(disk->root() + QStringLiteral("/Ombix"));
            QVERIFY(DataFolder::ensure().ok());
            QVERIFY(FileWriter::writeLines(DataFolder::filePath(QStringLiteral("Config.dat")), {"/a/one.lbl"}).ok());
            QVERIFY(disk->makeReadOnly());
        } else if (blocked == QLatin1String("below a file")) {
            TestFiles::writeFile(filePath(QStringLiteral("blocker")), "");
            m_data.reset();
            m_data = std::make_unique<ScopedDataFolder>(filePath(QStringLiteral("blocker/Ombix")));
        } else {
            QVERIFY(QDir().mkpath(DataFolder::filePath(QStringLiteral("Config.dat/in the way"))));
        }
        const QString unwritten =
            blocked == QLatin1String("below a file") ? DataFolder::path() : DataFolder::filePath("Config.dat");
        const QStringList opened{"one.lbl", "two.lbl", "three.lbl", "four.lbl", "five.lbl"};
        for (const QString &name : opened)
            TestFiles::writeFile(filePath(name), freshProjectFile());
        for (int i = 0; i <= opened.size(); ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("recent-files list was not stored")));

        MessageBoxScript boxes;
        const QString path = filePath(QStringLiteral("studio.lbl"));
        saveAs(path);
        QCOMPARE(readAll(path), freshProjectFile());
        for (const QString &name : opened)
            openProject(name);

        QCOMPARE(m_editor->TheFile, filePath(opened.last()));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("The recent-files list could not be saved.\n") + unwritten +
                                            QStringLiteral(": ") + systemReason(error)});
        m_editor->ensureRecentFilesList();
        QCOMPARE(m_editor->RecentFilesListbox->Cell(0, 0), QDir::toNativeSeparators(filePath(opened.last())));
    }
};

QTEST_MAIN(TestDocumentCommands)
#include "tst_DocumentCommands.moc"
