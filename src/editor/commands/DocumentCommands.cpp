// The editor's document commands: the dirty mark and the window title, the
// recent-files list, start-up, saving, and New and Exit with the
// unsaved-changes question.

#include "editor/commands/DocumentCommands.h"

#include "editor/form/ContainerControl1.h"

#include "core/LineEndings.h"
#include "core/Version.h"
#include "editor/widgets/RecentFilesList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxService.h"
#include "project/LabelFileWriter.h"
#include "project/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScopedValueRollback>

using ListboxModule::ListboxMergable;

namespace {

const QString UnsavedSuffix = QStringLiteral(" *unsaved changes");
const QString CouldNotCreate = QStringLiteral("The file could not be created!");
const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");
// Only label files: a project saved under another type could not be found
// by Open, which lists label files alone.
const QString LabelFileFilter = QStringLiteral("Label File (*.lbl)");

QString startTitle()
{
    return QStringLiteral("Ombix Version ") + QLatin1String(ProgramVersion);
}

} // namespace

// --- Dirty state and window title ------------------------------------------------------------

void DocumentCommands::TitleUnsavedChanges()
{
    ContainerControl1 &e = m_editor;
    e.RebuildDropdown();
    e.window()->setWindowTitle(e.TheFile.isEmpty() ? QStringLiteral("Ombix") + UnsavedSuffix
                                               : QFileInfo(e.TheFile).fileName() + UnsavedSuffix);
    e.document().markDirty();
}

// --- Recent files ------------------------------------------------------------------------------

void DocumentCommands::OpenRecent()
{
    ContainerControl1 &e = m_editor;
    int shownRows = 0;
    if (e.RecentFolderPath.isEmpty()) {
        e.recentFiles().load();
        const QFontMetricsF metrics(QGuiApplication::font());
        for (const QString &path : e.recentFiles().entries()) {
            const double width = metrics.horizontalAdvance(path);
            if (e.RecentFileWidth < width)
                e.RecentFileWidth = width + 40;
        }
        // Room for every row, as after an open or a save; only the window's
        // bottom edge makes the list shorter, by whole rows, and then it
        // scrolls.
        shownRows = int(e.recentFiles().entries().size());
    } else {
        // Either way the list shows what it holds in memory, and the next
        // save or open writes it again. A path it refuses (one that holds a
        // line end) costs the user nothing now; a failed write of the file is
        // told as every failed write is, but once in a run: a data folder
        // that cannot be written fails at every file opened or saved.
        RecentFiles &recent = e.recentFiles();
        const FileResult entered = recent.enter(e.RecentFolderPath);
        if (!entered) {
            qWarning("The recent-files list was not stored: %s", qUtf8Printable(entered.errorText()));
            if (RecentFiles::canStore(e.RecentFolderPath) && !recent.failureTold()) {
                recent.markFailureTold();
                MessageBoxService::ask(QStringLiteral("The recent-files list could not be saved.") +
                                           LineEndings::EndOfLine() + entered.errorText(),
                                       MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
            }
        }
        shownRows = e.recentFiles().enteredCount();
    }
    e.showRecentFiles(e.recentFiles().entries(), shownRows);
}

// --- Start-up ------------------------------------------------------------------------------------

void DocumentCommands::OpeningTasks()
{
    ContainerControl1 &e = m_editor;
    // The user types first, so that the built-in type chosen next wins over
    // the first user type their pop-up selects.
    e.host().openUserBays();
    e.document().markClean();
    // After New the pop-up may show the first type already: choosing it
    // anew fills the spacing fields all the same.
    e.clearSystemTypeChoice();
    e.chooseFirstSystemType();
    e.LabelLayoutTOValueWindow();
    e.LabelSpacing();
    for (const StripSide &side : StripSide::both(e)) {
        ListboxMergable &strip = side.strip();
        strip.AddRow(QStringList());
        strip.AddRow(QStringList());
        if (const std::optional<CellPosition> cell = e.currentCellIn(side))
            strip.setCellType(cell->row, cell->column, CellTypeCode::Editable);
        e.LabelSpacing();
        for (int column = 0; column <= int(e.spacing().pointsNumber()) &&
                             column < strip.ColumnCount();
             ++column) {
            strip.setCellAlignment(0, column, Align::Centre);
            strip.setCellAlignment(1, column, Align::Centre);
        }
    }
    e.RecallPatchbay1();
    e.OpenRecent();
    e.window()->setWindowTitle(startTitle());
}

// --- Saving ----------------------------------------------------------------------------------------

bool DocumentCommands::saveProject()
{
    return save(m_editor.TheFile.isEmpty());
}

bool DocumentCommands::saveProjectAs()
{
    return save(true);
}

bool DocumentCommands::save(bool askForFile)
{
    ContainerControl1 &e = m_editor;
    // The file is chosen before anything is stored or laid out again: a
    // cancelled dialog leaves the project's file, the title and the dirty
    // mark as they were. An open label edit ends first all the same, as it
    // does for every command.
    e.commitOpenEdits();
    QString path = e.TheFile;
    if (askForFile) {
        path = FileDialogs::savePath(LabelFileFilter);
        if (path.isEmpty())
            return false;
    }
    e.filename = path;
    // The shown patchbay is laid out before and after writing: a caution of
    // its spacing is told once.
    const QScopedValueRollback cautionsOnce(e.spacingCautionsTold, std::optional<QStringList>(QStringList()));
    e.CommitPatchbay();
    e.document().stampFormatVersion();

    e.LabelSpacingTemporary();
    // The writer refuses the program's own file names and writes nothing
    // over the old file unless all of the new one is on disk.
    const FileResult written = e.document().writeFile(e.filename);
    if (!written) {
        // The shown patchbay gets its own layout back before anything else
        // can read or store the temporary one.
        e.RecallPatchbay();
        MessageBoxService::ask(CouldNotCreate + LineEndings::EndOfLine() + written.errorText(),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return false;
    }
    // Only a folder a file was really saved in is where the next dialog
    // opens.
    if (askForFile)
        FileDialogs::rememberFolderOf(e.filename);
    e.TheFile = e.filename;
    e.RecentFolderPath = QDir::toNativeSeparators(QFileInfo(e.filename).absoluteFilePath());
    e.RecallPatchbay();
    e.window()->setWindowTitle(QFileInfo(e.TheFile).fileName());
    e.document().markClean();
    e.OpenRecent();
    return true;
}

void DocumentCommands::SavingFiles()
{
    saveProject();
}

void DocumentCommands::SavingAsFiles()
{
    saveProjectAs();
}

// --- The unsaved-changes question, New and Exit -------------------------------------------------------

void DocumentCommands::BeforeClosing()
{
    ContainerControl1 &e = m_editor;
    // Every command that leaves or replaces the project starts here, from
    // any road (the menu, its key, the File drop-down, the recent-files
    // list, a file handed over, the close box, the end of the session). A
    // label still being typed ends first, as if Return had been pressed: it
    // is a change like any other, which the question offers to save, and no
    // editor stays open to write it into the project opened next.
    e.commitOpenEdits();
    e.closingAnswer = 0;
    if (e.FileIsDirty() != 1) {
        e.CancelClicked = false;
        return;
    }
    const int answer = MessageBoxService::ask(UnsavedQuestion, MessageBoxService::Buttons::YesNoCancel,
                                              MessageBoxService::Icon::Information);
    e.closingAnswer = answer;
    if (answer == MessageBoxService::YesCode) {
        // A save that was cancelled or failed discards nothing: the caller
        // stops as after Cancel.
        e.CancelClicked = !saveProject();
    } else if (answer == MessageBoxService::NoCode) {
        e.CancelClicked = false;
        e.document().markClean();
    } else {
        e.CancelClicked = true;
    }
}

void DocumentCommands::NewFile()
{
    ContainerControl1 &e = m_editor;
    e.BeforeClosing();
    if (e.CancelClicked)
        return;
    e.TheFile.clear();
    for (const StripSide &side : StripSide::both(e))
        side.strip().DeleteAllRows();
    e.document().clearGrid();
    // The user types dialog goes with its rows and its place on screen; the
    // opening tasks read "user.bay" into a new one.
    e.host().closeUserBays();
    // Patchbay 1 is the shown one before anything writes into the new grid,
    // and nothing of the old project stays on screen or in the history.
    e.RecallPatchbay1();
    e.clearProjectFields();
    e.showBayCaption(1);
    e.ResetUndoRedo();
    e.SetDefaultFont();
    e.chooseDefaultFontSize();
    e.setLabelAreaShown(false);
    e.OpeningTasks();
    e.setLabelAreaShown(true);
    // Whatever cell the old project left current, or none.
    e.startOnFirstCell();
}

void DocumentCommands::ExitProgram()
{
    ContainerControl1 &e = m_editor;
    e.BeforeClosing();
    if (e.CancelClicked)
        return;
    e.host().quitApplication();
}
