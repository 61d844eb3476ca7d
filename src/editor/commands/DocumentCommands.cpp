// The editor's document commands: the dirty mark and the window title,
// showing and storing the shown patchbay, switching patchbays, undo and redo,
// the recent-files list, start-up, saving, and New and Exit with the
// unsaved-changes question.

#include "editor/commands/DocumentCommands.h"

#include "editor/form/ContainerControl1.h"

#include "core/TextNumber.h"
#include "core/Version.h"
#include "editor/widgets/RecentFilesList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/FieldTextRule.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxService.h"
#include "project/LabelFileWriter.h"
#include "project/PatchbayBlock.h"
#include "project/PatchbayEntry.h"
#include "project/ValueGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <array>

using ListboxModule::ListboxMergable;

namespace {

using Attribute = StripSide::Attribute;

const QString UnsavedSuffix = QStringLiteral(" *unsaved changes");
const QString CouldNotCreate = QStringLiteral("The file could not be created!");
const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");
// Only label files: a project saved under another type could not be found
// by Open, which lists label files alone.
const QString LabelFileFilter = QStringLiteral("Label File (*.lbl)");

constexpr int LastTextColumn = 49;    // the strips take columns 0..49 from a block

QString startTitle()
{
    return QStringLiteral("Ombix Version ") + QLatin1String(ProgramVersion);
}

// The four strip rows of the shown patchbay: both rows of the upper strip,
// then both of the lower one.
struct StripRow {
    StripSide side;
    int row;
};

std::array<StripRow, 4> stripRows(ContainerControl1 &e)
{
    return {{{e.side(1), 0}, {e.side(1), 1}, {e.side(2), 0}, {e.side(2), 1}}};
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

void DocumentCommands::RebuildDropdown()
{
    ContainerControl1 &e = m_editor;
    // Entries keep their indexes: only the texts follow the value grid, so
    // each pop-up's selection is put back where it was, quietly: putting it
    // back is no choice of the user's, and the toolbar pop-up's change
    // handler would rebuild the lists again.
    QStringList entries;
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay)
        entries << patchbayEntry(e.valueGrid(), bay);
    e.showCopyLabelEntries(entries);
    entries << copyLabelEntry() << importLabelEntry();
    e.showPatchbayEntries(entries);
}

// --- Showing and storing the shown patchbay -----------------------------------------------------

void DocumentCommands::RecallPatchbay()
{
    ContainerControl1 &e = m_editor;
    const int settings = PatchbayBlock::settingsRow(e.CurrentValueRows);
    e.LabelSpacingTemporary();

    // A block shown for the first time takes the current geometry, client
    // name and font.
    if (e.document().Cell(settings, PatchbayBlock::Height).isEmpty()) {
        const StripSpacing spacing = e.spacing();
        e.document().setCell(settings, PatchbayBlock::Height, spacing.height);
        e.document().setCell(settings, PatchbayBlock::Width, spacing.width);
        e.document().setCell(settings, PatchbayBlock::Points, spacing.points);
        e.document().setCell(settings, PatchbayBlock::GroupSpacing, spacing.groupSpacing);
        e.document().setCell(settings, PatchbayBlock::ClientName, e.clientName());
    }
    if (e.document().Cell(settings, PatchbayBlock::Font).isEmpty()) {
        const ShownFont font = e.shownFont();
        e.document().setCell(settings, PatchbayBlock::Font, font.name);
        e.document().setCell(settings, PatchbayBlock::FontSize, font.size);
    }

    recallStrips();

    e.setSpacing(StripSpacing::fromSettingsRow(e.valueGrid(), settings));
    // The title is set below, after the quiet filling of the fields.
    e.showProjectFields(e.document().Cell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName),
                        e.document().Cell(settings, PatchbayBlock::Notes));
    e.showBayCaption(e.CurrentBay);

    e.SavedFont = e.document().Cell(settings, PatchbayBlock::Font);
    // A size the pop-up has no row for shows no selection there: the pop-up
    // never claims a size the label is not drawn at, and never stores one.
    const double storedSize = TextNumber::toNumber(e.document().Cell(settings, PatchbayBlock::FontSize));
    e.SavedFontsize = storedSize > -1000 && storedSize < 1000 ? int(storedSize) : 0;
    e.setShownFont(e.SavedFont, e.SavedFontsize);

    e.LabelLayoutTOValueWindow();
    e.TitleUnsavedChanges();
    e.CheckIfFontExists();
}

void DocumentCommands::recallStrips()
{
    ContainerControl1 &e = m_editor;
    const auto rows = stripRows(e);

    for (const StripSide &side : StripSide::both(e)) {
        side.strip().DeleteAllRows();
        side.strip().AddRow(QString());
        side.strip().AddRow(QString());
    }
    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn; ++c)
            r.side.showGridText(r.row, c);

    // "0" means no merge.
    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn; ++c)
            if (r.side.gridText(Attribute::Span, r.row, c) == QLatin1String("0"))
                r.side.setGridText(Attribute::Span, r.row, c, QString());

    // A span below 1 (a text that is no number included), one that starts
    // inside the block before it, or one reaching past the strip's last
    // column merges nothing: a damaged grid is shown, never refused.
    for (const StripRow &r : rows) {
        int coveredTo = -1;
        for (int c = 0; c <= LastTextColumn; ++c) {
            const QString span = r.side.gridText(Attribute::Span, r.row, c);
            if (!span.isEmpty() && c > coveredTo) {
                const double width = TextNumber::toNumber(span);
                if (width >= 1 && c + width <= r.side.strip().ColumnCount()) {
                    r.side.strip().MergeCells(r.row, c, 1, int(width));
                    coveredTo = c + int(width) - 1;
                }
            }
            r.side.strip().setCellAlignment(r.row, c, Align::Centre);
        }
    }

    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn && c < r.side.strip().ColumnCount(); ++c)
            if (r.side.gridText(Attribute::Line, r.row, c) == QLatin1String("1"))
                r.side.strip().setCellBorderLeft(r.row, c, 1, 1, BorderCode::Thick);
    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn && c < r.side.strip().ColumnCount(); ++c)
            if (r.side.gridText(Attribute::Bold, r.row, c) == QLatin1String("1"))
                r.side.strip().setCellBold(r.row, c, true);
}

void DocumentCommands::CommitPatchbay()
{
    ContainerControl1 &e = m_editor;
    const int first = e.CurrentValueRows;
    const int settings = PatchbayBlock::settingsRow(first);
    // An open edit ends in the cell where it began, so its text is stored.
    e.commitOpenEdits();
    // The columns the user sees now, before the temporary layout widens the
    // strips.
    const int shownColumns[] = {e.side(1).strip().ColumnCount(), e.side(2).strip().ColumnCount()};
    e.LabelSpacingTemporary();

    // Dissolving the blocks makes every column give its own text. Only the
    // columns the strip has are written back: a column it does not show
    // keeps its text in the grid.
    for (const StripRow &r : stripRows(e)) {
        const int columns = std::min(ValueGrid::LastDataColumn + 1, shownColumns[r.side.number() - 1]);
        for (int c = 0; c < columns && r.row < r.side.strip().ListCount(); ++c) {
            r.side.strip().UnMergeCells(r.row, c);
            r.side.storeStripText(r.row, c);
        }
    }

    // The client name belongs to the project: it goes to the cell every
    // recall shows as well, so a name typed while another patchbay is shown
    // survives the recall below even before the field has lost the focus.
    e.document().setCell(settings, PatchbayBlock::ClientName, e.clientName());
    e.document().setCell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName, e.clientName());
    e.document().setCell(settings, PatchbayBlock::Notes, e.notesCell());

    e.RecallPatchbay();
}

void DocumentCommands::RecallPatchbay1()
{
    ContainerControl1 &e = m_editor;
    // Patchbay 1 becomes the shown one, without filling the strips.
    e.setShownBay(1);
    e.CurrentBay = e.shownBay();
    e.CurrentValueRows = (e.CurrentBay - 1) * PatchbayBlock::RowsPerBay;
}

void DocumentCommands::RecallButton()
{
    ContainerControl1 &e = m_editor;
    e.CommitPatchbay();
    // Whatever the pop-up reports (no selection, a command row), the shown
    // patchbay stays one of the 19.
    e.CurrentBay = e.shownBay();
    e.CurrentValueRows = e.CurrentBay * PatchbayBlock::RowsPerBay - PatchbayBlock::RowsPerBay;
    e.RecallPatchbay();
    e.ResetUndoRedo();
}

// --- Undo and redo ---------------------------------------------------------------------------

void DocumentCommands::showUndoRedoState()
{
    ContainerControl1 &e = m_editor;
    const UndoHistory &history = e.document().history();
    e.showUndoRedo(history.UndoCurrentLevel() > 0, history.RedoCurrentLevel() == 1);
}

void DocumentCommands::TempFileUndoMethod()
{
    ContainerControl1 &e = m_editor;
    e.document().snapshot();
    showUndoRedoState();
}

void DocumentCommands::UndoRecallFromTempfile()
{
    ContainerControl1 &e = m_editor;
    if (!e.document().undo()) {
        showUndoRedoState();
        return;
    }
    showUndoRedoState();
    e.RecallPatchbay();
}

void DocumentCommands::RedoRecallFromTempfile()
{
    ContainerControl1 &e = m_editor;
    if (!e.document().redo())
        return;
    showUndoRedoState();
    e.RecallPatchbay();
}

void DocumentCommands::ResetUndoRedo()
{
    ContainerControl1 &e = m_editor;
    e.document().resetHistory();
    showUndoRedoState();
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
        // Every row whole, as after an open or a save: the list has no scroll
        // bar, so a shorter list would cut off its last row, and a click there
        // would scroll the newest row out of reach.
        shownRows = int(e.recentFiles().entries().size());
    } else {
        // Neither a failed write of the list nor a path it refuses (one that
        // holds a line end) costs the user anything now: the list shows what
        // it holds in memory, and the next save or open writes it again.
        const FileResult entered = e.recentFiles().enter(e.RecentFolderPath);
        if (!entered)
            qWarning("The recent-files list was not stored: %s", qUtf8Printable(entered.errorText()));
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
        if (side.hasCell(e.mRow, e.mColumn))
            strip.setCellType(e.mRow, e.mColumn, CellTypeCode::Editable);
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
        MessageBoxService::ask(CouldNotCreate, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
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
}

void DocumentCommands::ExitProgram()
{
    ContainerControl1 &e = m_editor;
    e.BeforeClosing();
    if (e.CancelClicked)
        return;
    e.host().quitApplication();
}
